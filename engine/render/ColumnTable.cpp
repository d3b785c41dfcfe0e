// The column table of an upright quad and texture rows filtered through it, four columns at a
// time, eight in the wide lanes; magnified rows there pick each four columns' texel pairs out
// of one load of four texels.
#include "render/ColumnTable.h"

#include "render/PixelBlending.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace kernels {

namespace {

#ifdef PB_WIDE_PIXEL_LANES
// Fills the table's shuffles, or leaves shuffled false when some group of four columns reaches
// over more than four texels (a quad shrunk, or not magnified enough).
void buildShuffles(int textureWidth, ColumnTable& t)
{
    const int groups = static_cast<int>(t.offset.size()) / 8 * 2;
    if (!t.pairs || textureWidth < 4 || groups == 0) return;
    t.groupOffset.resize(static_cast<size_t>(groups));
    t.groupShuffle.resize(static_cast<size_t>(groups) * 32);
    t.groupWeight.resize(static_cast<size_t>(groups) * 16);
    for (int g = 0; g < groups; ++g) {
        const int32_t* off = &t.offset[g * 4];
        const int32_t least = std::min(std::min(off[0], off[1]), std::min(off[2], off[3]));
        const int32_t most = std::max(std::max(off[0], off[1]), std::max(off[2], off[3]));
        // Four texels from base, never past the row's end; the right texel of each pair in them.
        const int32_t base = std::min(least, (textureWidth - 4) * 4);
        if (most + 4 - base > 12) return;
        t.groupOffset[g] = base;
        // Group g's shuffles and weights sit in the half of its eight-column block that holds it.
        uint8_t* pick = &t.groupShuffle[(g / 2) * 64 + (g % 2) * 16];
        uint16_t* weight = &t.groupWeight[(g / 2) * 32 + (g % 2) * 8];
        std::memcpy(weight, &t.weight[g * 16], 16);          // columns 0, 1
        std::memcpy(weight + 16, &t.weight[g * 16 + 8], 16); // columns 2, 3
        for (int half = 0; half < 2; ++half) {               // columns 0, 1 then 2, 3
            // A texel's four bytes from byte b: b, b + 1, b + 2, b + 3 in one word.
            const auto texel = [](int32_t b) { return static_cast<uint32_t>(b) * 0x01010101u + 0x03020100u; };
            const int32_t a = off[half * 2] - base, b = off[half * 2 + 1] - base;
            const uint32_t words[4] = {texel(a), texel(b), texel(a + 4),
                                       texel(b + 4)}; // left a, left b, right a, right b
            std::memcpy(pick + half * 32, words, sizeof words);
        }
    }
    t.shuffled = true;
}

// tapOf for the columns lo + j, j in [0, count) (a multiple of four), as index * 256 + weight,
// four at a time: the same steps in the same order, so the same roundings.
PB_WIDE void tapsWide(const TexelMap& map, int lo, int count, int32_t* taps)
{
    const wide::Doubles xPx = wide::Doubles{} + map.xPx, x0 = wide::Doubles{} + map.x0;
    const wide::Doubles minX = wide::Doubles{} + map.minX, maxX = wide::Doubles{} + map.maxX;
    wide::Doubles column{lo + 0.0, lo + 1.0, lo + 2.0, lo + 3.0};
    for (int j = 0; j < count; j += 4) {
        wide::Doubles v = xPx * column + x0;
        v = v > minX ? v : minX;
        v = v < maxX ? v : maxX;
        const wide::Ints q = wide::truncated(v * 256.0 + 0.5);
        std::memcpy(taps + j, &q, sizeof q);
        column += 4.0;
    }
}

// The table's columns from their taps (index * 256 + weight, in offset), four at a time, as
// buildColumns makes them one at a time: offsets and weights for all padded columns, whether
// the first n step one texel at a time with weight 0.
PB_WIDE bool columnsWide(int32_t* offset, uint16_t* weight, int n, int padded, int textureWidth, bool pairs)
{
    typedef uint16_t Weights __attribute__((vector_size(8)));
    const int32_t first = offset[0] >> 8;
    const wide::Ints lanes{0, 1, 2, 3};
    // A texel pair never reaches past the row: the last texel is read as the right of a pair.
    const int32_t lastLeft = textureWidth - 2;
    wide::Ints broken{};
    for (int j = 0; j < padded; j += 4) {
        wide::Ints q;
        std::memcpy(&q, offset + j, sizeof q);
        wide::Ints index = q >> 8, w = q & 255;
        const wide::Ints column = lanes + j;
        const wide::Ints counted = column < n;
        const wide::Ints stepped = (w == 0) & (index == first + column);
        broken |= ~stepped & counted;
        if (pairs) {
            const wide::Ints atEnd = index > lastLeft;
            index = atEnd ? wide::Ints{} + lastLeft : index;
            w = atEnd ? wide::Ints{} + 256 : w;
        }
        const wide::Ints bytes = index * 4;
        std::memcpy(offset + j, &bytes, sizeof bytes);
        const Weights w4 = __builtin_convertvector(w, Weights); // 0..256
        const lanes::Lanes w01 = __builtin_shufflevector(w4, w4, 0, 0, 0, 0, 1, 1, 1, 1);
        const lanes::Lanes w23 = __builtin_shufflevector(w4, w4, 2, 2, 2, 2, 3, 3, 3, 3);
        std::memcpy(weight + j * 4, &w01, sizeof w01);
        std::memcpy(weight + j * 4 + 8, &w23, sizeof w23);
    }
    return ((broken[0] | broken[1]) | (broken[2] | broken[3])) == 0;
}

// Eight columns from their texel pairs (lo8: columns 0, 1 | 4, 5; hi8: 2, 3 | 6, 7, as
// texelPairs gives them) and the right texels' weights w (0..256) spread over the channels.
PB_WIDE inline wide::Bytes filteredPairs(wide::Bytes lo8, wide::Bytes hi8, wide::Lanes wLo, wide::Lanes wHi)
{
    const wide::Lanes lo = wide::mixed(wide::widenLow(lo8), wide::widenHigh(lo8), wLo);
    const wide::Lanes hi = wide::mixed(wide::widenLow(hi8), wide::widenHigh(hi8), wHi);
    return wide::pack(lo, hi);
}

// The weights of columns j, j + 1 | j + 4, j + 5 (wLo) and j + 2, j + 3 | j + 6, j + 7 (wHi).
PB_WIDE inline void weightsAt(const uint16_t* weight, int j, wide::Lanes& wLo, wide::Lanes& wHi)
{
    const auto at = [&](int column) PB_WIDE { return loadBytes(weight + column * 4); };
    wLo = (wide::Lanes)wide::halves(at(j), at(j + 4));
    wHi = (wide::Lanes)wide::halves(at(j + 2), at(j + 6));
}

// Texel pairs through the column table, eight columns at a time from column j up to end (both
// multiples of four); returns where it stopped.
PB_WIDE int filterPairsWide(const uint8_t* texRow, const int32_t* off, const uint16_t* weight, int j, int end,
                            uint8_t* out)
{
    for (; j + 8 <= end; j += 8) {
        const uint8_t* r = texRow;
        const wide::Bytes lo8 = wide::texelPairs(r + off[j], r + off[j + 1], r + off[j + 4], r + off[j + 5]);
        const wide::Bytes hi8 = wide::texelPairs(r + off[j + 2], r + off[j + 3], r + off[j + 6], r + off[j + 7]);
        if (wide::allClear(lo8 | hi8)) {
            wide::store(out + j * 4, wide::Bytes{});
            continue;
        }
        wide::Lanes wLo, wHi;
        weightsAt(weight, j, wLo, wHi);
        wide::store(out + j * 4, filteredPairs(lo8, hi8, wLo, wHi));
    }
    return j;
}

// filterPairsWide for a table with shuffles, from its first column; returns where it stopped.
PB_WIDE int filterShuffledWide(const uint8_t* texRow, const ColumnTable& t, uint8_t* out)
{
    const int32_t* base = t.groupOffset.data();
    const uint8_t* pick = t.groupShuffle.data();
    const uint16_t* weight = t.groupWeight.data();
    const int end = static_cast<int>(t.groupOffset.size()) * 4;
    int j = 0;
    for (; j < end; j += 8, base += 2, pick += 64, weight += 32) {
        const wide::Bytes texels = wide::halves(loadBytes(texRow + base[0]), loadBytes(texRow + base[1]));
        if (wide::allClear(texels)) {
            wide::store(out + j * 4, wide::Bytes{});
            continue;
        }
        const wide::Bytes lo8 = wide::pickBytes(texels, wide::load(pick));
        const wide::Bytes hi8 = wide::pickBytes(texels, wide::load(pick + 32));
        wide::store(out + j * 4,
                    filteredPairs(lo8, hi8, (wide::Lanes)wide::load(weight), (wide::Lanes)wide::load(weight + 16)));
    }
    return j;
}
#endif

} // namespace

void buildColumns(const TexelMap& map, int textureWidth, int lo, int hi, bool wide, ColumnTable& t)
{
    const int n = hi - lo;
    const int padded = (n + 3) & ~3;
    t.offset.resize(static_cast<size_t>(padded));
    t.weight.resize(static_cast<size_t>(padded) * 4);
    t.pairs = textureWidth >= 2;
    t.wide = wide;
    // Locals, so that the stores into the table do not make the compiler reload them.
    int32_t* const offset = t.offset.data();
    uint16_t* const weight = t.weight.data();
    const bool pairs = t.pairs;
    const double xPx = map.xPx, x0 = map.x0, minX = map.minX, maxX = map.maxX;
    bool consecutive = true;
    int previous = 0, firstTexel = 0;
    // In the wide lanes the taps go first into the offsets, which each column's own replaces.
    bool built = false;
#ifdef PB_WIDE_PIXEL_LANES
    if (wide) {
        tapsWide(map, lo, padded, offset);
        firstTexel = offset[0] >> 8;
        consecutive = columnsWide(offset, weight, n, padded, textureWidth, pairs);
        built = true;
    }
#endif
    for (int j = 0; j < n && !built; ++j) {
        int index, w;
        tapOf(xPx * (lo + j) + x0, minX, maxX, index, w);
        if (j == 0) firstTexel = index;
        consecutive = consecutive && w == 0 && (j == 0 || index == previous + 1);
        previous = index;
        if (pairs && index >= textureWidth - 1) { // w is 0 here
            index = textureWidth - 2;
            w = 256;
        }
        offset[j] = index * 4;
        for (int k = 0; k < 4; ++k) weight[j * 4 + k] = static_cast<uint16_t>(w); // four lanes
    }
    t.consecutive = consecutive;
    t.firstTexel = firstTexel;
    for (int j = n; j < padded; ++j) { // the last column again, so rows filter in whole blocks
        offset[j] = offset[n - 1];
        std::copy_n(&weight[(n - 1) * 4], 4, &weight[j * 4]);
    }
    // The run through the middle column, grown both ways.
    const auto inRun = [&](int j, int from) {
        return t.offset[j] == t.offset[from] + (j - from) * 4 && t.weight[j * 4] == t.weight[from * 4];
    };
    const int mid = n / 2;
    int first = mid, last = mid + 1;
    while (first > 0 && inRun(first - 1, mid)) --first;
    while (last < n && inRun(last, mid)) ++last;
    t.runFirst = t.pairs ? first : 0;
    t.runLast = t.pairs ? last : 0;
    t.shuffled = false;
#ifdef PB_WIDE_PIXEL_LANES
    if (wide) buildShuffles(textureWidth, t);
#endif
}

// One texture row filtered across into the table's columns.
void filterRow(const uint8_t* texRow, const ColumnTable& t, uint8_t* out)
{
    const int n = static_cast<int>(t.offset.size());
    const int32_t* off = t.offset.data();
    const uint16_t* weight = t.weight.data();
    int j = 0;
    const auto gathered = [&](int end) {
#ifdef PB_WIDE_PIXEL_LANES
        if (t.pairs && end - j >= 8 && t.wide) j = filterPairsWide(texRow, off, weight, j, end, out);
#endif
        for (; j < end; j += 4) {
            Bytes p01, p23;
            if (t.pairs) {
                p01 = texelPairs(texRow + off[j], texRow + off[j + 1]);
                p23 = texelPairs(texRow + off[j + 2], texRow + off[j + 3]);
            } else {
                const uint32_t a = load32(texRow + off[j]), b = load32(texRow + off[j + 1]);
                const uint32_t c = load32(texRow + off[j + 2]), d = load32(texRow + off[j + 3]);
                p01 = fromWords(a, b, a, b);
                p23 = fromWords(c, d, c, d);
            }
            if (allClear(p01 | p23)) {
                storeBytes(out + j * 4, Bytes{});
                continue;
            }
            const Lanes w01 = loadLanes(weight + j * 4), w23 = loadLanes(weight + j * 4 + 8);
            const Lanes lo = (widenLow(p01) * (256 - w01) + widenHigh(p01) * w01 + 128) >> 8;
            const Lanes hi = (widenLow(p23) * (256 - w23) + widenHigh(p23) * w23 + 128) >> 8;
            storeBytes(out + j * 4, pack(lo, hi));
        }
    };
#ifdef PB_WIDE_PIXEL_LANES
    if (t.shuffled) { // magnified, in the wide lanes: no run at scale 1 to read straight
        j = filterShuffledWide(texRow, t, out);
        gathered(n);
        return;
    }
#endif
    // Whole blocks inside the run read four texels and their right neighbours in two loads.
    const int runStart = (t.runFirst + 3) & ~3, runEnd = t.runLast & ~3;
    if (runEnd - runStart >= 4) {
        gathered(runStart);
        const Lanes right = splat(weight[runStart * 4]), left = 256 - right;
        const uint8_t* src = texRow + off[runStart];
        for (; j < runEnd; j += 4, src += 16) {
            const Bytes a = loadBytes(src), b = loadBytes(src + 4);
            if (allClear(a | b)) {
                storeBytes(out + j * 4, Bytes{});
                continue;
            }
            const Lanes lo = (widenLow(a) * left + widenLow(b) * right + 128) >> 8;
            const Lanes hi = (widenHigh(a) * left + widenHigh(b) * right + 128) >> 8;
            storeBytes(out + j * 4, pack(lo, hi));
        }
    }
    gathered(n);
}

} // namespace kernels
} // namespace engine
