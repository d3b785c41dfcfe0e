// The frame fitted into windows of other sizes, and window points mapped back to game points.
#include "platform/LetterboxMapping.h"

#include <gtest/gtest.h>

using engine::LetterboxMapping;
using engine::Vec2;

namespace {

// One fit: the game and window sizes, then the viewport they must give in whole window pixels.
struct FitCase {
    const char* what;
    int gameW, gameH, winW, winH;
    int x, y, w, h;
};

// The scale is the smaller of the two side ratios. For 1280x800 these are 1280/960 = 1.33 and
// 800/640 = 1.25, so the frame is 1200x800 and x is (1280 - 1200) / 2 = 40. At 961 wide the one
// spare pixel halves to 0, so it ends up on the right.
const FitCase kFits[] = {
    {"same size", 960, 640, 960, 640, 0, 0, 960, 640},
    {"wider window: bars left and right", 960, 640, 1280, 640, 160, 0, 960, 640},
    {"taller window: bars above and below", 960, 640, 960, 1280, 0, 320, 960, 640},
    {"full screen 1280x800: scaled 1.25, side bars", 960, 640, 1280, 800, 40, 0, 1200, 800},
    {"smaller window: scaled down", 960, 640, 480, 480, 0, 80, 480, 320},
    {"odd pixel left over stays a bar, not a stretch", 960, 640, 961, 640, 0, 0, 960, 640},
    {"game of another aspect", 1024, 768, 1920, 1080, 240, 0, 1440, 1080},
    {"minimised window", 960, 640, 0, 0, 0, 0, 0, 0},
};

TEST(LetterboxMapping, FitsTheFrameWithBarsWhereTheAspectDiffers)
{
    for (const FitCase& c : kFits) {
        const LetterboxMapping m(c.gameW, c.gameH, c.winW, c.winH);
        const LetterboxMapping::Viewport& v = m.viewport();
        EXPECT_EQ(v.x, c.x) << c.what;
        EXPECT_EQ(v.y, c.y) << c.what;
        EXPECT_EQ(v.width, c.w) << c.what;
        EXPECT_EQ(v.height, c.h) << c.what;
        // The frame never spills out of the window.
        EXPECT_LE(v.x + v.width, std::max(c.winW, 0)) << c.what;
        EXPECT_LE(v.y + v.height, std::max(c.winH, 0)) << c.what;
    }
}

// One window point and the game point it must map to; a point off the frame still has an expected
// result, held to the nearest edge.
struct PointCase {
    const char* what;
    int winW, winH;
    float wx, wy;
    bool inside;
    float gx, gy;
};

// Game 960x640 throughout; window y grows downwards, game y upwards.
const PointCase kPoints[] = {
    {"centre of an unscaled window", 960, 640, 480, 320, true, 480, 320},
    {"top left of the window is the game's top left", 960, 640, 0, 0, true, 0, 640},
    {"near the bottom of the window is near the game's bottom", 960, 640, 100, 639, true, 100, 1},
    {"full-screen centre", 1280, 800, 640, 400, true, 480, 320},
    {"full screen: the frame's left edge", 1280, 800, 40, 0, true, 0, 640},
    {"full screen: a point in the left bar is held to the edge", 1280, 800, 10, 400, false, 0, 320},
    {"full screen: a point in the right bar", 1280, 800, 1270, 200, false, 960, 480},
    {"taller window: above the frame", 960, 1280, 480, 100, false, 480, 640},
    {"taller window: below the frame", 960, 1280, 480, 1200, false, 480, 0},
    {"outside the window altogether", 960, 640, -50, 700, false, 0, 0},
    {"half-size window doubles distances", 480, 320, 120, 80, true, 240, 480},
};

TEST(LetterboxMapping, MapsWindowPointsBackToGamePoints)
{
    for (const PointCase& c : kPoints) {
        // For 1280x800 the scale is 1.25 and the left bar 40. The point (10, 400) gives x (10 -
        // 40) / 1.25 = -24, held to 0, and y 640 - 400 / 1.25 = 320.
        const LetterboxMapping m(960, 640, c.winW, c.winH);
        Vec2 g;
        // The point is written even when the result is false, so the checks below hold for points
        // in the bars too.
        EXPECT_EQ(m.toGame(c.wx, c.wy, &g), c.inside) << c.what;
        EXPECT_NEAR(g.x, c.gx, 1e-3) << c.what;
        EXPECT_NEAR(g.y, c.gy, 1e-3) << c.what;
    }
}

TEST(LetterboxMapping, AnEmptyWindowMapsNothing)
{
    // One side of zero is enough to make the mapping empty, although the height is 480.
    const LetterboxMapping m(960, 640, 0, 480);
    EXPECT_TRUE(m.isEmpty());
    // Starts away from the default value, so the last check proves that toGame overwrote it and
    // did not just leave it alone.
    Vec2 g(5, 5);
    EXPECT_FALSE(m.toGame(10, 10, &g));
    EXPECT_EQ(g, Vec2());
}

} // namespace
