#include "runner/ContactSheet.h"

#include "platform/Log.h"
#include "render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace runner {

engine::Frame ContactSheet::shrink(const engine::Frame& src, int width, int height)
{
    engine::Frame out(width, height);
    if (src.width() <= 0 || src.height() <= 0 || width <= 0 || height <= 0) return out;
    const double sx = static_cast<double>(src.width()) / width;
    const double sy = static_cast<double>(src.height()) / height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(std::floor(y * sy));
        const int y1 = std::max(y0 + 1, std::min(src.height(), static_cast<int>(std::ceil((y + 1) * sy))));
        uint8_t* dst = out.row(y);
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(std::floor(x * sx));
            const int x1 = std::max(x0 + 1, std::min(src.width(), static_cast<int>(std::ceil((x + 1) * sx))));
            // Premultiplied pixels average correctly channel by channel.
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1; ++v) {
                const uint8_t* p = src.row(v) + x0 * 4;
                for (int u = x0; u < x1; ++u, p += 4) {
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            }
            const unsigned long n = static_cast<unsigned long>(x1 - x0) * static_cast<unsigned long>(y1 - y0);
            for (int c = 0; c < 4; ++c) dst[x * 4 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

engine::Frame ContactSheet::compose(const std::vector<std::string>& pngPaths)
{
    std::vector<engine::Frame> thumbs;
    for (const std::string& path : pngPaths) {
        std::string why;
        std::optional<engine::Frame> shot = engine::Image::loadPng(path, &why);
        if (!shot || shot->width() <= 0 || shot->height() <= 0) {
            engine::log("sheet: cannot read %s: %s", path.c_str(), why.c_str());
            continue;
        }
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<double>(kThumbWidth) *
                                                                shot->height() / shot->width())));
        thumbs.push_back(shrink(*shot, kThumbWidth, h));
    }
    if (thumbs.empty()) return {};

    const int columns = std::min<int>(kColumns, static_cast<int>(thumbs.size()));
    const int rows = static_cast<int>((thumbs.size() + columns - 1) / columns);
    std::vector<int> rowHeight(rows, 0);
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        int& h = rowHeight[i / columns];
        h = std::max(h, thumbs[i].height());
    }
    int height = kGap;
    for (int h : rowHeight) height += h + kGap;
    const int width = kGap + columns * (kThumbWidth + kGap);

    engine::Frame sheet(width, height);
    sheet.clear(engine::Color4B{48, 48, 56, 255});
    int top = kGap;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * columns + c);
            if (i >= thumbs.size()) break;
            const engine::Frame& t = thumbs[i];
            const int left = kGap + c * (kThumbWidth + kGap);
            for (int y = 0; y < t.height(); ++y) {
                std::memcpy(sheet.row(top + y) + left * 4, t.row(y), static_cast<std::size_t>(t.width()) * 4);
            }
        }
        top += rowHeight[r] + kGap;
    }
    return sheet;
}

bool ContactSheet::write(const std::vector<std::string>& pngPaths, const std::string& sheetPath)
{
    const engine::Frame sheet = compose(pngPaths);
    if (sheet.width() == 0) return false;
    return engine::Image::savePng(sheet, sheetPath);
}

} // namespace runner
