// Pixels as vectors for the fast drawing paths: 16 bytes hold four RGBA8 pixels, eight 16-bit
// lanes hold two of them widened for arithmetic. Written with the compiler's vector extensions
// (NEON on the device); where the x86 compiler would turn a generic widening, narrowing or
// shuffle into a long sequence, the one SSE2 instruction that does it is used, and on arm64 the
// one NEON instruction where GCC would (clang finds those itself), with the generic form beside
// them. Defining PB_PORTABLE_LANES (the CMake option) builds the generic forms on x86 as well.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(PB_PORTABLE_LANES)
#include <emmintrin.h>
#define PB_PIXEL_LANES_SSE2 1
#elif defined(__aarch64__)
#include <arm_neon.h>
#define PB_PIXEL_LANES_NEON 1
#endif

namespace engine {
namespace lanes {

typedef uint8_t Bytes __attribute__((vector_size(16)));  // four pixels
typedef uint16_t Lanes __attribute__((vector_size(16))); // two pixels, 16 bits a channel
typedef uint32_t Words __attribute__((vector_size(16))); // four pixels, one word each
typedef uint64_t Halves __attribute__((vector_size(16)));

inline Bytes loadBytes(const void* p)
{
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

inline void storeBytes(void* p, Bytes b) { std::memcpy(p, &b, sizeof b); }

inline Lanes loadLanes(const void* p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint32_t load32(const void* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void storeWord(void* p, uint32_t v) { std::memcpy(p, &v, 4); }

inline Lanes splat(uint16_t v) { return Lanes{} + v; }

// Pixels 0 and 1 (widenLow) or 2 and 3 (widenHigh) of four, 16 bits a channel.
inline Lanes widenLow(Bytes b)
{
#if defined(PB_PIXEL_LANES_SSE2)
    return (Lanes)_mm_unpacklo_epi8((__m128i)b, _mm_setzero_si128());
#elif defined(PB_PIXEL_LANES_NEON)
    return vmovl_u8(vget_low_u8(b));
#else
    typedef uint8_t Bytes8 __attribute__((vector_size(8)));
    const Bytes8 h = __builtin_shufflevector(b, b, 0, 1, 2, 3, 4, 5, 6, 7);
    return __builtin_convertvector(h, Lanes);
#endif
}

inline Lanes widenHigh(Bytes b)
{
#if defined(PB_PIXEL_LANES_SSE2)
    return (Lanes)_mm_unpackhi_epi8((__m128i)b, _mm_setzero_si128());
#elif defined(PB_PIXEL_LANES_NEON)
    return vmovl_high_u8(b);
#else
    typedef uint8_t Bytes8 __attribute__((vector_size(8)));
    const Bytes8 h = __builtin_shufflevector(b, b, 8, 9, 10, 11, 12, 13, 14, 15);
    return __builtin_convertvector(h, Lanes);
#endif
}

// Four pixels back to bytes; lanes above 255 (up to 32767) become 255.
inline Bytes pack(Lanes lo, Lanes hi)
{
#if defined(PB_PIXEL_LANES_SSE2)
    return (Bytes)_mm_packus_epi16((__m128i)lo, (__m128i)hi);
#elif defined(PB_PIXEL_LANES_NEON)
    return vqmovn_high_u16(vqmovn_u16(lo), hi);
#else
    lo = lo < 255 ? lo : 255;
    hi = hi < 255 ? hi : 255;
    return __builtin_shufflevector((Bytes)lo, (Bytes)hi, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
#endif
}

// Bytes added, cut at 255.
inline Bytes addSaturated(Bytes a, Bytes b)
{
#if defined(PB_PIXEL_LANES_SSE2)
    return (Bytes)_mm_adds_epu8((__m128i)a, (__m128i)b);
#elif defined(PB_PIXEL_LANES_NEON)
    return vqaddq_u8(a, b);
#else
    const Bytes sum = a + b;
    return sum | (Bytes)(sum < a);
#endif
}

// x / 255 rounded to the nearest, for x up to 255 * 255.
inline Lanes divide255(Lanes x)
{
    x += 128;
#ifdef PB_PIXEL_LANES_SSE2
    return (Lanes)_mm_mulhi_epu16((__m128i)x, _mm_set1_epi16(257));
#else
    return (x + (x >> 8)) >> 8; // the same as (x * 257) >> 16 for every 16-bit x
#endif
}

// (a * b) >> 16 per lane.
inline Lanes mulHigh(Lanes a, Lanes b)
{
#ifdef PB_PIXEL_LANES_SSE2
    return (Lanes)_mm_mulhi_epu16((__m128i)a, (__m128i)b);
#else
    typedef uint32_t Wide __attribute__((vector_size(32)));
    return __builtin_convertvector((__builtin_convertvector(a, Wide) * __builtin_convertvector(b, Wide)) >> 16, Lanes);
#endif
}

// Lanes 0..3 from a's words, 4..7 from b's; words up to 32767.
inline Lanes packWords(Words a, Words b)
{
#ifdef PB_PIXEL_LANES_SSE2
    return (Lanes)_mm_packs_epi32((__m128i)a, (__m128i)b);
#else
    return __builtin_shufflevector((Lanes)a, (Lanes)b, 0, 2, 4, 6, 8, 10, 12, 14); // little-endian halves
#endif
}

// The texel indices y * width + x of four pixels from their columns x and rows y, all of them
// (and width) from 0 to 32767.
inline Words texelIndices(Words x, Words y, int width)
{
#ifdef PB_PIXEL_LANES_SSE2
    return (Words)_mm_madd_epi16((__m128i)(x | (y << 16)), _mm_set1_epi32(1 | (width << 16)));
#else
    return y * static_cast<uint32_t>(width) + x;
#endif
}

// Lanes 4..7 then 0..3.
inline Lanes swapHalves(Lanes v) { return (Lanes)__builtin_shufflevector((Halves)v, (Halves)v, 1, 0); }

// Each pixel's alpha in all four of its lanes.
inline Lanes alphas(Lanes v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }

// One value per pixel in lanes 0..3 spread over the channels of two pixels: lanes 0 and 1
// (spreadLow) or 2 and 3 (spreadHigh), each four times.
inline Lanes spreadLow(Lanes w)
{
#ifdef PB_PIXEL_LANES_SSE2
    const __m128i t = _mm_unpacklo_epi16((__m128i)w, (__m128i)w);
    return (Lanes)_mm_unpacklo_epi32(t, t);
#else
    return __builtin_shufflevector(w, w, 0, 0, 0, 0, 1, 1, 1, 1);
#endif
}

inline Lanes spreadHigh(Lanes w)
{
#ifdef PB_PIXEL_LANES_SSE2
    const __m128i t = _mm_unpacklo_epi16((__m128i)w, (__m128i)w);
    return (Lanes)_mm_unpackhi_epi32(t, t);
#else
    return __builtin_shufflevector(w, w, 2, 2, 2, 2, 3, 3, 3, 3);
#endif
}

// Two texel pairs, the 8 bytes at a and at b (each a left and a right texel), arranged as
// (left a, left b, right a, right b): widenLow gives the left texels, widenHigh the right.
inline Bytes texelPairs(const uint8_t* a, const uint8_t* b)
{
#ifdef PB_PIXEL_LANES_SSE2
    const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
    const __m128i y = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b));
    return (Bytes)_mm_unpacklo_epi32(x, y);
#else
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    const Halves h{x, y};
    const Words w = (Words)h;
    return (Bytes)__builtin_shufflevector(w, w, 0, 2, 1, 3);
#endif
}

inline Bytes fromWords(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return (Bytes)Words{a, b, c, d}; }

inline bool allClear(Bytes b)
{
#ifdef PB_PIXEL_LANES_SSE2
    return _mm_movemask_epi8(_mm_cmpeq_epi8((__m128i)b, _mm_setzero_si128())) == 0xFFFF;
#else
    const Halves h = (Halves)b;
    return (h[0] | h[1]) == 0;
#endif
}

// True when all four pixels have alpha 255.
inline bool allOpaque(Bytes b)
{
#ifdef PB_PIXEL_LANES_SSE2
    return (_mm_movemask_epi8(_mm_cmpeq_epi8((__m128i)b, _mm_set1_epi8(-1))) & 0x8888) == 0x8888;
#else
    const Words w = (Words)b;
    return ((w[0] & w[1] & w[2] & w[3]) >> 24) == 255;
#endif
}

} // namespace lanes
} // namespace engine
