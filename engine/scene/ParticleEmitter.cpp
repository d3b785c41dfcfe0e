#include "scene/ParticleEmitter.h"

#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "scene/ParticlePresets.h"
#include "scene/Stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kBuiltInSide = 32;

float clamp01(float v) { return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f; }

// A soft round dot: white, opaque at the centre and fading smoothly to nothing at the rim.
Frame softDot()
{
    Frame f(kBuiltInSide, kBuiltInSide);
    const float half = kBuiltInSide * 0.5f;
    for (int y = 0; y < kBuiltInSide; ++y) {
        uint8_t* p = f.row(y);
        for (int x = 0; x < kBuiltInSide; ++x, p += 4) {
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            const float t = clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            const float a = t * t * (3.f - 2.f * t);
            const uint8_t v = static_cast<uint8_t>(a * 255.f + 0.5f);
            p[0] = p[1] = p[2] = p[3] = v; // premultiplied white
        }
    }
    return f;
}

Color4F plus(Color4F a, Color4F b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

} // namespace

ParticleEmitter* ParticleEmitter::create(const ParticleConfig& config)
{
    auto* e = new ParticleEmitter();
    e->config_ = config;
    e->setPosition(config.position);
    e->particles_.reserve(std::min(config.totalParticles, 4096u));
    e->autorelease();
    return e;
}

ParticleEmitter* ParticleEmitter::createExplosion() { return create(explosionPreset(Stage::instance().winSize())); }

ParticleEmitter* ParticleEmitter::createSmoke() { return create(smokePreset(Stage::instance().winSize())); }

ParticleEmitter* ParticleEmitter::createSnow() { return create(snowPreset(Stage::instance().winSize())); }

namespace {
uint32_t& defaultSeedValue()
{
    static uint32_t seed = 0x5eed1u;
    return seed;
}
} // namespace

void ParticleEmitter::setDefaultSeed(uint32_t seed) { defaultSeedValue() = seed; }
uint32_t ParticleEmitter::defaultSeed() { return defaultSeedValue(); }

ParticleEmitter::ParticleEmitter()
{
    setName("ParticleEmitter");
    random_.seed(defaultSeedValue());
}

ParticleEmitter::~ParticleEmitter()
{
    if (texture_) texture_->release();
    if (builtInTexture_) builtInTexture_->release();
}

void ParticleEmitter::setTotalParticles(unsigned n)
{
    config_.totalParticles = n;
    if (particles_.size() > n) particles_.resize(n);
}

void ParticleEmitter::setTexture(Texture* texture) { assignRetained(texture_, texture); }

Texture* ParticleEmitter::texture() const
{
    if (texture_) return texture_;
    if (!builtInTexture_) {
        // Each emitter owns its copy (4 KB), so no texture outlives every emitter.
        builtInTexture_ = Texture::createWithFrame(softDot(), "");
        builtInTexture_->retain();
    }
    return builtInTexture_;
}

std::string ParticleEmitter::texturePath() const { return texture_ ? texture_->path() : std::string(); }

void ParticleEmitter::stop() { active_ = false; }

void ParticleEmitter::reset()
{
    particles_.clear();
    active_ = true;
    elapsed_ = 0.0;
    emitted_ = 0.0;
}

void ParticleEmitter::onEnter()
{
    Node::onEnter();
    schedule("ParticleEmitter.update", [this](float dt) { update(dt); });
}

float ParticleEmitter::emissionRate() const
{
    if (config_.emissionRate > 0.f) return config_.emissionRate;
    const float total = static_cast<float>(config_.totalParticles);
    if (config_.duration > 0.f) return total / config_.duration;
    return config_.life > 0.f ? total / config_.life : total;
}

float ParticleEmitter::spread(float value, float variance)
{
    // Our own mapping of the generator's words: the same on every standard library.
    const double unit = static_cast<double>(random_()) / 4294967295.0;
    return value + variance * static_cast<float>(unit * 2.0 - 1.0);
}

void ParticleEmitter::emitOne()
{
    const ParticleConfig& c = config_;
    const float life = spread(c.life, c.lifeVariance);
    Particle p;
    // One draw per statement: C++ leaves the order of the arguments of one call open, and
    // compilers differ (x86-64's GCC takes the last first, arm64's the first). The offset's
    // y is drawn before its x, as the game's pictures were first made.
    const float offsetY = spread(0.f, c.positionVariance.y);
    const float offsetX = spread(0.f, c.positionVariance.x);
    p.position = Vec2(offsetX, offsetY);
    const float angle = spread(c.angle, c.angleVariance) * static_cast<float>(M_PI / 180.0);
    const float speed = spread(c.speed, c.speedVariance);
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    const float startSize = std::max(0.f, spread(c.startSize, c.startSizeVariance));
    const float endSize =
        c.endSize == ParticleConfig::kSameAsStart ? startSize : std::max(0.f, spread(c.endSize, c.endSizeVariance));
    // A braced list is evaluated left to right on every compiler, so each colour's four draws
    // keep their order (r, g, b, a) without locals.
    const Color4F start{
        spread(c.startColour.r, c.startColourVariance.r), spread(c.startColour.g, c.startColourVariance.g),
        spread(c.startColour.b, c.startColourVariance.b), spread(c.startColour.a, c.startColourVariance.a)};
    const Color4F end{spread(c.endColour.r, c.endColourVariance.r), spread(c.endColour.g, c.endColourVariance.g),
                      spread(c.endColour.b, c.endColourVariance.b), spread(c.endColour.a, c.endColourVariance.a)};
    const float startSpin = spread(c.startSpin, c.startSpinVariance);
    const float endSpin = spread(c.endSpin, c.endSpinVariance);
    p.radialAcceleration = spread(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = spread(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    // Every value above is drawn even for a particle that is never born, so the sequence of
    // random numbers does not depend on which lives came out short.
    if (!(life > 0.f)) return;
    p.timeToLive = life;
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;
    p.colour = start;
    p.colourDelta = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                     (end.a - start.a) / life};
    p.rotation = startSpin;
    p.rotationDelta = (endSpin - startSpin) / life;
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt)
{
    if (!(dt > 0.f)) return;

    // Move the living, dropping those whose life has run out (order kept for drawing).
    const Vec2 gravity = config_.gravity;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) continue;
        Vec2 radial;
        const float distance = p.position.length();
        if (distance > 0.f) radial = p.position * (1.f / distance);
        const Vec2 tangential(-radial.y * p.tangentialAcceleration, radial.x * p.tangentialAcceleration);
        const Vec2 acceleration = radial * p.radialAcceleration + tangential + gravity;
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
        p.colour =
            plus(p.colour, {p.colourDelta.r * dt, p.colourDelta.g * dt, p.colourDelta.b * dt, p.colourDelta.a * dt});
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (!active_) return;
    elapsed_ += dt;
    const double total = config_.totalParticles;
    double due;
    if (config_.duration == 0.f) {
        due = total; // a burst with no length: the whole pool at once
    } else {
        const double until = config_.duration > 0.f ? std::min(elapsed_, double(config_.duration)) : elapsed_;
        due = static_cast<double>(emissionRate()) * until + 1e-6;
    }
    // At most one pool's worth per step, however long the step.
    if (due - emitted_ > total) emitted_ = std::floor(due - total);
    while (emitted_ + 1.0 <= due) {
        emitted_ += 1.0;
        if (particles_.size() < config_.totalParticles) emitOne(); // a full pool skips the birth
    }
    if (config_.duration >= 0.f && elapsed_ >= config_.duration) active_ = false;
}

void ParticleEmitter::draw(Rasterizer& raster, const Affine& toWindow, float opacity)
{
    if (particles_.empty() || opacity <= 0.f) return;
    Texture* tex = texture();
    QuadDraw q;
    q.texture = tex;
    q.source = Rect(0.f, 0.f, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    q.blend = config_.blend;
    for (const Particle& p : particles_) {
        if (p.size <= 0.f) continue;
        const float half = p.size * 0.5f;
        q.local = Rect(-half, -half, p.size, p.size);
        Affine local = Affine::translation(p.position.x, p.position.y);
        if (p.rotation != 0.f) local = local * Affine::rotation(p.rotation);
        q.toWindow = toWindow * local;
        // Colours are clamped here, when drawn; alpha before the node's opacity scales it.
        q.modulate = {clamp01(p.colour.r), clamp01(p.colour.g), clamp01(p.colour.b), clamp01(p.colour.a) * opacity};
        raster.drawQuad(q);
    }
}

} // namespace engine
