/*
 * Fills particle configurations for three effects, each starting from a default ParticleConfig and
 * overwriting only the fields its effect needs. The window size affects only position and, for
 * snow, the horizontal spread, so speeds, sizes and lifetimes are the same at any resolution. The
 * functions share no state and return by value.
 */
#include "scene/ParticlePresets.h"

namespace engine {

ParticleConfig explosionPreset(Size window)
{
    ParticleConfig c;
    c.totalParticles = 700;
    c.duration = 0.1f;
    c.emissionRate = 0.f; // the whole pool within the duration
    c.life = 5.f;
    c.lifeVariance = 2.f;
    c.startSize = 15.f;
    c.startSizeVariance = 10.f;
    c.endSize = ParticleConfig::kSameAsStart;
    c.speed = 70.f;
    c.speedVariance = 40.f;
    c.angle = 90.f;
    // 90 plus or minus 360 spans -270 to 450, two full turns, so no direction is favoured.
    c.angleVariance = 360.f;
    c.gravity = Vec2(0.f, 0.f);
    c.startColour = {0.7f, 0.1f, 0.2f, 1.f};
    c.startColourVariance = {0.5f, 0.5f, 0.5f, 0.f};
    c.endColour = {0.5f, 0.5f, 0.5f, 0.f};
    c.endColourVariance = {0.5f, 0.5f, 0.5f, 0.f};
    c.blend = BlendMode::Normal;
    c.position = Vec2(window.width * 0.5f, window.height * 0.5f);
    return c;
}

ParticleConfig smokePreset(Size window)
{
    ParticleConfig c;
    c.totalParticles = 200;
    c.duration = ParticleConfig::kForever;
    // 200 particles over a mean life of 4 s come to about 50 births a second.
    c.emissionRate = 0.f; // one pool per life
    c.life = 4.f;
    c.lifeVariance = 1.f;
    c.startSize = 60.f;
    c.startSizeVariance = 10.f;
    c.endSize = ParticleConfig::kSameAsStart;
    c.speed = 25.f;
    c.speedVariance = 10.f;
    c.angle = 90.f;
    c.angleVariance = 5.f;
    c.positionVariance = Vec2(20.f, 0.f);
    c.startColour = {0.8f, 0.8f, 0.8f, 1.f};
    c.startColourVariance = {0.02f, 0.02f, 0.02f, 0.f};
    c.endColour = {0.f, 0.f, 0.f, 1.f};
    c.blend = BlendMode::Normal;
    c.position = Vec2(window.width * 0.5f, 0.f);
    return c;
}

ParticleConfig snowPreset(Size window)
{
    ParticleConfig c;
    c.totalParticles = 700;
    c.duration = ParticleConfig::kForever;
    // Lives last 30 to 60 s, so about 600 flakes at most are alive together, fewer than the pool
    // of 700.
    c.emissionRate = 10.f;
    c.life = 45.f;
    c.lifeVariance = 15.f;
    c.startSize = 10.f;
    c.startSizeVariance = 5.f;
    c.endSize = ParticleConfig::kSameAsStart;
    c.speed = 5.f;
    c.speedVariance = 1.f;
    c.angle = -90.f;
    c.angleVariance = 5.f;
    c.gravity = Vec2(0.f, -1.f);
    c.radialAccelerationVariance = 1.f;
    c.tangentialAccelerationVariance = 1.f;
    // Half the width to either side of the centred position covers the whole top edge.
    c.positionVariance = Vec2(window.width * 0.5f, 0.f);
    c.startColour = {0.9f, 0.9f, 0.9f, 1.f};
    c.startColourVariance = {0.f, 0.f, 0.1f, 0.f};
    c.endColour = {1.f, 1.f, 1.f, 0.f};
    c.blend = BlendMode::Normal;
    c.position = Vec2(window.width * 0.5f, window.height + 10.f);
    return c;
}

} // namespace engine
