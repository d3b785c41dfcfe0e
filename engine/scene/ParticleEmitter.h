// A particle emitter node: a pool of particles born at a rate around the node's origin,
// moved by speed, gravity, radial and tangential acceleration, growing, turning and changing
// colour over their lives. Particles live in the emitter's own space, so they move with the
// node and take its transform and opacity. Time comes only through update(dt) (scheduled
// every frame while on stage); randomness only from the emitter's own seeded generator.
#pragma once

#include "scene/Node.h"
#include "scene/ParticleConfig.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Texture;

class ParticleEmitter : public Node {
public:
    // Autoreleased; placed at config.position. Emitting at once (until stop).
    static ParticleEmitter* create(const ParticleConfig& config);
    // The presets for the director's window size.
    static ParticleEmitter* createExplosion();
    static ParticleEmitter* createSmoke();
    static ParticleEmitter* createSnow();

    const ParticleConfig& config() const { return config_; }
    // Call sites change what differs from the preset.
    ParticleConfig& config() { return config_; }

    void setTotalParticles(unsigned n);
    unsigned totalParticles() const { return config_.totalParticles; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setLife(float seconds) { config_.life = seconds; }
    void setLifeVariance(float seconds) { config_.lifeVariance = seconds; }
    void setStartSize(float points) { config_.startSize = points; }
    void setStartSizeVariance(float points) { config_.startSizeVariance = points; }
    void setEndSize(float points) { config_.endSize = points; }
    void setEndSizeVariance(float points) { config_.endSizeVariance = points; }
    void setSpeed(float v) { config_.speed = v; }
    void setSpeedVariance(float v) { config_.speedVariance = v; }
    void setAngle(float degrees) { config_.angle = degrees; }
    void setAngleVariance(float degrees) { config_.angleVariance = degrees; }
    void setGravity(Vec2 g) { config_.gravity = g; }
    void setRadialAcceleration(float a) { config_.radialAcceleration = a; }
    void setRadialAccelerationVariance(float a) { config_.radialAccelerationVariance = a; }
    void setTangentialAcceleration(float a) { config_.tangentialAcceleration = a; }
    void setTangentialAccelerationVariance(float a) { config_.tangentialAccelerationVariance = a; }
    void setStartSpin(float degrees) { config_.startSpin = degrees; }
    void setStartSpinVariance(float degrees) { config_.startSpinVariance = degrees; }
    void setEndSpin(float degrees) { config_.endSpin = degrees; }
    void setEndSpinVariance(float degrees) { config_.endSpinVariance = degrees; }
    void setPositionVariance(Vec2 v) { config_.positionVariance = v; }
    void setStartColour(Color4F c) { config_.startColour = c; }
    void setStartColourVariance(Color4F c) { config_.startColourVariance = c; }
    void setEndColour(Color4F c) { config_.endColour = c; }
    void setEndColourVariance(Color4F c) { config_.endColourVariance = c; }
    void setBlendMode(BlendMode b) { config_.blend = b; }
    // Retained; null returns to the built-in soft round particle.
    void setTexture(Texture* texture);
    // The picture the particles show (the built-in one when none was set).
    Texture* texture() const;
    std::string texturePath() const override;

    // Stops emitting; living particles finish their lives.
    void stop();
    // Restarts: drops every living particle and emits again from the start, so a stopped
    // one-shot emitter fires its burst again.
    void reset();
    bool isActive() const { return active_; }
    // True once emission has ended and no particle is left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

    // The generator's seed; the same seed and steps give the same particles.
    void setSeed(uint32_t seed) { random_.seed(seed); }
    // The seed every emitter created from now on starts with (a runner's --seed); 0x5eed1
    // until set.
    static void setDefaultSeed(uint32_t seed);
    static uint32_t defaultSeed();

    // Advances emission and every particle by dt seconds.
    virtual void update(float dt);
    void onEnter() override;
    void draw(Rasterizer& raster, const Affine& toWindow, float opacity) override;

    struct Particle {
        Vec2 position; // in the emitter's space, relative to its origin
        Vec2 velocity;
        Color4F colour, colourDelta; // unclamped; per second
        float size, sizeDelta;
        float rotation, rotationDelta; // degrees, clockwise
        float radialAcceleration, tangentialAcceleration;
        float timeToLive;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    ParticleEmitter();
    ~ParticleEmitter() override;

private:
    float emissionRate() const;
    float spread(float value, float variance); // value + variance * [-1, 1]
    void emitOne();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    Texture* texture_ = nullptr;
    mutable Texture* builtInTexture_ = nullptr;
    std::mt19937 random_{0x5eed1u};
    bool active_ = true;
    double elapsed_ = 0.0; // since the emission started
    double emitted_ = 0.0; // particles due so far, born or skipped for a full pool
};

} // namespace engine
