// How the fast paths put source pixels onto the frame: a tint worked out as integer factors,
// premultiplied pixels modulated and blended (normal or additive) one, four or eight at a time,
// and the bilinear mix of a pixel's four texels. Everything here must match the reference
// loops to within rounding, and the eight-pixel forms must give the bytes of the four-pixel
// ones.
#pragma once

#include "base/Color.h"
#include "render/BlendMode.h"
#include "render/PixelLanes.h"
#include "render/RasterOptions.h"
#include "render/WidePixelLanes.h"

#include <cstdint>
#include <type_traits>

namespace engine {
namespace kernels {

using namespace lanes;

// What a tint asks of each pixel: nothing, a fade (every channel by the same factor), or a
// factor per channel.
enum class Tint { None, AlphaOnly, Full };

// Factors out of 256 per channel, repeated for both pixels: c becomes (c * k + 128) >> 8. A sum
// of 256ths S (a bilinear sum, at most 255 * 256) becomes ((S + bias) * k) >> 16, where the
// bias, 32768 / k, rounds it to the nearest in one step.
struct Modulation {
    Lanes k;
    Lanes bias;
    Tint kind;
    uint16_t ka;
};

// tint: rgb 0..1 multiplies, a 0..1 opacity; already clamped.
Modulation modulationOf(Color4F tint);

// Calls draw(blend, tint) with both as std::integral_constant, so that a kernel written as a
// template over them is compiled once for each pair and picks its pair at run time.
template <class Draw>
inline void forBlendAndTint(BlendMode blend, Tint tint, const Draw& draw)
{
    const auto withTint = [&](auto b) {
        switch (tint) {
        case Tint::None:
            draw(b, std::integral_constant<Tint, Tint::None>{});
            break;
        case Tint::AlphaOnly:
            draw(b, std::integral_constant<Tint, Tint::AlphaOnly>{});
            break;
        case Tint::Full:
            draw(b, std::integral_constant<Tint, Tint::Full>{});
            break;
        }
    };
    if (blend == BlendMode::Additive) {
        withTint(std::integral_constant<BlendMode, BlendMode::Additive>{});
    } else {
        withTint(std::integral_constant<BlendMode, BlendMode::Normal>{});
    }
}

// Modulates four premultiplied source pixels (lo: pixels 0 and 1, hi: 2 and 3; values, or
// sums of 256ths when Scaled) and blends them onto the four destination pixels dst.
template <BlendMode B, Tint K, bool Scaled>
inline Bytes blended(Bytes dst, Lanes lo, Lanes hi, const Modulation& m)
{
    if constexpr (Scaled && K == Tint::None) {
        lo = (lo + 128) >> 8;
        hi = (hi + 128) >> 8;
    } else if constexpr (Scaled) {
        lo = mulHigh(lo + m.bias, m.k);
        hi = mulHigh(hi + m.bias, m.k);
    } else if constexpr (K != Tint::None) {
        lo = (lo * m.k + 128) >> 8;
        hi = (hi * m.k + 128) >> 8;
    }
    if constexpr (B == BlendMode::Normal) {
        // s + d * (255 - sa) / 255, rounded; premultiplied sources keep it within 255, and
        // the packing cuts it there if a texture breaks that.
        lo += divide255(widenLow(dst) * (255 - alphas(lo)));
        hi += divide255(widenHigh(dst) * (255 - alphas(hi)));
        return pack(lo, hi);
    } else {
        return addSaturated(pack(lo, hi), dst); // "source alpha, one" on premultiplied colour
    }
}

template <BlendMode B, Tint K, bool Scaled>
inline void blend4(uint8_t* d, Lanes lo, Lanes hi, const Modulation& m)
{
    storeBytes(d, blended<B, K, Scaled>(loadBytes(d), lo, hi, m));
}

// One pixel, the first of lo.
template <BlendMode B, Tint K, bool Scaled>
inline void blend1(uint8_t* d, Lanes lo, const Modulation& m)
{
    const Bytes out = blended<B, K, Scaled>(fromWords(load32(d), 0, 0, 0), lo, Lanes{}, m);
    storeWord(d, ((Words)out)[0]);
}

// Two pixels from their texel pairs (upper row: left texels, right texels; lower row alike)
// and their right and lower weights (0..255) spread over their channels, with combined weights
// w00 + w10 + w01 + w11 = 256; as sums of 256ths, at most 255 * 256.
inline Lanes bilinear2(Bytes upper, Bytes lower, Lanes fx, Lanes fy)
{
    const Lanes w11 = (fx * fy + 128) >> 8;
    const Lanes w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
    return widenLow(upper) * w00 + widenHigh(upper) * w10 + widenLow(lower) * w01 + widenHigh(lower) * w11;
}

// Whether a quad's pixels go eight at a time: where the processor has the wide lanes and the
// options allow them. Otherwise four at a time, as the short ends of spans always are.
inline bool useWideLanes(const RasterOptions& options)
{
#ifdef PB_WIDE_PIXEL_LANES
    return options.wideLanes && wide::hasWidePixelLanes();
#else
    (void)options;
    return false;
#endif
}

#ifdef PB_WIDE_PIXEL_LANES

// blended for eight pixels, in two groups of four (see WidePixelLanes.h).
struct WideModulation {
    wide::Lanes k, bias;
};

PB_WIDE inline WideModulation wideOf(const Modulation& m) { return {wide::both(m.k), wide::both(m.bias)}; }

// Eight premultiplied source pixels in 16-bit lanes (lo and hi, laid out as widenLow and
// widenHigh lay out dst) over the eight destination pixels dst: s + d * (255 - sa) / 255,
// rounded, packed back to bytes.
PB_WIDE inline wide::Bytes over8(wide::Lanes lo, wide::Lanes hi, wide::Bytes dst)
{
    lo += wide::divide255(wide::widenLow(dst) * (255 - wide::alphas(lo)));
    hi += wide::divide255(wide::widenHigh(dst) * (255 - wide::alphas(hi)));
    return wide::pack(lo, hi);
}

// The eight pixels at d after blending, not yet stored.
template <BlendMode B, Tint K, bool Scaled>
PB_WIDE inline wide::Bytes blended8(const uint8_t* d, wide::Lanes lo, wide::Lanes hi, const WideModulation& m)
{
    if constexpr (Scaled && K == Tint::None) {
        lo = (lo + 128) >> 8;
        hi = (hi + 128) >> 8;
    } else if constexpr (Scaled) {
        lo = wide::mulHigh(lo + m.bias, m.k);
        hi = wide::mulHigh(hi + m.bias, m.k);
    } else if constexpr (K != Tint::None) {
        lo = (lo * m.k + 128) >> 8;
        hi = (hi * m.k + 128) >> 8;
    }
    const wide::Bytes dst = wide::load(d);
    if constexpr (B == BlendMode::Normal) {
        return over8(lo, hi, dst);
    } else {
        return wide::addSaturated(wide::pack(lo, hi), dst);
    }
}

template <BlendMode B, Tint K, bool Scaled>
PB_WIDE inline void blend8(uint8_t* d, wide::Lanes lo, wide::Lanes hi, const WideModulation& m)
{
    wide::store(d, blended8<B, K, Scaled>(d, lo, hi, m));
}

// blended8 under normal blending with no tint, for sums of 256ths: a block whose eight pixels
// all come out opaque covers the destination and is given without reading it.
PB_WIDE inline wide::Bytes coveredOrBlended8(const uint8_t* d, wide::Lanes lo, wide::Lanes hi)
{
    lo = (lo + 128) >> 8;
    hi = (hi + 128) >> 8;
    const wide::Bytes source = wide::pack(lo, hi);
    if (wide::allOpaque(source)) return source;
    return over8(lo, hi, wide::load(d));
}
#endif

} // namespace kernels
} // namespace engine
