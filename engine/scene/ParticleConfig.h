// Everything an emitter is configured with; the presets fill one and call sites change what
// differs. Every "...Variance" widens its value by a uniform random amount in [-v, +v].
#pragma once

#include "base/Color.h"
#include "base/Vec2.h"
#include "render/BlendMode.h"

namespace engine {

struct ParticleConfig {
    // Emission runs this long (seconds); kForever keeps it going until stopped.
    static constexpr float kForever = -1.f;
    // An end size of kSameAsStart keeps each particle at its start size.
    static constexpr float kSameAsStart = -1.f;

    unsigned totalParticles = 100; // the pool: never more alive at once
    float duration = kForever;
    // Particles per second; 0 means the pool's worth over the duration (one burst), or over
    // one life for an endless emitter.
    float emissionRate = 0.f;

    float life = 1.f, lifeVariance = 0.f;            // seconds; a life of 0 or less is never born
    float startSize = 10.f, startSizeVariance = 0.f; // points, at least 0
    float endSize = kSameAsStart, endSizeVariance = 0.f;
    float speed = 0.f, speedVariance = 0.f;  // points per second
    float angle = 90.f, angleVariance = 0.f; // degrees, counter-clockwise from +x
    Vec2 gravity;                            // points per second squared
    // Along the line from the emitter's origin to the particle, and across it.
    float radialAcceleration = 0.f, radialAccelerationVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelerationVariance = 0.f;
    float startSpin = 0.f, startSpinVariance = 0.f; // degrees, clockwise
    float endSpin = 0.f, endSpinVariance = 0.f;
    // Particles start at the emitter's origin widened per axis by this.
    Vec2 positionVariance;
    // Floats as the game passes them, unclamped; clamped to 0..1 only when drawn.
    Color4F startColour{1.f, 1.f, 1.f, 1.f}, startColourVariance;
    Color4F endColour{1.f, 1.f, 1.f, 0.f}, endColourVariance;
    BlendMode blend = BlendMode::Additive;
    // Where a preset puts the emitter (node position in its parent).
    Vec2 position;
};

} // namespace engine
