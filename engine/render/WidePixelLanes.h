// Eight pixels at a time: 32 bytes hold two groups of four pixels side by side, each group in
// its own 16-byte half laid out exactly as PixelLanes.h lays out four pixels, so the wide loops
// do the arithmetic of the four-pixel ones on both groups in each step. Plain arithmetic is
// written with the compiler's vector operators, the rest as the functions here. On x86
// processors with AVX2 (chosen at run time) each is the one 256-bit instruction that does it.
// Everywhere else (arm64, and x86 where PB_PORTABLE_LANES is defined) each half goes through
// its four-pixel form: two 128-bit instructions a step on arm64's NEON, with NEON's own where
// GCC's generic form would be a long sequence. x86 without AVX keeps 32-byte vectors in memory,
// so there this form checks the bytes but is slower than four at a time. Every function here
// must only run after hasWidePixelLanes() said yes.
#pragma once

#include "render/PixelLanes.h"

#include <cstdint>
#include <cstring>

#if defined(__GNUC__) || defined(__clang__)
#define PB_WIDE_PIXEL_LANES 1

#if defined(__x86_64__) && defined(__SSE2__) && !defined(PB_PORTABLE_LANES)
#define PB_WIDE_LANES_AVX2 1
#include <immintrin.h>
#define PB_WIDE __attribute__((target("avx2")))
#else
#if defined(__aarch64__)
#define PB_WIDE_LANES_NEON 1
#include <arm_neon.h>
#endif
#define PB_WIDE
#endif

namespace engine {
namespace wide {

typedef uint8_t Bytes __attribute__((vector_size(32)));  // eight pixels, two groups of four
typedef uint16_t Lanes __attribute__((vector_size(32))); // two pixels of each group, 16 bits a channel
typedef uint32_t Words __attribute__((vector_size(32))); // eight pixels, one word each
typedef int32_t Ints __attribute__((vector_size(16)));   // four columns' whole numbers
typedef double Doubles __attribute__((vector_size(32))); // four columns' coordinates

inline bool hasWidePixelLanes()
{
#ifdef PB_WIDE_LANES_AVX2
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return true;
#endif
}

PB_WIDE inline Bytes load(const void* p)
{
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

PB_WIDE inline void store(void* p, Bytes b) { std::memcpy(p, &b, sizeof b); }

PB_WIDE inline Lanes splat(uint16_t v) { return Lanes{} + v; }

PB_WIDE inline Words splatWord(uint32_t v) { return Words{} + v; }

#ifndef PB_WIDE_LANES_AVX2
// The halves of a wide vector, and two halves made one (the first in the low half).
template <class V>
inline auto lowHalf(V v)
{
    typedef __typeof__(v[0]) Element;
    typedef Element Half __attribute__((vector_size(16)));
    Half h;
    std::memcpy(&h, &v, sizeof h);
    return h;
}

template <class V>
inline auto highHalf(V v)
{
    typedef __typeof__(v[0]) Element;
    typedef Element Half __attribute__((vector_size(16)));
    Half h;
    std::memcpy(&h, reinterpret_cast<const char*>(&v) + sizeof h, sizeof h);
    return h;
}

template <class Wide, class Half>
inline Wide joined(Half low, Half high)
{
    Wide w;
    std::memcpy(&w, &low, sizeof low);
    std::memcpy(reinterpret_cast<char*>(&w) + sizeof low, &high, sizeof high);
    return w;
}
#endif

// The same four pixels (or their lanes) in both groups.
PB_WIDE inline Lanes both(lanes::Lanes v)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Lanes)_mm256_broadcastsi128_si256((__m128i)v);
#else
    return joined<Lanes>(v, v);
#endif
}

// The first group from low, the second from high.
PB_WIDE inline Bytes halves(lanes::Bytes low, lanes::Bytes high)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Bytes)_mm256_inserti128_si256(_mm256_castsi128_si256((__m128i)low), (__m128i)high, 1);
#else
    return joined<Bytes>(low, high);
#endif
}

// Pixels 0, 1 of each group (widenLow) or 2, 3 (widenHigh), 16 bits a channel.
PB_WIDE inline Lanes widenLow(Bytes b)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Lanes)_mm256_unpacklo_epi8((__m256i)b, _mm256_setzero_si256());
#else
    return joined<Lanes>(lanes::widenLow(lowHalf(b)), lanes::widenLow(highHalf(b)));
#endif
}

PB_WIDE inline Lanes widenHigh(Bytes b)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Lanes)_mm256_unpackhi_epi8((__m256i)b, _mm256_setzero_si256());
#else
    return joined<Lanes>(lanes::widenHigh(lowHalf(b)), lanes::widenHigh(highHalf(b)));
#endif
}

// Back to bytes, lanes above 255 (up to 32767) cut there.
PB_WIDE inline Bytes pack(Lanes lo, Lanes hi)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Bytes)_mm256_packus_epi16((__m256i)lo, (__m256i)hi);
#else
    return joined<Bytes>(lanes::pack(lowHalf(lo), lowHalf(hi)), lanes::pack(highHalf(lo), highHalf(hi)));
#endif
}

// Each pixel's alpha in all four of its lanes.
PB_WIDE inline Lanes alphas(Lanes v)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Lanes)_mm256_shufflehi_epi16(_mm256_shufflelo_epi16((__m256i)v, 0xFF), 0xFF);
#else
    return joined<Lanes>(lanes::alphas(lowHalf(v)), lanes::alphas(highHalf(v)));
#endif
}

// (a * b) >> 16 per lane.
PB_WIDE inline Lanes mulHigh(Lanes a, Lanes b)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Lanes)_mm256_mulhi_epu16((__m256i)a, (__m256i)b);
#else
    return joined<Lanes>(lanes::mulHigh(lowHalf(a), lowHalf(b)), lanes::mulHigh(highHalf(a), highHalf(b)));
#endif
}

// x / 255 rounded to the nearest, for x up to 255 * 255.
PB_WIDE inline Lanes divide255(Lanes x)
{
#ifdef PB_WIDE_LANES_AVX2
    return mulHigh(x + 128, splat(257));
#else
    x += 128;
    return (x + (x >> 8)) >> 8; // the same as (x * 257) >> 16 for every 16-bit x
#endif
}

// Bytes added, cut at 255.
PB_WIDE inline Bytes addSaturated(Bytes a, Bytes b)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Bytes)_mm256_adds_epu8((__m256i)a, (__m256i)b);
#else
    return joined<Bytes>(lanes::addSaturated(lowHalf(a), lowHalf(b)), lanes::addSaturated(highHalf(a), highHalf(b)));
#endif
}

// left + (right - left) * w / 256 rounded, for w 0..256: the same as
// (left * (256 - w) + right * w + 128) >> 8.
PB_WIDE inline Lanes mixed(Lanes left, Lanes right, Lanes w)
{
#if defined(PB_WIDE_LANES_AVX2)
    // In one multiply: the difference times 128 stays within 16 bits.
    return left + (Lanes)_mm256_mulhrs_epi16((__m256i)((right - left) << 7), (__m256i)w);
#elif defined(PB_WIDE_LANES_NEON)
    const auto half = [](uint16x8_t l, uint16x8_t r, uint16x8_t k) {
        const int16x8_t d = vreinterpretq_s16_u16(vshlq_n_u16(vsubq_u16(r, l), 7));
        return vaddq_u16(l, vreinterpretq_u16_s16(vqrdmulhq_s16(d, vreinterpretq_s16_u16(k))));
    };
    return joined<Lanes>(half(lowHalf(left), lowHalf(right), lowHalf(w)),
                         half(highHalf(left), highHalf(right), highHalf(w)));
#else
    return (left * (256 - w) + right * w + 128) >> 8;
#endif
}

PB_WIDE inline bool allClear(Bytes b)
{
#ifdef PB_WIDE_LANES_AVX2
    return _mm256_testz_si256((__m256i)b, (__m256i)b);
#else
    return lanes::allClear(lowHalf(b) | highHalf(b));
#endif
}

// True when all eight pixels have alpha 255.
PB_WIDE inline bool allOpaque(Bytes b)
{
#ifdef PB_WIDE_LANES_AVX2
    const __m256i opaque =
        _mm256_cmpeq_epi8(_mm256_or_si256((__m256i)b, _mm256_set1_epi32(0x00FFFFFF)), _mm256_set1_epi32(-1));
    return _mm256_movemask_epi8(opaque) == -1;
#else
    return lanes::allOpaque(lowHalf(b) & highHalf(b));
#endif
}

// The texel pairs at a, b (first group) and c, d (second), as PixelLanes' texelPairs.
PB_WIDE inline Bytes texelPairs(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d)
{
#ifdef PB_WIDE_LANES_AVX2
    const auto pairs = [](const uint8_t* x, const uint8_t* y) PB_WIDE {
        return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)));
    };
    return halves((lanes::Bytes)pairs(a, b), (lanes::Bytes)pairs(c, d));
#else
    return halves(lanes::texelPairs(a, b), lanes::texelPairs(c, d));
#endif
}

// Each group's bytes picked from its own 16 (table) by the group's 16 picks, each 0..15.
PB_WIDE inline Bytes pickBytes(Bytes table, Bytes picks)
{
#if defined(PB_WIDE_LANES_AVX2)
    return (Bytes)_mm256_shuffle_epi8((__m256i)table, (__m256i)picks);
#elif defined(PB_WIDE_LANES_NEON)
    return joined<Bytes>(vqtbl1q_u8(lowHalf(table), lowHalf(picks)), vqtbl1q_u8(highHalf(table), highHalf(picks)));
#elif defined(__clang__)
    Bytes out;
    for (int i = 0; i < 32; ++i) out[i] = table[(i & 16) | (picks[i] & 15)];
    return out;
#else
    return joined<Bytes>(__builtin_shuffle(lowHalf(table), lowHalf(picks)),
                         __builtin_shuffle(highHalf(table), highHalf(picks)));
#endif
}

// The texel indices y * width + x of eight pixels from their columns x and rows y, all of
// them (and width) from 0 to 32767.
PB_WIDE inline Words texelIndices(Words x, Words y, int width)
{
#ifdef PB_WIDE_LANES_AVX2
    return (Words)_mm256_madd_epi16((__m256i)(x | (y << 16)), _mm256_set1_epi32(1 | (width << 16)));
#else
    return y * static_cast<uint32_t>(width) + x;
#endif
}

// One value per pixel, one word each (below 65536), spread over the channels of its pixel:
// pixels 0, 1 of each group (spreadLow) or 2, 3 (spreadHigh), each four times.
PB_WIDE inline Lanes spreadLow(Words w)
{
    const Words both = w | (w << 16); // the value in both lanes of its word
#ifdef PB_WIDE_LANES_AVX2
    return (Lanes)_mm256_unpacklo_epi32((__m256i)both, (__m256i)both);
#elif defined(PB_WIDE_LANES_NEON)
    return (Lanes)joined<Words>(vzip1q_u32(lowHalf(both), lowHalf(both)), vzip1q_u32(highHalf(both), highHalf(both)));
#else
    return (Lanes)__builtin_shufflevector(both, both, 0, 0, 1, 1, 4, 4, 5, 5);
#endif
}

PB_WIDE inline Lanes spreadHigh(Words w)
{
    const Words both = w | (w << 16);
#ifdef PB_WIDE_LANES_AVX2
    return (Lanes)_mm256_unpackhi_epi32((__m256i)both, (__m256i)both);
#elif defined(PB_WIDE_LANES_NEON)
    return (Lanes)joined<Words>(vzip2q_u32(lowHalf(both), lowHalf(both)), vzip2q_u32(highHalf(both), highHalf(both)));
#else
    return (Lanes)__builtin_shufflevector(both, both, 2, 2, 3, 3, 6, 6, 7, 7);
#endif
}

// Four coordinates cut towards zero, all within the range of an int.
PB_WIDE inline Ints truncated(Doubles v)
{
#if defined(PB_WIDE_LANES_AVX2)
    return (Ints)_mm256_cvttpd_epi32((__m256d)v);
#elif defined(PB_WIDE_LANES_NEON)
    return vmovn_high_s64(vmovn_s64(vcvtq_s64_f64(lowHalf(v))), vcvtq_s64_f64(highHalf(v)));
#else
    return __builtin_convertvector(v, Ints);
#endif
}

} // namespace wide
} // namespace engine

#endif
