// The 960 x 640 design space on windows of other sizes.
#include "support/GameHarness.h"

#include "Utils.h"

#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MappingCase {
    const char* what;
    int width, height;
    float x, y;           // design point or design-relative scale
    float wantX, wantY;   // getWidth(x), getHeight(y), and the point (x, y) in the window
    float scaleX, scaleY; // what makeMultiResolution sets
};

const MappingCase kMappingCases[] = {
    {"design window keeps points", 960, 640, 123.5f, 601.25f, 123.5f, 601.25f, 1.f, 1.f},
    {"design window corner", 960, 640, 960, 640, 960, 640, 1.f, 1.f},
    {"full HD centre", 1920, 1080, 480, 320, 960, 540, 2.f, 1.6875f},
    {"full HD origin", 1920, 1080, 0, 0, 0, 0, 2.f, 1.6875f},
    {"1280 wide: a design-relative scale", 1280, 800, 1.04f, 1.04f, 1.3867f, 1.3f, 1.3333f, 1.25f},
    {"1280 wide: negative offsets", 1280, 720, -40, -64, -53.333f, -72.f, 1.3333f, 1.125f},
};

class DesignMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DesignMapping, PointsAndFittedScales)
{
    const MappingCase& c = GetParam();
    pbtest::GameHarness::Options options;
    options.width = c.width;
    options.height = c.height;
    pbtest::GameHarness game(options);

    EXPECT_NEAR(Utils::getWidth(c.x), c.wantX, 1e-3);
    EXPECT_NEAR(Utils::getHeight(c.y), c.wantY, 1e-3);
    const engine::Vec2 point = Utils::designToWindow({c.x, c.y});
    EXPECT_NEAR(point.x, c.wantX, 1e-3);
    EXPECT_NEAR(point.y, c.wantY, 1e-3);
    EXPECT_EQ(Utils::getWinSize(), engine::Size(c.width, c.height));

    // Fitting replaces any earlier scale, so fitting twice, or a node scaled before, ends
    // the same.
    engine::Sprite* sprite = engine::Sprite::create("MainMenu/girl.png");
    sprite->setScale(3.f, 0.25f);
    Utils::makeMultiResolution(sprite);
    EXPECT_NEAR(sprite->scaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(sprite->scaleY(), c.scaleY, 1e-4);
    Utils::makeMultiResolution(sprite);
    EXPECT_NEAR(sprite->scaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(sprite->scaleY(), c.scaleY, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignMapping, ::testing::ValuesIn(kMappingCases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
});

TEST(DesignMappingSteps, SinglePercentDoubleQuotientSingleProduct)
{
    pbtest::GameHarness::Options options;
    options.width = 1334;
    options.height = 750;
    pbtest::GameHarness game(options);
    // The exact steps: a single-precision percentage, a double quotient, a single product.
    for (float x : {0.1f, 1.04f, 333.3f, 777.7f, 959.9f}) {
        const float percent = x * 100 / 960;
        const float expected = static_cast<float>(static_cast<double>(percent) / 100.0) * 1334.f;
        EXPECT_EQ(Utils::getWidth(x), expected) << x;
        EXPECT_EQ(Utils::designToWindow({x, 0.f}).x, expected) << x; // a point takes the same steps
    }
}

TEST(FullSize, CoversTheWindowWhateverThePicture)
{
    pbtest::GameHarness::Options options;
    options.width = 1280;
    options.height = 800;
    pbtest::GameHarness game(options);
    // A picture far from the window's proportions is stretched on each axis to cover it.
    for (const char* path : {"MainMenu/bg.png", "MainMenu/girl.png", "MainMenu/more-fun.png"}) {
        engine::Sprite* sprite = engine::Sprite::create(path);
        Utils::makeFullSize(sprite);
        const engine::Rect box = sprite->boundingBox();
        EXPECT_NEAR(box.size.width, 1280, 1e-2) << path;
        EXPECT_NEAR(box.size.height, 800, 1e-2) << path;
    }
}

TEST(ZeroSizeBox, KeepsItsScaleAndSaysWhyOnce)
{
    pbtest::GameHarness::Options options;
    options.width = 1920;
    options.height = 1080;
    pbtest::GameHarness game(options);

    struct Case {
        const char* what;
        engine::Size content;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {"no content", {0, 0}, 1.f, 1.f},
        {"no width", {0, 50}, 0.5f, 2.f},
        {"no height", {50, 0}, 2.f, 0.5f},
        {"scaled to nothing", {50, 50}, 0.f, 3.f},
    };
    for (const Case& c : cases) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(c.content);
        node->setScale(c.scaleX, c.scaleY);
        Utils::makeMultiResolution(node);
        EXPECT_EQ(node->scaleX(), c.scaleX) << c.what;
        EXPECT_EQ(node->scaleY(), c.scaleY) << c.what;
        Utils::makeFullSize(node);
        EXPECT_EQ(node->scaleX(), c.scaleX) << c.what;
        EXPECT_EQ(node->scaleY(), c.scaleY) << c.what;
        EXPECT_TRUE(std::isfinite(node->scaleX()) && std::isfinite(node->scaleY())) << c.what;
    }
    // Said once for each of the two helpers, not once per call.
    EXPECT_LE(game.logLinesStartingWith("layout:").size(), 2u);
}

} // namespace
