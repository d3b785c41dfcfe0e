// Filtering an upright quad across: for each frame column the texel pair it reads in a texture
// row and the weight of the right texel, built once per quad, and each texture row filtered
// through that table into a row of frame columns, which the frame rows then blend down.
#pragma once

#include "render/RasterKernels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace kernels {

// A texel coordinate clamped and rounded to 1/256: the texel at or left of it and the weight
// (0..255) of the next one.
inline void tapOf(double v, double lo, double hi, int& index, int& weight)
{
    v = std::clamp(v, lo, hi); // lo >= 0, so truncation is flooring
    const int64_t q = static_cast<int64_t>(v * 256.0 + 0.5);
    index = static_cast<int>(q >> 8);
    weight = static_cast<int>(q & 255);
}

// For each frame column of an upright quad: the byte offset of a texel pair in a texture row and
// the right texel's weight (0..256) in four lanes. Pairs never reach past a row: a column on the
// last texel reads the pair before it with all the weight on the right.
struct ColumnTable {
    std::vector<int32_t> offset; // a multiple of four columns, the last one repeated
    std::vector<uint16_t> weight;
    bool consecutive = false; // every weight 0 and one texel after another: rows need no filter
    int firstTexel = 0;
    bool pairs = true; // false for a texture one texel wide: words, not pairs
    // Columns [runFirst, runLast) step one texel at a time with one weight (a quad at scale 1):
    // their texels are read straight along the row.
    int runFirst = 0, runLast = 0;
    // Magnified rows, eight columns at a time: when every four columns take their pairs from
    // four texels one after another, each such group reads those texels in one load and picks
    // its pairs out of them with byte shuffles. Per eight columns (two groups): the byte offset
    // of each group's texels, and 64 bytes of shuffles, columns 0, 1 of both groups then 2, 3,
    // laid out as texelPairs lays out its pairs.
    bool shuffled = false;
    std::vector<int32_t> groupOffset;
    std::vector<uint8_t> groupShuffle;
    // Per eight columns, their weights as the wide lanes take them: columns 0, 1 | 4, 5 then
    // 2, 3 | 6, 7.
    std::vector<uint16_t> groupWeight;
    // Built in the wide lanes, and rows are filtered through it there (the same bytes).
    bool wide = false;
};

// The table of the frame columns [lo, hi) of a quad mapped by map onto a texture textureWidth
// texels wide, built and used in the wide lanes when wide (see useWideLanes); t's memory is
// reused.
void buildColumns(const TexelMap& map, int textureWidth, int lo, int hi, bool wide, ColumnTable& t);

// One texture row filtered across into the table's columns: out takes t.offset.size() pixels.
void filterRow(const uint8_t* texRow, const ColumnTable& t, uint8_t* out);

} // namespace kernels
} // namespace engine
