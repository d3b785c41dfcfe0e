/*
 * Draws every picture of the table, shrunk to a thumbnail with its name below, on one PNG grouped
 * by top folder. It works in two passes: the first gives each heading and picture a place and so
 * finds the sheet's height, which cairo needs before it can create the surface; the second walks
 * the same places in order and paints them. A picture that fails to load gets a cross and the work
 * goes on, so the result is false only when the finished sheet cannot be written.
 */
#include "ContactSheet.h"

#include "Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {

namespace {

const int kColumns = 10;
const double kCellW = 190, kCellH = 170, kThumb = 150, kMargin = 30, kHeading = 44;

// Groups by the first path segment only: "a/b/c.png" gives "a", and a path without a slash goes
// under "Shared".
std::string folderOf(const std::string& path)
{
    auto slash = path.find('/');
    return slash == std::string::npos ? std::string("Shared") : path.substr(0, slash);
}

// A checkerboard-free backing: a pale card so that white pictures still show their outline.
void cellCard(Painter& p, double x, double y)
{
    p.roundRect(x + 6, y + 6, kCellW - 12, kCellH - 12, 16);
    p.fillOutline(hex(0xd6e8f7), 2);
}

} // namespace

bool ContactSheet::write(const AssetTable& table, const std::string& assetDir, const std::string& file,
                         std::string& error)
{
    std::vector<const AssetEntry*> pictures;
    for (const auto& e : table.entries()) {
        if (e.kind == AssetKind::Picture) pictures.push_back(&e);
    }
    // Lay out: a heading per folder (in table order), then its pictures in rows.
    struct Item {
        const AssetEntry* entry; // null for a heading
        std::string heading;
        double x, y;
    };
    std::vector<Item> items;
    double y = kMargin + 90;
    std::string folder;
    int column = 0;
    for (const AssetEntry* e : pictures) {
        std::string f = folderOf(e->path);
        // Only a change from the previous picture starts a group, so a folder whose entries are
        // split up in the table gets a second heading.
        if (f != folder) {
            // Closes a part-filled row. After exactly 10 pictures the column is back at 0 and y
            // has already moved on, so a full row leaves no gap.
            if (column != 0) y += kCellH;
            folder = f;
            column = 0;
            items.push_back({nullptr, f, kMargin, y});
            y += kHeading;
        }
        items.push_back({e, "", kMargin + column * kCellW, y});
        if (++column == kColumns) {
            column = 0;
            y += kCellH;
        }
    }
    if (column != 0) y += kCellH;
    int width = int(kMargin * 2 + kColumns * kCellW);
    int height = int(y + kMargin);

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    Painter p(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    p.fill(hex(0xfff1d6));
    p.text("Pebblebrook: the picture book", width / 2.0, kMargin + 30, 40, hex(0xff7eb6), 6, hex(0xffffff));
    const uint32_t headings[] = {0xff7eb6, 0x4fc3f7, 0x5cd67a, 0xffb03b, 0xb48cff};
    int headingIndex = 0;
    for (const Item& item : items) {
        if (!item.entry) {
            p.roundRect(item.x, item.y + 6, 300, kHeading - 12, (kHeading - 12) / 2);
            p.fill(hex(headings[headingIndex++ % 5]));
            p.text(item.heading, item.x + 150, item.y + kHeading / 2, 20, hex(0xffffff));
            continue;
        }
        cellCard(p, item.x, item.y);
        std::string path = assetDir + "/" + item.entry->path;
        cairo_surface_t* pic = cairo_image_surface_create_from_png(path.c_str());
        double cx = item.x + kCellW / 2, cy = item.y + 12 + kThumb * 0.45;
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            // Fits the picture into 150 by 135 without enlarging it: 300 by 200 gives min(0.5,
            // 0.675, 1), so it is drawn at 150 by 100.
            double s = std::min({kThumb / w, kThumb * 0.9 / h, 1.0});
            cairo_save(cr);
            cairo_translate(cr, cx - w * s / 2, cy - h * s / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            p.line(cx - 30, cy - 30, cx + 30, cy + 30, 6, hex(0xff0000));
            p.line(cx + 30, cy - 30, cx - 30, cy + 30, 6, hex(0xff0000));
        }
        // Needed on both branches: cairo returns a surface object even when loading failed.
        cairo_surface_destroy(pic);
        std::string name = item.entry->path;
        auto slash = name.find('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        double size = p.fitText(name, kCellW - 20, 13);
        p.text(name, cx, item.y + kCellH - 20, size, kInk);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = file + ": cannot write the contact sheet";
        return false;
    }
    return true;
}

} // namespace assets
