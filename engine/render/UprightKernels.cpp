// Upright quads (not turned, mirrored or not). At scale 1 across each frame row reads its
// pixels' texels straight from two texture rows. At other scales they are filtered
// separably: each texture row the quad needs is filtered across once into a row of frame
// columns (ColumnTable), and each frame row blends two such rows down; a filtered row serves
// every frame row that reads it, and a large picture drawn again at the same place across
// reads its rows as kept from the frame before (KeptFilteredRows). An opaque picture drawn
// plainly (no tint, normal blending) covers what is under it, so its rows are stored over the
// frame instead of blended onto it.
#include "render/UprightKernels.h"

#include "render/ColumnTable.h"
#include "render/Frame.h"
#include "render/KeptFilteredRows.h"
#include "render/QuadSpans.h"
#include "render/SpanBlending.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace kernels {

namespace {

// The last two filtered rows, kept while the frame rows move along the texture.
class FilteredRows {
public:
    // kept, when given, holds every row filtered for this picture under these columns.
    FilteredRows(const Frame& texture, const ColumnTable& columns, std::vector<uint8_t> (&buffers)[2],
                 KeptFilteredRows::Entry* kept)
        : texture_(texture), columns_(columns), kept_(kept)
    {
        if (kept_) return;
        // A block of slack: the short end of a span may be read whole (what the slack holds
        // never reaches a drawn pixel). Grown only, so that a quad after a smaller one does not
        // clear its rows first.
        const size_t bytes = (columns.offset.size() + 4) * 4;
        for (int i = 0; i < 2; ++i) {
            if (buffers[i].size() < bytes) buffers[i].resize(bytes);
            slots_[i].pixels = buffers[i].data();
        }
    }

    // True when rows come with a block of slack after them (filtered rows, not the texture's).
    bool slack() const { return !columns_.consecutive; }

    // Texture rows a and b filtered; b is read only when wantB.
    void rows(int a, int b, bool wantB, const uint8_t*& rowA, const uint8_t*& rowB)
    {
        if (columns_.consecutive) {
            rowA = texture_.row(a) + columns_.firstTexel * 4;
            rowB = wantB ? texture_.row(b) + columns_.firstTexel * 4 : rowA;
            return;
        }
        rowA = fill(a, wantB ? b : -1);
        rowB = wantB ? fill(b, a) : rowA;
    }

private:
    struct Slot {
        uint8_t* pixels = nullptr;
        int row = -1;
    };

    // The slot holding texRow, filtered now if neither holds it, without giving up keep.
    const uint8_t* fill(int texRow, int keep)
    {
        if (kept_) {
            uint8_t* row = kept_->rows.get() + kept_->stride * static_cast<size_t>(texRow);
            if (!kept_->filled[static_cast<size_t>(texRow)]) {
                filterRow(texture_.row(texRow), columns_, row);
                std::memset(row + columns_.offset.size() * 4, 0, 16); // the slack, read but never shown
                kept_->filled[static_cast<size_t>(texRow)] = 1;
            }
            return row;
        }
        for (Slot& s : slots_) {
            if (s.row == texRow) return s.pixels;
        }
        Slot& s = slots_[0].row == keep ? slots_[1] : slots_[0];
        s.row = texRow;
        filterRow(texture_.row(texRow), columns_, s.pixels);
        return s.pixels;
    }

    const Frame& texture_;
    const ColumnTable& columns_;
    KeptFilteredRows::Entry* kept_;
    Slot slots_[2];
};

#ifdef PB_WIDE_PIXEL_LANES
// The eight-column blocks of a scale-1 run (see drawUnitRow); returns how many columns they took.
template <BlendMode B, Tint K>
PB_WIDE int unitRunWide(uint8_t* out, const uint8_t* upper, const uint8_t* lower, int count, int wx, int wy,
                        const Modulation& m)
{
    const WideModulation w = wideOf(m);
    const int c11 = (wx * wy + 128) >> 8;
    const wide::Lanes w11 = wide::splat(static_cast<uint16_t>(c11)), w10 = wide::splat(static_cast<uint16_t>(wx - c11));
    const wide::Lanes w01 = wide::splat(static_cast<uint16_t>(wy - c11));
    const wide::Lanes w00 = wide::splat(static_cast<uint16_t>(256 - wx - wy + c11));
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        const uint8_t* a = upper + j * 4;
        const uint8_t* c = lower + j * 4;
        const wide::Bytes ul = wide::load(a), ur = wide::load(a + 4), ll = wide::load(c), lr = wide::load(c + 4);
        if (wide::allClear(ul | ur | ll | lr)) continue;
        const wide::Lanes lo =
            wide::widenLow(ul) * w00 + wide::widenLow(ur) * w10 + wide::widenLow(ll) * w01 + wide::widenLow(lr) * w11;
        const wide::Lanes hi = wide::widenHigh(ul) * w00 + wide::widenHigh(ur) * w10 + wide::widenHigh(ll) * w01 +
                               wide::widenHigh(lr) * w11;
        blend8<B, K, true>(out + j * 4, lo, hi, w);
    }
    return j;
}
#endif

// Columns [first, last) of a frame row at scale 1 across, straight from two texture rows (the
// lower one read only when wy > 0): texel pairs one after another along the run of the column
// table, one column at a time outside it; eight columns at a time when wide.
template <BlendMode B, Tint K>
void drawUnitRow(uint8_t* out, int first, int last, const uint8_t* upper, const uint8_t* lower, int wy,
                 const ColumnTable& t, const Modulation& m, bool wide)
{
    const int runStart = std::clamp(t.runFirst, first, last);
    const int runLimit = std::clamp(t.runLast, runStart, last);
    const int runEnd = runStart + (runLimit - runStart) / 4 * 4;
    const Lanes fy = splat(static_cast<uint16_t>(wy));
    const auto column = [&](int j) {
        const int32_t off = t.offset[j];
        const Bytes u = texelPairs(upper + off, upper + off), l = texelPairs(lower + off, lower + off);
        if (allClear(u | l)) return;
        blend1<B, K, true>(out + (j - first) * 4, bilinear2(u, l, splat(t.weight[j * 4]), fy), m);
    };
    for (int j = first; j < runStart; ++j) column(j);
    int after = runEnd; // where the single columns resume
    if (runStart < runEnd) {
        const uint16_t wx = t.weight[runStart * 4];
        const Lanes w11 = splat(static_cast<uint16_t>((wx * wy + 128) >> 8));
        const Lanes w10 = splat(wx) - w11, w01 = fy - w11, w00 = 256 - splat(wx) - fy + w11;
        const uint8_t* const a0 = upper + t.offset[runStart];
        const uint8_t* const c0 = lower + t.offset[runStart];
        uint8_t* const o0 = out + (runStart - first) * 4;
        // Texels j.. and their right neighbours j + 1.., in each row.
        const auto block = [&](int j, Lanes& lo, Lanes& hi) {
            const uint8_t* a = a0 + (j - runStart) * 4;
            const uint8_t* c = c0 + (j - runStart) * 4;
            const Bytes ul = loadBytes(a), ur = loadBytes(a + 4), ll = loadBytes(c), lr = loadBytes(c + 4);
            if (allClear(ul | ur | ll | lr)) return false;
            lo = widenLow(ul) * w00 + widenLow(ur) * w10 + widenLow(ll) * w01 + widenLow(lr) * w11;
            hi = widenHigh(ul) * w00 + widenHigh(ur) * w10 + widenHigh(ll) * w01 + widenHigh(lr) * w11;
            return true;
        };
        Lanes lo, hi;
        int j = runStart;
#ifdef PB_WIDE_PIXEL_LANES
        if (runEnd - runStart >= 8 && wide) j += unitRunWide<B, K>(o0, a0, c0, runEnd - runStart, wx, wy, m);
#else
        (void)wide;
#endif
        for (; j < runEnd; j += 4) {
            if (block(j, lo, hi)) blend4<B, K, true>(o0 + (j - runStart) * 4, lo, hi, m);
        }
        // The run's last few columns as one block ending with it, of which only they are written.
        if (runEnd < runLimit) {
            after = runLimit;
            const int j = runLimit - 4, keep = runLimit - runEnd;
            uint8_t* o = o0 + (j - runStart) * 4;
            if (block(j, lo, hi)) {
                const Words px = (Words)blended<B, K, true>(loadBytes(o), lo, hi, m);
                for (int k = 4 - keep; k < 4; ++k) storeWord(o + k * 4, px[k]);
            }
        }
    }
    for (int j = after; j < last; ++j) column(j);
}

// The rows of an upright quad (its widest span starting at column lo) from its texture rows
// filtered across by columns (kept, when given, holds them from earlier quads), blended down
// two at a time.
template <BlendMode B, Tint K>
void drawFiltered(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m, int lo,
                  const ColumnTable& columns, std::vector<uint8_t> (&buffers)[2], KeptFilteredRows::Entry* kept)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    FilteredRows filtered(tex, columns, buffers, kept);
    // Reads past a span stay within the rows drawn here: the rows below may be another band's.
    const uint8_t* const frameEnd = target.row(spans.lastRow() + 1);
    const uint8_t* const textureEnd = tex.data() + static_cast<size_t>(tex.width()) * tex.height() * 4;
    // An opaque picture drawn plainly covers what is under it: its rows are stored, not blended.
    const bool covers = K == Tint::None && B == BlendMode::Normal && job.textureOpaque;
    const bool wide = useWideLanes(job.options);

    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 >= x1) continue;
        int i0, wy;
        tapOf(map.yRow * row + map.y0, map.minY, map.maxY, i0, wy);
        uint8_t* out = target.row(row) + static_cast<size_t>(x0) * 4;
        const int n = x1 - x0;
        const size_t skip = static_cast<size_t>(x0 - lo) * 4;
        const uint8_t* upper;
        const uint8_t* lower;
        filtered.rows(i0, i0 + 1, wy != 0, upper, lower);
        upper += skip;
        lower += skip;
        const bool frameWhole = out + n * 4 + 12 <= frameEnd;
        const bool whole = filtered.slack() || std::max(upper, lower) + n * 4 + 12 <= textureEnd;
        if (wy == 0) {
            if (covers) {
                std::memcpy(out, upper, static_cast<size_t>(n) * 4);
            } else {
                runSpan<B, K>(out, n, m, wide, RowSource{upper, whole}, frameWhole);
            }
            continue;
        }
        const TwoRowSource source{upper, lower, splat(static_cast<uint16_t>(256 - wy)),
                                  splat(static_cast<uint16_t>(wy)), whole};
        if (covers) {
            storeSpan(out, n, wide, source, frameWhole);
        } else {
            runSpan<B, K>(out, n, m, wide, source, frameWhole);
        }
    }
}

template <BlendMode B, Tint K>
void drawUprightAs(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    // The widest span of the whole quad decides the column table (columns depend on x alone),
    // so that a band of its rows takes the same path as the whole quad.
    int lo, hi;
    spans.widest(lo, hi);
    if (lo >= hi) return;

    // Kept between quads so that drawing allocates nothing; reached once (each thread_local
    // access may be a call).
    struct Scratch {
        ColumnTable columns;
        std::vector<uint8_t> buffers[2];
    };
    thread_local Scratch scratch;
    Scratch& kept = scratch;
    ColumnTable& columns = kept.columns;
    std::vector<uint8_t>(&buffers)[2] = kept.buffers;
    const bool wide = useWideLanes(job.options);
    // A large picture drawn again where it was across reads its rows as filtered before.
    KeptFilteredRows& keptRows = KeptFilteredRows::ofThisThread();
    const KeptFilteredRows::Key key{job.textureSerial, map.xPx,      map.x0, map.minX, map.maxX, lo, hi,
                                    tex.width(),       tex.height(), wide};
    const bool keepable = job.options.keptFilteredRows && KeptFilteredRows::worthKeeping(key);
    KeptFilteredRows::Entry* keptEntry = keepable ? keptRows.find(key) : nullptr;
    if (keptEntry) {
        drawFiltered<B, K>(target, spans, job, m, lo, keptEntry->columns, buffers, keptEntry);
        return;
    }
    buildColumns(map, tex.width(), lo, hi, wide, columns);
    // Scale 1 across: mostly one run of columns, read straight from the texture rows.
    if (!columns.consecutive && (columns.runLast - columns.runFirst) * 4 >= (hi - lo) * 3 &&
        columns.runLast - columns.runFirst >= 8) {
        for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
            int x0, x1;
            spans.span(row, x0, x1);
            if (x0 >= x1) continue;
            int i0, wy;
            tapOf(map.yRow * row + map.y0, map.minY, map.maxY, i0, wy);
            const uint8_t* upper = tex.row(i0);
            drawUnitRow<B, K>(target.row(row) + static_cast<size_t>(x0) * 4, x0 - lo, x1 - lo, upper,
                              wy ? tex.row(i0 + 1) : upper, wy, columns, m, wide);
        }
        return;
    }
    // Rows straight from the texture need no keeping.
    if (keepable && !columns.consecutive) keptEntry = keptRows.offer(key, columns);
    drawFiltered<B, K>(target, spans, job, m, lo, keptEntry ? keptEntry->columns : columns, buffers, keptEntry);
}

} // namespace

void drawUpright(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    forBlendAndTint(job.blend, m.kind, [&](auto blend, auto tint) {
        drawUprightAs<decltype(blend)::value, decltype(tint)::value>(target, spans, job, m);
    });
}

} // namespace kernels
} // namespace engine
