/*
 * Works out which frame pixels a quad given in local points covers and how those pixels map back
 * to texels, then draws the quad or records it. Textured and solid quads go through the same
 * order: clamp the colour, drop what cannot show, turn the corners into spans, and only then
 * choose between the draw list, the reference loops and the fast ones. As the choice comes last,
 * recorded and immediate drawing start from the same spans and clamped colour.
 */
#include "render/Rasterizer.h"

#include "render/DrawList.h"
#include "render/Frame.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clamp01(float v) { return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f; } // NaN reads as 0

// Corners of a local rectangle in frame pixel space (y down from the top row).
void pixelCorners(const Rect& local, const Affine& toWindow, int height, Vec2 (&out)[4])
{
    // Listed in order around the rectangle, because QuadSpans joins each corner to the next to
    // make its edges; swapping two would cross them.
    const Vec2 c[4] = {{local.minX(), local.minY()},
                       {local.maxX(), local.minY()},
                       {local.maxX(), local.maxY()},
                       {local.minX(), local.maxY()}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 w = toWindow.apply(c[i]);
        out[i] = {w.x, static_cast<float>(height) - w.y};
    }
}

// Frame pixel (px, row) to texel-centre coordinates of the texture (texel i has its centre
// at i; rows counted from the top), as an affine map; false when the quad is degenerate.
bool texelMapping(const QuadDraw& q, int frameHeight, TexelMap& m)
{
    const Affine& t = q.toWindow;
    const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    // A zero determinant has no inverse, and a zero local size would divide by zero in the scales
    // kx and ky below.
    if (det == 0.0 || !std::isfinite(det) || q.local.size.width == 0.f || q.local.size.height == 0.f) {
        return false;
    }
    // Window to local.
    const double ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
    // The inverse's translation is the inverse matrix applied to (tx, ty) and negated, so window
    // point (tx, ty) comes back to local (0, 0).
    const double itx = (static_cast<double>(t.c) * t.ty - static_cast<double>(t.d) * t.tx) / det;
    const double ity = (static_cast<double>(t.b) * t.tx - static_cast<double>(t.a) * t.ty) / det;
    // Pixel (px, row) centre is window (px + 0.5, H - row - 0.5).
    const double h = frameHeight;
    const double lxPx = ia, lxRow = -ic, lx0 = ia * 0.5 + ic * (h - 0.5) + itx;
    const double lyPx = ib, lyRow = -id, ly0 = ib * 0.5 + id * (h - 0.5) + ity;

    const double kx = q.source.size.width / static_cast<double>(q.local.size.width);
    const double ky = q.source.size.height / static_cast<double>(q.local.size.height);
    const double sx = q.flipX ? -kx : kx;
    // When flipped, local minX starts at the source's right edge and runs left: for source and
    // local both 0..8, local x 0.5 gives 8 - 0.5 - 0.5 = texel 7.
    const double ux0 = (q.flipX ? q.source.maxX() : q.source.minX()) - sx * q.local.minX() - 0.5;
    const double texH = q.texture->height();
    // Source y counts up and texel rows count down, hence the negated ky below. With height 8,
    // unit scale and both origins 0, local y 0.5 gives row 8 - 0.5 - 0.5 = 7, the bottom one.
    const double vy0 = texH - q.source.minY() + ky * q.local.minY() - 0.5;

    m.xPx = sx * lxPx;
    m.xRow = sx * lxRow;
    m.x0 = sx * lx0 + ux0;
    m.yPx = -ky * lyPx;
    m.yRow = -ky * lyRow;
    m.y0 = -ky * ly0 + vy0;

    // Sampling stays inside the source rectangle and the texture.
    const double w = q.texture->width();
    m.minX = std::max(0.0, static_cast<double>(q.source.minX()));
    // The last texel centre lies one below the edge: source 4..8 samples 4 to 7, so bilinear
    // mixing takes no colour from neighbouring pictures in the same texture.
    m.maxX = std::min(w - 1.0, static_cast<double>(q.source.maxX()) - 1.0);
    m.minY = std::max(0.0, texH - q.source.maxY());
    m.maxY = std::min(texH - 1.0, texH - q.source.minY() - 1.0);
    // A source under one texel wide leaves the limits crossed, which std::clamp does not allow.
    // Both become the middle: 2.25..2.75 gives limits 2.25 and 1.75, so 2.0.
    if (m.maxX < m.minX) m.minX = m.maxX = std::clamp((m.minX + m.maxX) * 0.5, 0.0, w - 1.0);
    if (m.maxY < m.minY) m.minY = m.maxY = std::clamp((m.minY + m.maxY) * 0.5, 0.0, texH - 1.0);
    return true;
}

} // namespace

Rasterizer::Rasterizer(Frame& target, const RasterOptions& options) : target_(target), options_(options) {}

Rasterizer::Rasterizer(Frame& target, DrawList& list, const RasterOptions& options)
    : target_(target), record_(&list), options_(options)
{}

void Rasterizer::clear(Color4B colour)
{
    if (record_) {
        record_->addClear(colour);
    } else {
        target_.clear(colour);
    }
}

void Rasterizer::drawQuad(const QuadDraw& quad)
{
    const Texture* texture = quad.texture;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    if (target_.width() <= 0 || target_.height() <= 0) return;
    const float alpha = clamp01(quad.modulate.a);
    // Opacity multiplies the premultiplied colour too, so at zero neither blend mode would change
    // a pixel. A NaN opacity also ends here.
    if (alpha <= 0.f) return;
    const Color4F tint{clamp01(quad.modulate.r), clamp01(quad.modulate.g), clamp01(quad.modulate.b), alpha};

    TexelMap map;
    if (!texelMapping(quad, target_.height(), map)) return;
    Vec2 corners[4];
    pixelCorners(quad.local, quad.toWindow, target_.height(), corners);
    const QuadSpans spans(corners, target_.width(), target_.height());
    if (spans.empty()) return;

    if (record_) {
        record_->addTextured(*texture, spans, map, tint, quad.blend, options_);
        return;
    }
    const TexturedSpanJob job{texture->pixels(), map,     tint, quad.blend, texture->isOpaque(), texture->clearTexels(),
                              texture->serial(), options_};
    if (options_.referenceOnly) {
        drawTexturedReference(target_, spans, job);
    } else {
        drawTexturedFast(target_, spans, job);
    }
}

void Rasterizer::fillQuad(const Rect& local, const Affine& toWindow, Color4F colour, BlendMode blend)
{
    if (target_.width() <= 0 || target_.height() <= 0) return;
    const Color4F c{clamp01(colour.r), clamp01(colour.g), clamp01(colour.b), clamp01(colour.a)};
    if (c.a <= 0.f) return;
    // A fill needs no texel map, so shapes squashed to a line or a point are turned away here
    // rather than by texelMapping.
    const double det = static_cast<double>(toWindow.a) * toWindow.d - static_cast<double>(toWindow.b) * toWindow.c;
    if (det == 0.0 || local.size.width == 0.f || local.size.height == 0.f) return;
    Vec2 corners[4];
    pixelCorners(local, toWindow, target_.height(), corners);
    const QuadSpans spans(corners, target_.width(), target_.height());
    if (spans.empty()) return;
    if (record_) {
        record_->addFill(spans, c, blend, options_);
        return;
    }
    if (options_.referenceOnly) {
        fillReference(target_, spans, c, blend);
    } else {
        fillFast(target_, spans, c, blend, options_);
    }
}

} // namespace engine
