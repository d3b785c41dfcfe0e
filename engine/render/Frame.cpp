#include "render/Frame.h"

#include <algorithm>
#include <cstring>

namespace engine {

Frame::Frame(int width, int height) { resize(width, height); }

void Frame::resize(int width, int height)
{
    // A negative size is a caller's slip; an empty frame is the harmless reading of it.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

Color4B Frame::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = row(y) + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Frame::clear(Color4B colour) { clearRows(colour, 0, height_ - 1); }

void Frame::clearRows(Color4B colour, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, height_ - 1);
    if (pixels_.empty() || first > last) return;
    // The colour is straight alpha; the frame holds premultiplied pixels.
    const auto premultiply = [&](uint8_t c) { return static_cast<uint8_t>((c * colour.a + 127) / 255); };
    const uint8_t px[4] = {premultiply(colour.r), premultiply(colour.g), premultiply(colour.b), colour.a};
    uint8_t* out = row(first);
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    const int rows = last - first + 1;
    if (px[0] == px[1] && px[1] == px[2] && px[2] == px[3]) { // black, white, transparent
        std::memset(out, px[0], rowBytes * rows);
        return;
    }
    for (int x = 0; x < width_; ++x) std::memcpy(out + x * 4, px, 4);
    for (int y = 1; y < rows; ++y) std::memcpy(out + y * rowBytes, out, rowBytes);
}

} // namespace engine
