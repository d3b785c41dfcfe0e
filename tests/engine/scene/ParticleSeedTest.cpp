// --seed makes the particles of a run repeatable: every emitter created after it starts from
// that seed.
#include "base/AutoreleasePool.h"
#include "scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> particleXs(uint32_t seed)
{
    // The seed must be set before the emitter is created, since a new emitter starts from the
    // default of that moment.
    engine::ParticleEmitter::setDefaultSeed(seed);
    engine::ParticleEmitter* e = engine::ParticleEmitter::createSnow();
    e->retain();
    for (int i = 0; i < 60; ++i) e->update(1.f / 60.f);
    std::vector<float> xs;
    for (const auto& p : e->particles()) xs.push_back(p.position.x);
    e->release();
    return xs;
}

TEST(ParticleSeed, TheSameSeedGivesTheSameParticles)
{
    // The default seed is shared by the whole process, so it is put back before any check can end
    // the test.
    const uint32_t before = engine::ParticleEmitter::defaultSeed();
    const std::vector<float> a = particleXs(7);
    const std::vector<float> b = particleXs(7);
    const std::vector<float> c = particleXs(8);
    engine::ParticleEmitter::setDefaultSeed(before);
    engine::AutoreleasePool::instance().drain();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
