#include "scene/ParticleEmitter.h"
#include "base/AutoreleasePool.h"
#include "director/Director.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "scene/ParticlePresets.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60.f;
const Size kWindow(960.f, 640.f);

// Runs whole frames of 1/60 s for the given seconds.
void run(ParticleEmitter* e, float seconds)
{
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) e->update(kStep);
}

// The celebration burst as the game sets it up on a 960 x 640 window.
ParticleConfig celebration()
{
    ParticleConfig c = explosionPreset(kWindow);
    c.totalParticles = 500;
    c.radialAcceleration = -460.f;
    c.radialAccelerationVariance = 740.f;
    c.speed = 250.f;
    c.speedVariance = 445.f;
    c.tangentialAcceleration = -460.f;
    c.life = 0.5f;
    c.lifeVariance = 0.5f;
    c.startSize = 70.f;
    c.startSizeVariance = 30.f;
    c.endSize = 50.f;
    c.endSizeVariance = 30.f;
    c.startColour = {105.f, 0.f, 255.f, 0.5f};
    c.startColourVariance = {100.f, 105.f, 0.f, 1.f};
    c.endColourVariance = {105.f, 0.f, 255.f, 0.5f};
    c.blend = BlendMode::Additive;
    return c;
}

class ParticleEmitterTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

} // namespace

TEST_F(ParticleEmitterTest, ExplosionPresetIsAOneShotBurstFromTheWindowCentre)
{
    const ParticleConfig c = explosionPreset(kWindow);
    EXPECT_FLOAT_EQ(c.duration, 0.1f);
    EXPECT_EQ(c.position, Vec2(480.f, 320.f));
    EXPECT_FLOAT_EQ(c.angle, 90.f);
    EXPECT_FLOAT_EQ(c.angleVariance, 360.f);
    EXPECT_EQ(c.gravity, Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(c.endColour.r, 0.5f);
    EXPECT_FLOAT_EQ(c.endColour.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColour.b, 0.5f);
    EXPECT_FLOAT_EQ(c.endColour.a, 0.f);

    // The whole pool is born within the 0.1 s, then emission ends and the burst dies out.
    ParticleEmitter* e = ParticleEmitter::create(c);
    e->setTotalParticles(500);
    EXPECT_EQ(e->position(), Vec2(480.f, 320.f));
    run(e, 0.1f);
    EXPECT_EQ(e->particleCount(), 500u);
    EXPECT_FALSE(e->isActive());
    run(e, 0.5f);
    EXPECT_EQ(e->particleCount(), 500u); // lives of 5 +- 2 s
    run(e, 7.f);
    EXPECT_TRUE(e->isFinished());
}

TEST_F(ParticleEmitterTest, EmissionFollowsRateDurationAndPool)
{
    // The steam: 9 particles, 3 per second, lives of 4 s, emitting for 4 s.
    ParticleConfig steam = smokePreset(kWindow);
    steam.totalParticles = 9;
    steam.emissionRate = 3.f;
    steam.life = 4.f;
    steam.lifeVariance = 0.f;
    steam.duration = 4.f;
    const struct {
        float at; // seconds since the start
        std::size_t alive;
        bool active;
    } timeline[] = {{0.5f, 1, true},
                    {1.f, 3, true},
                    {2.f, 6, true},
                    {3.f, 9, true},
                    // the pool is full: the births due at 3.33 and 3.67 s are skipped
                    {3.9f, 9, true},
                    // emission has ended at 4 s; each particle dies 4 s after its birth
                    {4.5f, 8, false},
                    {6.5f, 2, false},
                    {7.5f, 0, false}};
    ParticleEmitter* e = ParticleEmitter::create(steam);
    float now = 0.f;
    for (const auto& t : timeline) {
        run(e, t.at - now);
        now = t.at;
        EXPECT_EQ(e->particleCount(), t.alive) << "at " << t.at << " s";
        EXPECT_EQ(e->isActive(), t.active) << "at " << t.at << " s";
    }
}

TEST_F(ParticleEmitterTest, StopEndsEmissionAndResetFiresAgainFromTheStart)
{
    ParticleEmitter* e = ParticleEmitter::create(celebration());
    e->stop(); // as the scenes do right after creating it
    run(e, 1.f);
    EXPECT_EQ(e->particleCount(), 0u) << "nothing shows until the scene resets it";

    for (int burst = 0; burst < 3; ++burst) {
        e->reset();
        run(e, 0.1f);
        const std::size_t born = e->particleCount();
        EXPECT_GT(born, 100u) << "burst " << burst;
        EXPECT_LE(born, 500u);
        for (const auto& p : e->particles()) {
            // Born at the emitter's origin (no position variance) and moving outwards.
            EXPECT_LT(p.position.length(), 100.f);
        }
        run(e, 1.1f); // lives of at most 1 s
        EXPECT_TRUE(e->isFinished()) << "burst " << burst;
    }

    // A reset while particles are alive starts again from an empty pool.
    e->reset();
    run(e, 0.05f);
    const std::size_t half = e->particleCount();
    e->reset();
    EXPECT_EQ(e->particleCount(), 0u);
    run(e, 0.05f);
    EXPECT_NEAR(static_cast<double>(e->particleCount()), static_cast<double>(half), 40.0);
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameParticles)
{
    const auto positions = [](uint32_t seed) {
        ParticleEmitter* e = ParticleEmitter::create(celebration());
        e->setSeed(seed);
        run(e, 0.2f);
        std::vector<float> out;
        for (const auto& p : e->particles()) {
            out.push_back(p.position.x);
            out.push_back(p.position.y);
        }
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleEmitterTest, ASeededEmitterPlacesItsParticlesWhereItAlwaysHas)
{
    // Start offsets of the first particles of seed 7, born at once and not yet moved. Each
    // particle draws its life, then its offset's y, then its x: drawing x first (as arm64's
    // compiler would for two draws in one call) moves every bubble of the menu.
    ParticleConfig c;
    c.totalParticles = 4;
    c.duration = 0.f;
    c.life = 1.f;
    c.positionVariance = Vec2(100.f, 50.f);
    ParticleEmitter* e = ParticleEmitter::create(c);
    e->setSeed(7);
    e->update(kStep);
    ASSERT_EQ(e->particleCount(), 4u);
    const Vec2 expected[] = {{55.983757f, -27.2660904f},
                             {35.8459969f, 2.77647924f},
                             {-95.0201569f, -23.7416229f},
                             {33.8026505f, -14.2524767f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(e->particles()[i].position.x, expected[i].x) << "particle " << i;
        EXPECT_EQ(e->particles()[i].position.y, expected[i].y) << "particle " << i;
    }
}

TEST_F(ParticleEmitterTest, ParticlesWithoutLifeAreNeverBorn)
{
    // The hand-wash burst: life 0 with variance 1.34, so about half the draws have no life.
    ParticleConfig c = explosionPreset(kWindow);
    c.totalParticles = 500;
    c.duration = 0.2f;
    c.life = 0.f;
    c.lifeVariance = 1.34f;
    ParticleEmitter* e = ParticleEmitter::create(c);
    run(e, 0.2f);
    EXPECT_GT(e->particleCount(), 150u);
    EXPECT_LT(e->particleCount(), 350u);
    for (const auto& p : e->particles()) EXPECT_GT(p.timeToLive, 0.f);
}

TEST_F(ParticleEmitterTest, MotionFollowsSpeedGravityAndAccelerations)
{
    // One particle, no variance, followed for 0.5 s.
    const struct {
        const char* name;
        float speed, angle;
        Vec2 gravity, start;
        float radial, tangential;
        Vec2 expected; // where it is after 0.5 s, within 3 %
    } cases[] = {
        {"speed along the angle", 100.f, 90.f, {}, {}, 0.f, 0.f, {0.f, 50.f}},
        {"gravity", 0.f, 0.f, {0.f, -400.f}, {}, 0.f, 0.f, {0.f, -50.f}},
        {"radial pushes away from the origin", 0.f, 0.f, {}, {10.f, 0.f}, 80.f, 0.f, {20.f, 0.f}},
        {"radial pulls in", 0.f, 0.f, {}, {30.f, 0.f}, -80.f, 0.f, {20.f, 0.f}},
        {"tangential turns counter-clockwise", 0.f, 0.f, {}, {30.f, 0.f}, 0.f, 80.f, {29.4f, 10.f}},
    };
    for (const auto& c : cases) {
        ParticleConfig cfg;
        cfg.totalParticles = 1;
        cfg.duration = 0.f; // the whole pool at once
        cfg.life = 10.f;
        cfg.speed = c.speed;
        cfg.angle = c.angle;
        cfg.gravity = c.gravity;
        cfg.radialAcceleration = c.radial;
        cfg.tangentialAcceleration = c.tangential;
        cfg.positionVariance = c.start; // a variance of v puts it within +-v ...
        ParticleEmitter* e = ParticleEmitter::create(cfg);
        e->update(kStep);
        ASSERT_EQ(e->particleCount(), 1u) << c.name;
        // ... so place it exactly for the test.
        const_cast<ParticleEmitter::Particle&>(e->particles()[0]).position = c.start;
        run(e, 0.5f);
        const Vec2 p = e->particles()[0].position;
        const float tolerance = 0.03f * std::max(1.f, c.expected.length()) + 0.5f;
        EXPECT_NEAR(p.x, c.expected.x, tolerance) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, tolerance) << c.name;
    }
}

TEST_F(ParticleEmitterTest, ColoursAreClampedOnlyWhenDrawn)
{
    // The bubbles' colour (225, 225, 225, 0.7): kept as given, drawn as white at 0.7.
    ParticleConfig c;
    c.totalParticles = 1;
    c.duration = 0.f;
    c.life = 10.f;
    c.startSize = 32.f;
    c.startColour = c.endColour = {225.f, 225.f, 225.f, 0.7f};
    c.blend = BlendMode::Normal;
    c.position = Vec2(16.f, 16.f);
    ParticleEmitter* e = ParticleEmitter::create(c);
    e->update(kStep);
    ASSERT_EQ(e->particleCount(), 1u);
    EXPECT_FLOAT_EQ(e->particles()[0].colour.r, 225.f);

    // The built-in picture: a soft round dot, opaque in the middle, clear in the corners.
    const Texture* dot = e->texture();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 32);
    EXPECT_GE(dot->pixels().pixel(16, 16).a, 250);
    EXPECT_EQ(dot->pixels().pixel(0, 0).a, 0);

    Frame frame(32, 32);
    frame.clear({0, 0, 0, 255});
    Rasterizer raster(frame);
    e->visit(raster, Affine::identity(), 1.f);
    const Color4B centre = frame.pixel(16, 16);
    EXPECT_NEAR(centre.r, 0.7 * 255, 4);
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(frame.pixel(0, 0), (Color4B{0, 0, 0, 255}));
}

TEST_F(ParticleEmitterTest, OnStageItAdvancesWithTheFrames)
{
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    ParticleEmitter* e = ParticleEmitter::create(celebration());
    scene->addChild(e, 10);
    for (int i = 0; i < 6; ++i) director.drawFrame(kStep);
    EXPECT_GT(e->particleCount(), 100u);
    // The burst shows on screen: additive light around the window centre.
    const Color4B centre = director.frame().pixel(480, 320);
    EXPECT_GT(centre.r + centre.g + centre.b, 0);
    director.reset();
}
