// What the drawing tests share: a whole picture as a quad, a picture held for a test's length,
// where two frames of one size part, and the options of a rasterizer that draws by one path.
#pragma once

#include "base/Affine.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

#include <cstddef>
#include <cstring>
#include <utility>

// The whole of tex stretched over its own size, placed by toWindow.
inline engine::QuadDraw wholeTexture(const engine::Texture* tex, engine::Affine toWindow,
                                     engine::Color4F modulate = {1, 1, 1, 1},
                                     engine::BlendMode blend = engine::BlendMode::Normal)
{
    engine::QuadDraw q;
    q.texture = tex;
    q.source = engine::Rect(0, 0, float(tex->width()), float(tex->height()));
    q.local = q.source;
    q.toWindow = toWindow;
    q.modulate = modulate;
    q.blend = blend;
    return q;
}

// A rasterizer's options that draw by the reference alone when reference, else by the fast paths.
inline engine::RasterOptions byReference(bool reference = true)
{
    engine::RasterOptions options;
    options.referenceOnly = reference;
    return options;
}

// The fast paths, eight pixels at a time where the processor can when wideLanes, else four.
inline engine::RasterOptions inWideLanes(bool wideLanes)
{
    engine::RasterOptions options;
    options.wideLanes = wideLanes;
    return options;
}

// A picture of f that stays until the test releases it.
inline engine::Texture* retainedTexture(engine::Frame f)
{
    engine::Texture* t = engine::Texture::createWithFrame(std::move(f), "");
    t->retain();
    return t;
}

// The first row where two frames of one size differ, or -1.
inline int firstDifferentRow(const engine::Frame& a, const engine::Frame& b)
{
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), static_cast<std::size_t>(a.width()) * 4) != 0) return y;
    }
    return -1;
}
