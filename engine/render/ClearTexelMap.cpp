#include "render/ClearTexelMap.h"

#include "render/Frame.h"

#include <algorithm>
#include <cstring>

namespace engine {

ClearTexelMap::ClearTexelMap(const Frame& pixels)
{
    const int w = pixels.width(), h = pixels.height();
    if (w <= 0 || h <= 0) return;
    const int columns = (w + kBlock - 1) >> kBlockShift;
    const int rows = (h + kBlock - 1) >> kBlockShift;
    // Which blocks show (have a texel that is not clear): each texel row ORed into its block
    // row, a whole block (four texels, 16 bytes) at a time where it can be. Beyond the picture
    // the table has kWindow - 1 more columns and rows that show nothing, so that every window
    // reads whole rows of it.
    const int stride = columns + kWindow - 1;
    std::vector<uint8_t> shows(static_cast<size_t>(stride) * (rows + kWindow - 1), 0);
    const int whole = w >> kBlockShift;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels.row(y);
        uint8_t* flags = shows.data() + static_cast<size_t>(y >> kBlockShift) * stride;
        for (int c = 0; c < whole; ++c) {
            uint64_t a, b;
            std::memcpy(&a, row + c * kBlock * 4, 8);
            std::memcpy(&b, row + c * kBlock * 4 + 8, 8);
            flags[c] |= (a | b) != 0;
        }
        for (int x = whole << kBlockShift; x < w; ++x) {
            uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            flags[whole] |= v != 0;
        }
    }
    // A window is clear when no block of it shows: each row of blocks first ORed with the
    // kWindow - 1 rows below it, then each block with the kWindow - 1 after it.
    std::vector<uint8_t> windows(static_cast<size_t>(columns) * rows);
    std::vector<uint8_t> down(static_cast<size_t>(stride));
    size_t clearWindows = 0;
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = shows.data() + static_cast<size_t>(r) * stride;
        for (int c = 0; c < stride; ++c) {
            uint8_t any = s[c];
            for (int k = 1; k < kWindow; ++k) any |= s[c + k * stride];
            down[c] = any;
        }
        uint8_t* out = windows.data() + static_cast<size_t>(r) * columns;
        for (int c = 0; c < columns; ++c) {
            uint8_t any = down[c];
            for (int k = 1; k < kWindow; ++k) any |= down[c + k];
            out[c] = any ^ 1;
            clearWindows += any ^ 1;
        }
    }
    // Asking costs each run of pixels a look-up, and passing one over spares it a few dozen
    // loads: below a fifth of the picture the map would cost about what it spares.
    if (clearWindows * kLeastClearShare < windows.size()) return;
    columns_ = columns;
    rows_ = rows;
    windows_ = std::move(windows);
}

} // namespace engine
