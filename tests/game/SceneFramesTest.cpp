// Every scene at its busiest moment drawn by the director in bands on several threads: the
// bytes of the scene drawn at once on one, whatever the count.
#include "support/GameHarness.h"
#include "support/SceneMoments.h"

#include "director/Director.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int firstDifferentRow(const engine::Frame& a, const engine::Frame& b)
{
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), static_cast<size_t>(a.width()) * 4) != 0) return y;
    }
    return -1;
}

} // namespace

TEST(SceneFramesTest, EveryThreadCountDrawsTheBytesOfTheSceneDrawnAtOnce)
{
    pbtest::GameHarness::Options options;
    options.width = 1024; // not the design's size: every layer is drawn scaled
    options.height = 700;
    pbtest::GameHarness game(options);
    game.start();
    engine::Director& director = engine::Director::instance();
    int count = 0;
    const pbtest::SceneMoment* moments = pbtest::sceneMoments(&count);
    for (int i = 0; i < count; ++i) {
        const pbtest::SceneMoment& moment = moments[i];
        ASSERT_TRUE(pbtest::playToMoment(game, moment)) << moment.scene;
        ASSERT_FALSE(director.isTransitioning()) << moment.scene;
        engine::Frame expected(options.width, options.height);
        engine::Rasterizer raster(expected);
        raster.clear({0, 0, 0, 255});
        director.runningScene()->visit(raster, engine::Affine::identity(), 1.f);
        for (int threads : {1, 2, 3, 4, 7}) {
            director.setRenderThreads(threads);
            director.render();
            EXPECT_EQ(firstDifferentRow(director.frame(), expected), -1)
                << moment.scene << ", " << threads << " threads";
        }
    }
}

TEST(SceneFramesTest, AFadeAtFullBlackHidesTheWholeScene)
{
    pbtest::GameHarness game;
    game.start();
    engine::Director& director = engine::Director::instance();
    int count = 0;
    const pbtest::SceneMoment* moments = pbtest::sceneMoments(&count);
    ASSERT_TRUE(pbtest::playToMoment(game, moments[0]));
    // Half way through a fade of 1 s the black is opaque.
    director.replaceScene(moments[1].make(), 1.f);
    game.advance(0.5);
    director.render();
    EXPECT_GT(director.lastFrameCommands(), 2u);
    EXPECT_EQ(director.lastFrameHidden(), director.lastFrameCommands() - 1);
    for (int y = 0; y < director.frame().height(); y += 97) {
        for (int x = 0; x < director.frame().width(); x += 89) {
            const engine::Color4B p = director.frame().pixel(x, y);
            ASSERT_EQ(p.r + p.g + p.b, 0) << x << ", " << y;
        }
    }
}
