// Eight pixels at a time for x86 processors with AVX2, chosen at run time: 32 bytes hold two
// groups of four pixels side by side, each group in its own 128-bit half laid out exactly as
// PixelLanes.h lays out four pixels, so the wide loops do the same arithmetic twice per
// instruction. Every function here must only run after hasWidePixelLanes() said yes. Left out
// where PB_PORTABLE_LANES is defined: the fast paths then take four pixels at a time.
#pragma once

#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(PB_PORTABLE_LANES)
#define PB_WIDE_PIXEL_LANES 1

#include <immintrin.h>

#include <cstdint>

#define PB_WIDE __attribute__((target("avx2")))

namespace engine {
namespace wide {

inline bool hasWidePixelLanes()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

PB_WIDE inline __m256i load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
PB_WIDE inline void store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
PB_WIDE inline __m256i both(__m128i v) { return _mm256_broadcastsi128_si256(v); }
PB_WIDE inline __m256i halves(__m128i low, __m128i high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}
PB_WIDE inline __m256i splat(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }

// Pixels 0, 1 of each group (widenLow) or 2, 3 (widenHigh), 16 bits a channel.
PB_WIDE inline __m256i widenLow(__m256i b) { return _mm256_unpacklo_epi8(b, _mm256_setzero_si256()); }
PB_WIDE inline __m256i widenHigh(__m256i b) { return _mm256_unpackhi_epi8(b, _mm256_setzero_si256()); }
// Back to bytes, lanes above 255 cut there.
PB_WIDE inline __m256i pack(__m256i lo, __m256i hi) { return _mm256_packus_epi16(lo, hi); }
PB_WIDE inline __m256i alphas(__m256i v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF); }
PB_WIDE inline __m256i divide255(__m256i x)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, splat(128)), splat(257));
}
PB_WIDE inline bool allClear(__m256i v) { return _mm256_testz_si256(v, v); }

// The texel pairs at a, b (first group) and c, d (second), as PixelLanes' texelPairs.
PB_WIDE inline __m256i texelPairs(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d)
{
    const auto pairs = [](const uint8_t* x, const uint8_t* y) PB_WIDE {
        return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)));
    };
    return halves(pairs(a, b), pairs(c, d));
}

} // namespace wide
} // namespace engine

#endif
