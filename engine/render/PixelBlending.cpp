#include "render/PixelBlending.h"

namespace engine {
namespace kernels {

Modulation modulationOf(Color4F tint)
{
    const auto factor = [](float v) { return static_cast<uint16_t>(v * 256.f + 0.5f); };
    const uint16_t ka = factor(tint.a), kr = factor(tint.r * tint.a), kg = factor(tint.g * tint.a),
                   kb = factor(tint.b * tint.a);
    Modulation m;
    m.k = Lanes{kr, kg, kb, ka, kr, kg, kb, ka};
    // At most 255, so that the biased sum stays within 16 bits (a half-level short below 129).
    const auto bias = [](uint16_t k) { return static_cast<uint16_t>(k > 128 ? 32768.f / k + 0.5f : 255.f); };
    m.bias = Lanes{bias(kr), bias(kg), bias(kb), bias(ka), bias(kr), bias(kg), bias(kb), bias(ka)};
    m.ka = ka;
    if (kr == 256 && kg == 256 && kb == 256 && ka == 256) {
        m.kind = Tint::None;
    } else if (kr == ka && kg == ka && kb == ka) {
        m.kind = Tint::AlphaOnly;
    } else {
        m.kind = Tint::Full;
    }
    return m;
}

} // namespace kernels
} // namespace engine
