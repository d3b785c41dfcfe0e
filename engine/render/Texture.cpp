#include "render/Texture.h"

#include <algorithm>

namespace engine {

Texture* Texture::createWithFrame(Frame pixels, std::string path)
{
    auto* texture = new Texture(std::move(pixels), std::move(path));
    texture->autorelease();
    return texture;
}

Texture::Texture(Frame pixels, std::string path) : pixels_(std::move(pixels)), path_(std::move(path))
{
    const int w = pixels_.width();
    const int h = pixels_.height();
    bool opaque = w > 0 && h > 0;
    int minX = w, maxX = -1, minRow = h, maxRow = -1;
    for (int row = 0; row < h; ++row) {
        const uint8_t* p = pixels_.data() + static_cast<size_t>(row) * w * 4;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = p[x * 4 + 3];
            opaque = opaque && a == 255;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minRow = std::min(minRow, row);
        maxRow = row;
    }
    opaque_ = opaque;
    if (!opaque) clear_ = ClearTexelMap(pixels_);
    if (maxX < 0) return; // nothing shows: visible_ stays empty
    minX = std::max(0, minX - kVisibleBorder);
    maxX = std::min(w - 1, maxX + kVisibleBorder);
    minRow = std::max(0, minRow - kVisibleBorder);
    maxRow = std::min(h - 1, maxRow + kVisibleBorder);
    // Rows count from the top; the rectangle's origin is the bottom-left corner.
    visible_ = Rect(static_cast<float>(minX), static_cast<float>(h - 1 - maxRow), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxRow - minRow + 1));
}

} // namespace engine
