// Where a picture is wholly clear, for drawing to pass over the pixels that would read nothing
// else without reading the texels: the picture in small blocks, and for each block whether the
// square of kWindow x kWindow blocks starting at it (right and down, as far as the picture
// goes) has every texel clear, all four bytes 0. One look-up then answers for a short run of
// pixels whose texels all lie within kReach texels right of and below its block's corner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Frame;

class ClearTexelMap {
public:
    static constexpr int kBlockShift = 2;
    static constexpr int kBlock = 1 << kBlockShift; // texels a block has along each side
    static constexpr int kWindow = 3;               // blocks a window has along each side
    // Any texel rectangle starting in a block and at most kReach + 1 texels a side lies in
    // that block's window.
    static constexpr int kReach = kBlock * (kWindow - 1);

    // Knows nothing to be clear.
    ClearTexelMap() = default;
    // The map of a picture; empty when fewer than one window in kLeastClearShare is clear.
    explicit ClearTexelMap(const Frame& pixels);
    static constexpr size_t kLeastClearShare = 5;

    bool empty() const { return windows_.empty(); }
    // Blocks across and down; the last column and row may be narrower than kBlock.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The window of block column bx and block row by (from the top) is all clear; always
    // false on an empty map.
    bool windowClear(int bx, int by) const
    {
        return !windows_.empty() && windows_[static_cast<size_t>(by) * columns_ + bx] != 0;
    }
    // One byte a block, row after row, non-zero where its window is clear; null when empty.
    const uint8_t* windows() const { return windows_.empty() ? nullptr : windows_.data(); }
    // The memory the map holds, in bytes.
    size_t bytes() const { return windows_.capacity(); }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint8_t> windows_;
};

} // namespace engine
