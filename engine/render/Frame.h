// An RGBA8 picture in memory with premultiplied alpha; row 0 is the top row.
#pragma once

#include "base/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Frame {
public:
    Frame() = default;
    Frame(int width, int height);

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // width*height pixels, 4 bytes each (r, g, b, a), premultiplied, top row first.
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    // Column x, row y (0 = top); transparent black outside the frame.
    Color4B pixel(int x, int y) const;
    // Fills with a straight-alpha colour (stored premultiplied).
    void clear(Color4B colour);
    // The same for rows [first, last] only (clipped to the frame).
    void clearRows(Color4B colour, int first, int last);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
