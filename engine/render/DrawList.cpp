#include "render/DrawList.h"

#include "render/BandPool.h"
#include "render/Frame.h"
#include "render/KeptFilteredRows.h"
#include "render/StillPrefix.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    hiders_.clear();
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
                           BlendMode blend, const RasterOptions& options)
{
    Command c{};
    c.kind = Kind::Textured;
    c.spans = spans;
    c.texture = &texture;
    c.textureSerial = texture.serial();
    c.map = map;
    c.colour = tint;
    c.blend = blend;
    c.options = options;
    // The fast paths write an opaque picture drawn as it is without a trace of the pixel under
    // it: every sample is a blend of texels of alpha 255.
    c.opaque = !options.referenceOnly && blend == BlendMode::Normal && texture.isOpaque() && tint.r == 1.f &&
               tint.g == 1.f && tint.b == 1.f && tint.a == 1.f && texture.width() <= kLargestFastSide &&
               texture.height() <= kLargestFastSide;
    const_cast<Texture&>(texture).retain();
    commands_.push_back(c);
    const bool plain = !options.referenceOnly && blend == BlendMode::Normal && tint.r == 1.f && tint.g == 1.f &&
                       tint.b == 1.f && tint.a == 1.f && texture.width() <= kLargestFastSide &&
                       texture.height() <= kLargestFastSide;
    if (plain) noteHiddenRows(texture, spans, map);
}

void DrawList::noteHiddenRows(const Texture& texture, const QuadSpans& spans, const TexelMap& map)
{
    // Upright and across the whole frame: every row covers every column.
    if (spans.empty() || !spans.upright() || !spans.coversWholly(spans.firstRow(), spans.firstRow())) return;
    const std::size_t index = commands_.size() - 1;
    if (texture.isOpaque()) {
        hiders_.push_back({index, spans.firstRow(), spans.lastRow()});
        return;
    }
    // A picture opaque only in some of its rows (a landscape under a clear sky): the frame rows
    // whose every sample reads texels of those rows alone. Each row must map to texture rows
    // by its number alone (no turn), as an upright quad does.
    const int opaqueFirst = texture.opaqueFirstRow(), opaqueLast = texture.opaqueLastRow();
    if (opaqueFirst > opaqueLast || map.yPx != 0.0 || map.xRow != 0.0) return;
    int first = 0, last = -1;
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        const double v = std::clamp(map.yRow * row + map.y0, map.minY, map.maxY);
        // The two texel rows a sample blends, widened by one either side for the rounding of
        // the fixed-point paths.
        const double lo = std::max(map.minY, std::floor(v) - 1.0);
        const double hi = std::min(map.maxY, std::floor(v) + 2.0);
        if (lo < opaqueFirst || hi > opaqueLast) {
            if (last >= first) break; // past the run: coordinates are monotonic in the row
            continue;
        }
        if (last < first) first = row;
        last = row;
    }
    if (last >= first) hiders_.push_back({index, first, last});
}

void DrawList::addFill(const QuadSpans& spans, Color4F colour, BlendMode blend, const RasterOptions& options)
{
    Command c{};
    c.kind = Kind::Fill;
    c.spans = spans;
    c.colour = colour;
    c.blend = blend;
    c.options = options;
    // The fast path copies a colour whose alpha rounds to 255.
    c.opaque = !options.referenceOnly && blend == BlendMode::Normal && static_cast<int>(colour.a * 255.f + 0.5f) == 255;
    commands_.push_back(c);
    if (c.opaque && !spans.empty() && spans.upright() && spans.coversWholly(spans.firstRow(), spans.firstRow())) {
        hiders_.push_back({commands_.size() - 1, spans.firstRow(), spans.lastRow()});
    }
}

bool DrawList::covers(const Command& c, int first, int last) const
{
    if (!c.opaque) return false;
    return c.kind == Kind::Clear || c.spans.coversWholly(first, last);
}

std::size_t DrawList::firstShown(int first, int last) const { return firstShown(first, last, commands_.size()); }

std::size_t DrawList::firstShown(int first, int last, std::size_t end) const
{
    for (std::size_t i = std::min(end, commands_.size()); i-- > 0;) {
        if (covers(commands_[i], first, last)) return i;
    }
    return 0;
}

void DrawList::replay(Frame& target, int first, int last) const
{
    first = std::max(first, 0);
    last = std::min(last, target.height() - 1);
    if (first > last || target.width() <= 0) return;
    draw(target, first, last, firstShown(first, last), commands_.size(), commands_.size());
}

void DrawList::draw(Frame& target, int first, int last, std::size_t begin, std::size_t end, std::size_t hiderEnd) const
{
    std::size_t hider = 0; // the first of hiders_ that comes after the command being drawn
    for (std::size_t i = begin; i < end; ++i) {
        const Command& c = commands_[i];
        while (hider < hiders_.size() && hiders_[hider].index <= i) ++hider;
        const int from = c.kind == Kind::Clear ? first : std::max(first, c.spans.firstRow());
        const int to = c.kind == Kind::Clear ? last : std::min(last, c.spans.lastRow());
        if (from > to) continue;
        // The rows no later command hides: a few pieces at most, as few commands hide rows.
        int pieces[kMostPieces][2] = {{from, to}};
        const int count = rowsNotHidden(hider, hiderEnd, pieces);
        for (int p = 0; p < count; ++p) drawRows(target, c, pieces[p][0], pieces[p][1]);
    }
}

int DrawList::rowsHidden(std::size_t index) const
{
    if (index >= commands_.size() || commands_[index].kind == Kind::Clear) return 0;
    const QuadSpans& spans = commands_[index].spans;
    std::size_t hider = 0;
    while (hider < hiders_.size() && hiders_[hider].index <= index) ++hider;
    int pieces[kMostPieces][2] = {{spans.firstRow(), spans.lastRow()}};
    int shown = 0;
    const int count = rowsNotHidden(hider, commands_.size(), pieces);
    for (int p = 0; p < count; ++p) shown += pieces[p][1] - pieces[p][0] + 1;
    return std::max(0, spans.lastRow() - spans.firstRow() + 1) - shown;
}

int DrawList::rowsNotHidden(std::size_t hider, std::size_t hiderEnd, int (&pieces)[kMostPieces][2]) const
{
    int count = 1;
    for (std::size_t h = hider; h < hiders_.size() && hiders_[h].index < hiderEnd && count > 0; ++h) {
        const int hFirst = hiders_[h].first, hLast = hiders_[h].last;
        int kept = 0;
        int next[kMostPieces][2];
        for (int p = 0; p < count; ++p) {
            const int a = pieces[p][0], b = pieces[p][1];
            if (hLast < a || hFirst > b) {
                next[kept][0] = a, next[kept][1] = b, ++kept;
                continue;
            }
            // Splitting a piece in two needs room for one more; without it the piece is drawn
            // whole, which is never wrong, only slower.
            const bool below = a<hFirst, above = b> hLast;
            if (below && above && kept + (count - p) >= kMostPieces) {
                next[kept][0] = a, next[kept][1] = b, ++kept;
                continue;
            }
            if (below) next[kept][0] = a, next[kept][1] = hFirst - 1, ++kept;
            if (above) next[kept][0] = hLast + 1, next[kept][1] = b, ++kept;
        }
        for (int p = 0; p < kept; ++p) pieces[p][0] = next[p][0], pieces[p][1] = next[p][1];
        count = kept;
    }
    return count;
}

void DrawList::drawRows(Frame& target, const Command& c, int first, int last) const
{
    if (c.kind == Kind::Clear) {
        target.clearRows(c.clearColour, first, last);
        return;
    }
    QuadSpans band = c.spans;
    band.limitRows(first, last);
    if (c.kind == Kind::Fill) {
        if (c.options.referenceOnly) {
            fillReference(target, band, c.colour, c.blend);
        } else {
            fillFast(target, band, c.colour, c.blend, c.options);
        }
        return;
    }
    const TexturedSpanJob job{
        c.texture->pixels(), c.map,    c.colour, c.blend, c.texture->isOpaque(), c.texture->clearTexels(),
        c.texture->serial(), c.options};
    if (c.options.referenceOnly) {
        drawTexturedReference(target, band, job);
    } else {
        drawTexturedFast(target, band, job);
    }
}

void DrawList::inBands(Frame& target, BandPool& pool, const std::function<void(int, int)>& draw) const
{
    const int height = target.height();
    if (pool.threads() == 1) {
        draw(0, height - 1);
        return;
    }
    const int bands = std::min(height, pool.threads() * kBandsPerThread);
    if (bands <= 0) return;
    const int rowsPerBand = (height + bands - 1) / bands;
    pool.run(bands, [&](int band) {
        const int first = band * rowsPerBand;
        draw(first, std::min(height, first + rowsPerBand) - 1);
    });
}

void DrawList::replay(Frame& target, BandPool& pool) const
{
    inBands(target, pool, [&](int first, int last) { replay(target, first, last); });
}

bool DrawList::sameDrawing(const Command& a, const Command& b)
{
    return a.kind == b.kind && a.textureSerial == b.textureSerial && a.spans == b.spans && a.map == b.map &&
           a.colour == b.colour && a.clearColour == b.clearColour && a.blend == b.blend && a.options == b.options;
}

double DrawList::pixelsCovered(std::size_t begin, std::size_t end) const
{
    double pixels = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const QuadSpans& spans = commands_[i].spans;
        if (commands_[i].kind == Kind::Clear || spans.empty()) continue;
        int lo, hi;
        spans.widest(lo, hi);
        pixels += static_cast<double>(spans.lastRow() - spans.firstRow() + 1) * std::max(0, hi - lo);
    }
    return pixels;
}

DrawList::StillPlan DrawList::planStill(StillPrefix& still, int width, int height) const
{
    StillPlan plan;
    // Under a list that does not begin with a clear, the frame's old pixels show.
    if (commands_.empty() || commands_[0].kind != Kind::Clear || width <= 0 || height <= 0) {
        still.forget();
        return plan;
    }
    const auto inCommon = [&](const std::vector<Command>& other) {
        std::size_t n = 0;
        while (n < other.size() && n < commands_.size() && sameDrawing(commands_[n], other[n])) ++n;
        return n;
    };
    const bool sameSize = still.picture_.width() == width && still.picture_.height() == height;
    if (!sameSize || inCommon(still.kept_) < still.kept_.size()) still.kept_.clear();
    plan.restored = still.kept_.size();
    // A longer beginning than the kept one stayed still since the frame before: it is kept
    // from now on when drawing it costs more than copying the frame (the clear is the copy's).
    const std::size_t unmoved = inCommon(still.previous_);
    if (unmoved > plan.restored && pixelsCovered(1, unmoved) >= static_cast<double>(width) * height) {
        plan.kept = unmoved;
        if (!sameSize) still.picture_.resize(width, height);
    }
    return plan;
}

void DrawList::replayBand(Frame& target, int first, int last, const StillPlan& plan, StillPrefix& still) const
{
    first = std::max(first, 0);
    last = std::min(last, target.height() - 1);
    if (first > last) return;
    const size_t rowBytes = static_cast<size_t>(target.width()) * 4;
    const auto copyRows = [&](const Frame& from, Frame& to, int a, int b) {
        std::memcpy(to.row(a), from.row(a), rowBytes * static_cast<size_t>(b - a + 1));
    };
    const std::size_t all = commands_.size();
    if (plan.kept > 0) {
        // Every row of the picture to keep is drawn, hidden later or not: the later commands
        // may move away from the next frame on.
        std::size_t begin = firstShown(first, last, plan.kept);
        if (plan.restored > 0) {
            copyRows(still.picture_, target, first, last);
            begin = plan.restored;
        }
        draw(target, first, last, begin, plan.kept, plan.kept);
        copyRows(target, still.picture_, first, last);
        draw(target, first, last, std::max(plan.kept, firstShown(first, last)), all, all);
        return;
    }
    const std::size_t shown = firstShown(first, last);
    if (plan.restored == 0 || shown >= plan.restored) {
        draw(target, first, last, shown, all, all);
        return;
    }
    // The kept rows that no later command paints over whole.
    std::size_t hider = 0;
    while (hider < hiders_.size() && hiders_[hider].index < plan.restored) ++hider;
    int pieces[kMostPieces][2] = {{first, last}};
    const int count = rowsNotHidden(hider, all, pieces);
    for (int p = 0; p < count; ++p) copyRows(still.picture_, target, pieces[p][0], pieces[p][1]);
    draw(target, first, last, plan.restored, all, all);
}

void DrawList::replay(Frame& target, BandPool& pool, StillPrefix& still) const
{
    beginKeptFilteredRowsFrame(); // a picture drawn as it was in the frame before keeps its rows
    const StillPlan plan = planStill(still, target.width(), target.height());
    inBands(target, pool, [&](int first, int last) { replayBand(target, first, last, plan, still); });
    // Only the serials of the pictures are kept: the pictures may be gone by the next frame.
    const auto serialsOnly = [](std::vector<Command>& commands) {
        for (Command& c : commands) c.texture = nullptr;
    };
    if (plan.kept > 0) {
        still.kept_.assign(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(plan.kept));
        serialsOnly(still.kept_);
    }
    if (commands_.empty() || commands_[0].kind != Kind::Clear) return;
    still.previous_.assign(commands_.begin(), commands_.end());
    serialsOnly(still.previous_);
}

} // namespace engine
