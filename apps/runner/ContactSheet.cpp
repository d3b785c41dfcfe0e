/*
 * Scales PNG screenshots down and copies them into one grid. compose() cuts a flat list into rows
 * while composeRows() keeps the caller's; both get their pictures from thumbnail(), drop the ones
 * it could not read, and hand the rest to layOut(). An empty frame means there is nothing to show,
 * and write() and writeRows() turn it into false instead of saving it.
 */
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
    // Leaves before the divisions below, which need sides above zero.
    if (src.width() <= 0 || src.height() <= 0 || width <= 0 || height <= 0) return out;
    const double sx = static_cast<double>(src.width()) / width;
    const double sy = static_cast<double>(src.height()) / height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(std::floor(y * sy));
        // Output row y averages source rows y0 to y1 - 1. With a ratio that is not whole,
        // neighbours share a row: 5 rows shrunk to 2 give rows 0-2 and 2-4. The outer max keeps at
        // least one row, so the divisor n cannot be zero.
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
            // Adding n / 2 rounds to the nearest value: a sum of 7 over 4 pixels gives 2, where
            // plain division gives 1.
            for (int c = 0; c < 4; ++c) dst[x * 4 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

std::optional<engine::Frame> ContactSheet::thumbnail(const std::string& path, int thumbWidth)
{
    std::string why;
    std::optional<engine::Frame> shot = engine::Image::loadPng(path, &why);
    // A picture with an empty side counts as unreadable too, as the height below divides by its
    // width.
    if (!shot || shot->width() <= 0 || shot->height() <= 0) {
        engine::log("sheet: cannot read %s: %s", path.c_str(), why.c_str());
        return std::nullopt;
    }
    // A 960x640 shot at width 240 becomes 160 high; the max keeps an extremely wide one at least a
    // pixel tall.
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(thumbWidth) * shot->height() / shot->width())));
    return shrink(*shot, thumbWidth, h);
}

engine::Frame ContactSheet::compose(const std::vector<std::string>& pngPaths)
{
    // Unreadable shots leave no holes: the readable ones close up in shot order.
    std::vector<std::vector<engine::Frame>> rows;
    for (const std::string& path : pngPaths) {
        std::optional<engine::Frame> t = thumbnail(path, kThumbWidth);
        if (!t) continue;
        // A row is opened only when a readable thumbnail is waiting for it, so no row is ever
        // empty; the fifth one starts the second row.
        if (rows.empty() || rows.back().size() == static_cast<std::size_t>(kColumns)) rows.emplace_back();
        rows.back().push_back(std::move(*t));
    }
    return layOut(rows, kThumbWidth);
}

engine::Frame ContactSheet::composeRows(const std::vector<std::vector<std::string>>& rowPaths, int thumbWidth)
{
    if (thumbWidth <= 0) return {};
    std::vector<std::vector<engine::Frame>> rows;
    for (const auto& paths : rowPaths) {
        std::vector<engine::Frame> thumbs;
        for (const std::string& path : paths) {
            std::optional<engine::Frame> t = thumbnail(path, thumbWidth);
            if (t) thumbs.push_back(std::move(*t));
        }
        if (!thumbs.empty()) rows.push_back(std::move(thumbs));
    }
    return layOut(rows, thumbWidth);
}

// Works in two passes, first measuring the sheet and then copying. Both must compute row heights
// and gaps alike, or the copies would run outside the sheet.
engine::Frame ContactSheet::layOut(const std::vector<std::vector<engine::Frame>>& rows, int thumbWidth)
{
    if (rows.empty()) return {};
    std::size_t columns = 0;
    // Starts with the top gap; each row then adds its tallest thumbnail and the gap below. Rows
    // 160 and 120 high make 8 + 168 + 128 = 304.
    int height = kGap;
    for (const auto& row : rows) {
        columns = std::max(columns, row.size());
        int h = 0;
        for (const engine::Frame& t : row) h = std::max(h, t.height());
        height += h + kGap;
    }
    // Three columns of 240 make 8 + 3 * 248 = 752.
    const int width = kGap + static_cast<int>(columns) * (thumbWidth + kGap);

    engine::Frame sheet(width, height);
    // This colour stays visible in the gaps, below shorter thumbnails and after the end of shorter
    // rows.
    sheet.clear(engine::Color4B{48, 48, 56, 255});
    int top = kGap;
    for (const auto& row : rows) {
        int rowHeight = 0;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const engine::Frame& t = row[c];
            const int left = kGap + static_cast<int>(c) * (thumbWidth + kGap);
            for (int y = 0; y < t.height(); ++y) {
                // Relies on each thumbnail being no wider than thumbWidth, which holds because
                // thumbnail() made them at that width. Pixels are four bytes, and thumbnails line
                // up at the top of their row.
                std::memcpy(sheet.row(top + y) + left * 4, t.row(y), static_cast<std::size_t>(t.width()) * 4);
            }
            rowHeight = std::max(rowHeight, t.height());
        }
        top += rowHeight + kGap;
    }
    return sheet;
}

bool ContactSheet::write(const std::vector<std::string>& pngPaths, const std::string& sheetPath)
{
    const engine::Frame sheet = compose(pngPaths);
    if (sheet.width() == 0) return false;
    return engine::Image::savePng(sheet, sheetPath);
}

bool ContactSheet::writeRows(const std::vector<std::vector<std::string>>& rows, int thumbWidth,
                             const std::string& sheetPath)
{
    const engine::Frame sheet = composeRows(rows, thumbWidth);
    if (sheet.width() == 0) return false;
    return engine::Image::savePng(sheet, sheetPath);
}

} // namespace runner
