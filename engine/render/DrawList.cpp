#include "render/DrawList.h"

#include "render/BandPool.h"
#include "render/Frame.h"
#include "render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

// Larger pictures are drawn by the plain floating-point path, whose opaque blend may still
// carry a trace of what lies under it.
constexpr int kLargestFastSide = 16384;

// Bands a frame is cut into per drawing thread: more than one, so that a thread done with a
// light band takes another while one is left.
constexpr int kBandsPerThread = 4;

} // namespace

DrawList::~DrawList() { reset(); }

void DrawList::reset()
{
    for (const Command& c : commands_) {
        if (c.texture) const_cast<Texture*>(c.texture)->release();
    }
    commands_.clear();
}

void DrawList::addClear(Color4B colour)
{
    Command c{};
    c.kind = Kind::Clear;
    c.clearColour = colour;
    c.opaque = true;
    commands_.push_back(c);
}

void DrawList::addTextured(const Texture& texture, const QuadSpans& spans, const TexelMap& map, Color4F tint,
                           BlendMode blend, bool reference)
{
    Command c{};
    c.kind = Kind::Textured;
    c.spans = spans;
    c.texture = &texture;
    c.map = map;
    c.colour = tint;
    c.blend = blend;
    c.reference = reference;
    // The fast paths write an opaque picture drawn as it is without a trace of the pixel under
    // it: every sample is a blend of texels of alpha 255.
    c.opaque = !reference && blend == BlendMode::Normal && texture.isOpaque() && tint.r == 1.f && tint.g == 1.f &&
               tint.b == 1.f && tint.a == 1.f && texture.width() <= kLargestFastSide &&
               texture.height() <= kLargestFastSide;
    const_cast<Texture&>(texture).retain();
    commands_.push_back(c);
}

void DrawList::addFill(const QuadSpans& spans, Color4F colour, BlendMode blend, bool reference)
{
    Command c{};
    c.kind = Kind::Fill;
    c.spans = spans;
    c.colour = colour;
    c.blend = blend;
    c.reference = reference;
    // The fast path copies a colour whose alpha rounds to 255.
    c.opaque = !reference && blend == BlendMode::Normal && static_cast<int>(colour.a * 255.f + 0.5f) == 255;
    commands_.push_back(c);
}

bool DrawList::covers(const Command& c, int first, int last) const
{
    if (!c.opaque) return false;
    return c.kind == Kind::Clear || c.spans.coversWholly(first, last);
}

std::size_t DrawList::firstShown(int first, int last) const
{
    for (std::size_t i = commands_.size(); i-- > 0;) {
        if (covers(commands_[i], first, last)) return i;
    }
    return 0;
}

void DrawList::replay(Frame& target, int first, int last) const
{
    first = std::max(first, 0);
    last = std::min(last, target.height() - 1);
    if (first > last || target.width() <= 0) return;
    for (std::size_t i = firstShown(first, last); i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Kind::Clear) {
            target.clearRows(c.clearColour, first, last);
            continue;
        }
        if (c.spans.lastRow() < first || c.spans.firstRow() > last) continue;
        QuadSpans band = c.spans;
        band.limitRows(first, last);
        if (c.kind == Kind::Fill) {
            if (c.reference) {
                fillReference(target, band, c.colour, c.blend);
            } else {
                fillFast(target, band, c.colour, c.blend);
            }
            continue;
        }
        const TexturedSpanJob job{c.texture->pixels(), c.map, c.colour, c.blend, c.texture->isOpaque(), c.texture->clearTexels()};
        if (c.reference) {
            drawTexturedReference(target, band, job);
        } else {
            drawTexturedFast(target, band, job);
        }
    }
}

void DrawList::replay(Frame& target, BandPool& pool) const
{
    const int height = target.height();
    if (pool.threads() == 1) {
        replay(target, 0, height - 1);
        return;
    }
    const int bands = std::min(height, pool.threads() * kBandsPerThread);
    if (bands <= 0) return;
    const int rowsPerBand = (height + bands - 1) / bands;
    pool.run(bands, [&](int band) {
        const int first = band * rowsPerBand;
        replay(target, first, std::min(height, first + rowsPerBand) - 1);
    });
}

} // namespace engine
