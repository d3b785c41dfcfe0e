// The GL presenter on Mesa's EGL with no display: what it draws is read back and must be the
// engine's frame in straight alpha, byte for byte, with black bars where the surface's aspect
// differs, after changed bands, size changes and a lost context alike.
#include "platform/android/GlesFramePresenter.h"

#include "director/Director.h"
#include "engine/platform/LogCapture.h"
#include "support/EglOffscreenContext.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using engine::Frame;
using engine::GlesFramePresenter;
using engine::GlesFrameTexture;
using engine::LetterboxMapping;

namespace {

// The rule the screen follows for a premultiplied byte c of alpha a: round(255 c / a), halves
// up, at most 255 (a brightening blend may leave c above a); a transparent pixel is 0, 0, 0, 0.
uint8_t straight(uint8_t c, uint8_t a)
{
    if (a == 0) return 0;
    return static_cast<uint8_t>(std::min(255, (255 * c + a / 2) / a));
}

// What the surface must hold: black opaque bars, and the frame in straight alpha in the
// viewport (drawn pixel for pixel: the viewport has the frame's size).
std::vector<uint8_t> expectedSurface(const Frame& frame, int width, int height, const LetterboxMapping::Viewport& v)
{
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    for (int y = 0; y < frame.height(); ++y) {
        const uint8_t* in = frame.row(y);
        uint8_t* px = &out[((static_cast<size_t>(v.y) + y) * width + v.x) * 4];
        for (int x = 0; x < frame.width(); ++x, in += 4, px += 4) {
            for (int k = 0; k < 3; ++k) px[k] = straight(in[k], in[3]);
            px[3] = in[3];
        }
    }
    return out;
}

// Same bytes, or where the first difference is and how many pixels differ.
testing::AssertionResult sameSurface(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                                     int width)
{
    if (expected.size() != actual.size())
        return testing::AssertionFailure() << "sizes " << expected.size() << " and " << actual.size();
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < expected.size(); i += 4) {
        if (std::memcmp(&expected[i], &actual[i], 4) == 0) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return testing::AssertionSuccess();
    const size_t p = first / 4;
    return testing::AssertionFailure() << differing << " pixels differ; first at x " << p % width << ", y " << p / width
                                       << ": expected " << int(expected[first]) << "," << int(expected[first + 1])
                                       << "," << int(expected[first + 2]) << "," << int(expected[first + 3]) << " got "
                                       << int(actual[first]) << "," << int(actual[first + 1]) << ","
                                       << int(actual[first + 2]) << "," << int(actual[first + 3]);
}

// Every premultiplied byte against every alpha: column x is the colour byte in red (and its
// complement in green), row y the alpha. Bytes above their alpha are there too.
Frame everyByteAndAlpha()
{
    Frame f(256, 256);
    for (int y = 0; y < 256; ++y) {
        uint8_t* px = f.row(y);
        for (int x = 0; x < 256; ++x, px += 4) {
            px[0] = static_cast<uint8_t>(x);
            px[1] = static_cast<uint8_t>(255 - x);
            px[2] = static_cast<uint8_t>(x * 37 + y);
            px[3] = static_cast<uint8_t>(y);
        }
    }
    return f;
}

// The game's own frames at 960 x 640: the main menu after its entrance, and some frames on.
struct GameFrames {
    Frame menu;
    Frame menuLater;
    Frame menuNextFrame;
};

const GameFrames& gameFrames()
{
    static const GameFrames frames = [] {
        pbtest::GameHarness::Options options;
        options.draw = true;
        pbtest::GameHarness game(options);
        game.start();
        game.finishEntrance();
        GameFrames f;
        const Frame& current = engine::Director::instance().frame();
        f.menu = current;
        game.advance(1.5);
        f.menuLater = current;
        game.runFrames(1);
        f.menuNextFrame = current;
        return f;
    }();
    return frames;
}

// The rows from the first to the last that differ between two frames of one size.
GlesFrameTexture::Band differingRows(const Frame& a, const Frame& b)
{
    const size_t rowBytes = static_cast<size_t>(a.width()) * 4;
    int first = -1;
    int last = -1;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), rowBytes) == 0) continue;
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return {};
    return {first, last - first + 1};
}

class GlesFramePresenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string reason;
        if (!gl_.openDisplay(&reason)) GTEST_SKIP() << "no EGL display: " << reason;
        ASSERT_TRUE(gl_.makeContext(&reason)) << reason;
    }

    void surface(int width, int height)
    {
        std::string reason;
        ASSERT_TRUE(gl_.makeSurface(width, height, &reason)) << reason;
    }

    // The frame presented on the current surface matches it in straight alpha where the
    // letterbox puts it.
    testing::AssertionResult showsPixelForPixel(const Frame& frame)
    {
        presenter_.present(frame);
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) return testing::AssertionFailure() << "GL error " << error;
        const LetterboxMapping::Viewport v = presenter_.lastViewport();
        if (v.width != frame.width() || v.height != frame.height())
            return testing::AssertionFailure() << "the viewport is " << v.width << " x " << v.height;
        return sameSurface(expectedSurface(frame, gl_.width(), gl_.height(), v), gl_.readPixels(), gl_.width());
    }

    pbtest::EglOffscreenContext gl_;
    GlesFramePresenter presenter_;
};

TEST_F(GlesFramePresenterTest, AWholeFrameShowsItsBytesInStraightAlpha)
{
    struct Case {
        const char* what;
        Frame frame;
    };
    const Case cases[] = {
        {"every colour byte at every alpha", everyByteAndAlpha()},
        {"the main menu", gameFrames().menu},
        {"the main menu later on", gameFrames().menuLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        surface(c.frame.width(), c.frame.height());
        ASSERT_TRUE(presenter_.attach(c.frame.width(), c.frame.height()));
        EXPECT_TRUE(showsPixelForPixel(c.frame));
        EXPECT_EQ(presenter_.lastUpload().first, 0);
        EXPECT_EQ(presenter_.lastUpload().count, c.frame.height());
    }
}

TEST_F(GlesFramePresenterTest, OnlyTheBandOfChangedRowsIsSent)
{
    const Frame base = gameFrames().menu;
    const int h = base.height();
    surface(base.width(), h);
    ASSERT_TRUE(presenter_.attach(base.width(), h));
    ASSERT_TRUE(showsPixelForPixel(base));

    // Each case changes the frame the one before left, in the rows it names (inverting the
    // colour bytes of every pixel there, or of one pixel).
    struct Case {
        const char* what;
        std::vector<int> rows;
        bool onePixel;
        GlesFrameTexture::Band band;
    };
    const Case cases[] = {
        {"nothing changed", {}, false, {0, 0}},
        {"a band of 100 rows", {100, 199}, false, {100, 100}},
        {"the top row", {0}, false, {0, 1}},
        {"the bottom row", {h - 1}, false, {h - 1, 1}},
        {"the top and the bottom rows: all between go too", {0, h - 1}, false, {0, h}},
        {"one pixel in the middle", {h / 2}, true, {h / 2, 1}},
    };
    Frame frame = base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> rows = c.rows;
        if (rows.size() == 2 && rows[1] - rows[0] > 1)
            for (int y = rows[0] + 1; y < rows[1]; ++y) rows.push_back(y);
        for (int y : rows) {
            uint8_t* px = frame.row(y) + (c.onePixel ? 4 * (frame.width() / 2) : 0);
            const int pixels = c.onePixel ? 1 : frame.width();
            for (int x = 0; x < pixels; ++x, px += 4)
                for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(255 - px[k]);
        }
        EXPECT_TRUE(showsPixelForPixel(frame));
        EXPECT_EQ(presenter_.lastUpload().first, c.band.first);
        EXPECT_EQ(presenter_.lastUpload().count, c.band.count);
    }

    // Two frames the game drew one after the other: the band is what differs between them.
    const Frame& before = gameFrames().menuLater;
    const Frame& after = gameFrames().menuNextFrame;
    const GlesFrameTexture::Band expected = differingRows(before, after);
    ASSERT_GT(expected.count, 0) << "the menu should move from one frame to the next";
    ASSERT_TRUE(showsPixelForPixel(before));
    EXPECT_TRUE(showsPixelForPixel(after));
    EXPECT_EQ(presenter_.lastUpload().first, expected.first);
    EXPECT_EQ(presenter_.lastUpload().count, expected.count);
}

TEST_F(GlesFramePresenterTest, ASurfaceOfAnotherSizeGetsTheLetterboxOfTheDesktop)
{
    const Frame& frame = gameFrames().menu;
    surface(960, 640);
    ASSERT_TRUE(presenter_.attach(960, 640));
    ASSERT_TRUE(showsPixelForPixel(frame));

    // Drawn at the frame's own size with bars around it; the texture is kept (nothing is
    // sent again), only the viewport moves.
    struct Case {
        int width, height;
        LetterboxMapping::Viewport viewport;
    };
    // clang-format off
    const Case cases[] = {
        {1280, 640, {160, 0, 960, 640}},
        {960, 1280, {0, 320, 960, 640}},
        {960, 645, {0, 2, 960, 640}}, // odd leftovers: the extra row goes to the bottom bar
        {1281, 640, {160, 0, 960, 640}},
        {960, 640, {0, 0, 960, 640}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        surface(c.width, c.height);
        ASSERT_TRUE(presenter_.attach(c.width, c.height));
        EXPECT_TRUE(showsPixelForPixel(frame));
        EXPECT_EQ(presenter_.lastUpload().count, 0);
        const LetterboxMapping::Viewport v = presenter_.lastViewport();
        EXPECT_EQ(v.x, c.viewport.x);
        EXPECT_EQ(v.y, c.viewport.y);
    }
}

TEST_F(GlesFramePresenterTest, AScaledFrameFillsTheLetterboxAndKeepsItsColours)
{
    // Four blocks of one colour each (one of them half transparent): smooth scaling keeps a
    // block's inside exact, so the inside of each block and the bars are checked byte for
    // byte, and the seams between blocks are left out.
    Frame frame(960, 640);
    const uint8_t colours[4][4] = {{200, 30, 40, 255}, {10, 220, 90, 255}, {60, 70, 250, 255}, {50, 100, 25, 128}};
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) std::memcpy(frame.row(y) + x * 4, colours[(y >= 320) * 2 + (x >= 480)], 4);

    const int width = 1280;
    const int height = 1000;
    surface(width, height);
    ASSERT_TRUE(presenter_.attach(width, height));
    presenter_.present(frame);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const LetterboxMapping::Viewport v = presenter_.lastViewport();
    const LetterboxMapping desktop(960, 640, width, height);
    ASSERT_EQ(v.x, desktop.viewport().x);
    ASSERT_EQ(v.y, desktop.viewport().y);
    ASSERT_EQ(v.width, desktop.viewport().width);
    ASSERT_EQ(v.height, desktop.viewport().height);
    ASSERT_EQ(v.height, 853);

    const std::vector<uint8_t> pixels = gl_.readPixels();
    const auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; };
    const uint8_t black[4] = {0, 0, 0, 255};
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = y >= v.y && y < v.y + v.height;
            const uint8_t* want = black;
            uint8_t colour[4];
            if (inside) {
                // The block under the pixel's centre, unless it is within 3 pixels of a seam.
                const double fx = (x + 0.5 - v.x) * 960.0 / v.width;
                const double fy = (y + 0.5 - v.y) * 640.0 / v.height;
                if (std::abs(fx - 480.0) < 3.0 || std::abs(fy - 320.0) < 3.0) continue;
                const uint8_t* c = colours[(fy >= 320.0) * 2 + (fx >= 480.0)];
                for (int k = 0; k < 3; ++k) colour[k] = straight(c[k], c[3]);
                colour[3] = c[3];
                want = colour;
            }
            if (std::memcmp(at(x, y), want, 4) != 0 && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << int(at(x, y)[0]) << "," << int(at(x, y)[1])
                              << "," << int(at(x, y)[2]) << "," << int(at(x, y)[3]);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GlesFramePresenterTest, AfterALostContextTheNextAttachMakesEverythingAnew)
{
    const Frame& first = gameFrames().menu;
    const Frame& second = gameFrames().menuLater;
    surface(960, 640);
    ASSERT_TRUE(presenter_.attach(960, 640));
    ASSERT_TRUE(showsPixelForPixel(first));

    // The app is paused: its context goes with every texture, program and buffer, and the
    // new surface comes back at another size.
    std::string reason;
    ASSERT_TRUE(gl_.loseContext(&reason)) << reason;
    surface(1280, 640);
    ASSERT_TRUE(presenter_.attach(1280, 640));
    EXPECT_TRUE(showsPixelForPixel(first));
    EXPECT_EQ(presenter_.lastUpload().count, 640) << "the new texture gets the whole frame";
    EXPECT_TRUE(showsPixelForPixel(second));
    EXPECT_EQ(presenter_.lastUpload().count, differingRows(first, second).count);

    // Lost again, back at the first size.
    ASSERT_TRUE(gl_.loseContext(&reason)) << reason;
    surface(960, 640);
    ASSERT_TRUE(presenter_.attach(960, 640));
    EXPECT_TRUE(showsPixelForPixel(second));
    EXPECT_EQ(presenter_.lastUpload().count, 640);
}

TEST_F(GlesFramePresenterTest, WithNoCurrentContextItDrawsNothingUntilOneIsThere)
{
    const Frame& frame = gameFrames().menu;
    surface(960, 640);
    testing_support::LogCapture log;
    gl_.releaseCurrent();
    EXPECT_FALSE(presenter_.attach(960, 640));
    EXPECT_FALSE(presenter_.attach(960, 640));
    presenter_.present(frame);
    EXPECT_FALSE(presenter_.isReady());
    EXPECT_EQ(presenter_.lastUpload().count, 0);
    EXPECT_EQ(log.count("gles: no current GL context"), 1) << "said once, not at every attach";

    gl_.makeCurrent();
    ASSERT_TRUE(presenter_.attach(960, 640));
    EXPECT_TRUE(showsPixelForPixel(frame));
}

} // namespace
