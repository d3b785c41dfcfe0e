// A picture of premultiplied noise for the drawing tests: every alpha from clear to opaque, or
// opaque throughout, the same for the same seed.
#pragma once

#include "render/Frame.h"

#include <cstdint>
#include <random>

inline engine::Frame noiseFrame(int w, int h, unsigned seed, bool opaque)
{
    std::mt19937 rng(seed);
    engine::Frame f(w, h);
    for (int i = 0; i < w * h; ++i) {
        uint8_t* p = f.data() + i * 4;
        const unsigned a = opaque ? 255 : rng() % 256;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((rng() % 256) * a / 255);
        p[3] = static_cast<uint8_t>(a);
    }
    return f;
}
