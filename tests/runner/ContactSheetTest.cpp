// The contact sheet: thumbnails average the areas they cover and sit in rows in shot order.
#include "runner/ContactSheet.h"
#include "runner/TemporaryDirectory.h"

#include "render/Image.h"

#include <gtest/gtest.h>

using runner::ContactSheet;
using runner::TemporaryDirectory;

namespace {

// Builds small frames in memory and single-colour PNG files in a temporary directory, then checks
// the sheets made from them by their size and by the colour at the centre of a thumbnail.
// Averaging keeps a solid picture solid, so one pixel is enough to tell which shot sits in a cell.
// The expected places are computed from the sheet's own constants or from a given thumbnail width,
// with one gap at the edge and one after each thumbnail. Paths that name no file are mixed in to
// show that they take up no cell.
engine::Frame filled(int w, int h, engine::Color4B c)
{
    engine::Frame f(w, h);
    f.clear(c);
    return f;
}

TEST(ContactSheet, ShrinkAveragesTheCoveredArea)
{
    // Left half red, right half blue, 4 x 2 pixels down to 2 x 1.
    engine::Frame f(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // A pixel is four bytes, red, green, blue and alpha, so column x starts at byte x * 4
            // of its row.
            uint8_t* p = f.row(y) + x * 4;
            p[0] = x < 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 2 ? 0 : 255;
            p[3] = 255;
        }
    }
    const engine::Frame s = ContactSheet::shrink(f, 2, 1);
    ASSERT_EQ(s.width(), 2);
    ASSERT_EQ(s.height(), 1);
    EXPECT_EQ(s.pixel(0, 0), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(s.pixel(1, 0), (engine::Color4B{0, 0, 255, 255}));

    // Three columns into two: the middle column is shared, so both sides see some of it.
    engine::Frame g(3, 1);
    const uint8_t values[3] = {0, 90, 180};
    for (int x = 0; x < 3; ++x) {
        uint8_t* p = g.row(0) + x * 4;
        p[0] = p[1] = p[2] = values[x];
        p[3] = 255;
    }
    const engine::Frame t = ContactSheet::shrink(g, 2, 1);
    // The shared column counts in full on both sides: (0 + 90) / 2 = 45 and (90 + 180) / 2 = 135.
    // Weighting it by the half that falls on each side would give 30 and 150 instead.
    EXPECT_EQ(t.pixel(0, 0).r, 45);
    EXPECT_EQ(t.pixel(1, 0).r, 135);
}

TEST(ContactSheet, ShotsSitInRowsInOrder)
{
    TemporaryDirectory dir("pb-sheet-");
    const engine::Color4B colours[5] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        paths.push_back(dir.path() + "shot" + std::to_string(i) + ".png");
        ASSERT_TRUE(engine::Image::savePng(filled(960, 640, colours[i]), paths.back()));
    }
    // Placed between shots 1 and 2, so if it kept a cell the later shots would all be found one
    // place too far on.
    paths.insert(paths.begin() + 2, dir.path() + "missing.png"); // skipped

    const engine::Frame sheet = ContactSheet::compose(paths);
    const int w = ContactSheet::kThumbWidth, gap = ContactSheet::kGap, h = w * 640 / 960;
    ASSERT_EQ(sheet.width(), gap + ContactSheet::kColumns * (w + gap));
    // Two rows for five shots holds only while kColumns is 3 or 4; another value needs another row
    // count here.
    ASSERT_EQ(sheet.height(), gap + 2 * (h + gap));
    for (int i = 0; i < 5; ++i) {
        const int col = i % ContactSheet::kColumns, row = i / ContactSheet::kColumns;
        const int cx = gap + col * (w + gap) + w / 2;
        const int cy = gap + row * (h + gap) + h / 2;
        EXPECT_EQ(sheet.pixel(cx, cy), colours[i]) << "shot " << i;
    }
    EXPECT_TRUE(ContactSheet::compose({dir.path() + "missing.png"}).width() == 0);
    EXPECT_FALSE(ContactSheet::write({}, dir.path() + "sheet.png"));
}

TEST(ContactSheet, RowsChosenOneByOneKeepTheirOwnLines)
{
    // A scene a row: the rows as given, the sheet as wide as the longest; a missing picture
    // closes up in its row, and a row with none is left out.
    TemporaryDirectory dir("pb-sheet-rows-");
    // Saves the picture as a side effect and gives back its path, so the table of rows can be
    // written as paths.
    auto shot = [&](const std::string& name, engine::Color4B c, int w, int h) {
        const std::string path = dir.path() + name + ".png";
        EXPECT_TRUE(engine::Image::savePng(filled(w, h, c), path));
        return path;
    };
    const engine::Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const std::string missing = dir.path() + "missing.png";
    const std::vector<std::vector<std::string>> rows = {
        {shot("a", red, 960, 640), missing, shot("b", green, 960, 640)},
        {missing},
        {shot("c", blue, 1920, 1080), shot("d", white, 1920, 1080), shot("e", red, 1920, 1080)},
    };
    const int w = 120, gap = ContactSheet::kGap;
    const engine::Frame sheet = ContactSheet::composeRows(rows, w);
    // 120 x 9/16 is 67.5 and goes up to 68; cutting the fraction off would make the sheet a pixel
    // shorter than expected below.
    const int h1 = 80, h3 = 68; // 120 x 2/3 and 120 x 9/16, rounded
    ASSERT_EQ(sheet.width(), gap + 3 * (w + gap));
    ASSERT_EQ(sheet.height(), gap + h1 + gap + h3 + gap);
    // The row's upper edge is passed in because rows differ in height, so it cannot be had from a
    // row number alone.
    auto centre = [&](int col, int top, int h) { return sheet.pixel(gap + col * (w + gap) + w / 2, top + h / 2); };
    EXPECT_EQ(centre(0, gap, h1), red);
    EXPECT_EQ(centre(1, gap, h1), green);
    // The cell past the end of a short row shows the sheet's background colour.
    EXPECT_EQ(centre(2, gap, h1), (engine::Color4B{48, 48, 56, 255})) << "the first row is two long";
    const int top3 = gap + h1 + gap;
    EXPECT_EQ(centre(0, top3, h3), blue);
    EXPECT_EQ(centre(1, top3, h3), white);
    EXPECT_EQ(centre(2, top3, h3), red);

    EXPECT_TRUE(ContactSheet::writeRows(rows, w, dir.path() + "sheet.png"));
    EXPECT_FALSE(ContactSheet::writeRows({{missing}}, w, dir.path() + "none.png"));
}

} // namespace
