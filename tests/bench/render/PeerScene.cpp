/*
 * Builds a moving 2D scene in memory and draws it through a Rasterizer as a series of textured
 * quads. The constructor paints the textures and fills the sprite and particle pools from one
 * random generator; after that their sizes stay fixed. step() is what advances time, positions and
 * ages, while draw() only reads that state, so a caller steps first and then draws. Speeds and
 * sprite sizes are given for a 640 px high window and multiplied by scale_.
 */
#include "PeerScene.h"

#include "base/AutoreleasePool.h"
#include "render/Frame.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace bench {

namespace {

// A window 1280 px high gets scale_ 2, so a 128 px badge covers 256 px before its pulse and
// everything moves twice as many pixels a second.
constexpr float kDesignHeight = 640.f;

// Stores premultiplied alpha: the colour is multiplied by a before it is rounded to a byte. White
// at a = 0.5 becomes 128 in all four channels.
void setPixel(Frame& f, int x, int y, float r, float g, float b, float a)
{
    uint8_t* p = f.row(y) + x * 4;
    const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    p[0] = byte(r * a);
    p[1] = byte(g * a);
    p[2] = byte(b * a);
    p[3] = byte(a);
}

// The added reference keeps the texture alive when the constructor drains the autorelease pool;
// the destructor gives it back.
Texture* retained(Frame pixels)
{
    Texture* t = Texture::createWithFrame(std::move(pixels), "");
    t->retain();
    return t;
}

// 0: an opaque sky gradient; 1: translucent hills; 2: translucent clouds with holes. Made at
// the window's size, as a game ships its backgrounds for the screen it runs on.
Texture* background(int which, int w, int h)
{
    Frame f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = x / float(w), v = y / float(h);
            if (which == 0) {
                setPixel(f, x, y, 0.3f + 0.4f * v, 0.5f + 0.3f * u, 0.9f - 0.3f * v, 1.f);
            } else if (which == 1) {
                // The two waves keep the ridge between 0.45 and 0.75 of the height. Rows past it
                // get alpha 0.85, the others a faint veil that grows with v.
                const float ridge = 0.6f + 0.1f * std::sin(u * 12.f) + 0.05f * std::sin(u * 31.f);
                const float a = v > ridge ? 0.85f : 0.25f * v;
                setPixel(f, x, y, 0.2f, 0.6f + 0.2f * u, 0.25f, a);
            } else {
                // c stays within 0 and 1, so alpha runs from 0, the holes, to 0.6.
                const float c = 0.5f + 0.5f * std::sin(u * 20.f + std::sin(v * 9.f) * 2.f) * std::cos(v * 14.f);
                setPixel(f, x, y, 1.f, 1.f, 1.f, c * 0.6f);
            }
        }
    }
    return retained(std::move(f));
}

// Four 128 x 128 pictures in a 256 x 256 atlas: round badges with soft rims.
Texture* atlas()
{
    Frame f(256, 256);
    const float colours[4][3] = {{0.9f, 0.3f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.2f, 0.4f, 0.9f}, {0.9f, 0.8f, 0.2f}};
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Cells count along the rows: pixel (200, 40) is in cell 1, pixel (40, 200) in cell 2.
            // drawSprites() undoes this with % 2 and / 2, so both must change together.
            const int cell = (y / 128) * 2 + x / 128;
            const float dx = (x % 128) - 63.5f, dy = (y % 128) - 63.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opaque up to radius 61 and clear from 62, which gives a rim one pixel wide and
            // leaves the cell's border pixels empty between neighbouring pictures.
            const float a = std::clamp(62.f - r, 0.f, 1.f);
            const float stripe = ((x / 16 + y / 16) % 2) ? 1.f : 0.7f;
            setPixel(f, x, y, colours[cell][0] * stripe, colours[cell][1] * stripe, colours[cell][2] * stripe, a);
        }
    }
    return retained(std::move(f));
}

// A soft white dot of 32 x 32 px.
Texture* dot()
{
    Frame f(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = x - 15.5f, dy = y - 15.5f;
            const float r = std::sqrt(dx * dx + dy * dy) / 16.f;
            // Squaring the falloff gathers the light in the middle: halfway out, alpha is 0.25
            // instead of 0.5.
            const float a = std::clamp(1.f - r, 0.f, 1.f);
            setPixel(f, x, y, 1.f, 1.f, 1.f, a * a);
        }
    }
    return retained(std::move(f));
}

} // namespace

PeerScene::PeerScene(int width, int height)
    : width_(width), height_(height), scale_(static_cast<float>(height) / kDesignHeight)
{
    for (int i = 0; i < 3; ++i) backgrounds_[i] = background(i, width, height);
    atlas_ = atlas();
    dot_ = dot();
    AutoreleasePool::instance().drain();

    // Sprites and particles share rng_, so adding, removing or reordering a draw changes every
    // value drawn after it.
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < kSprites; ++i) {
        Sprite s;
        s.position = {unit(rng_) * width_, unit(rng_) * height_};
        const float angle = unit(rng_) * 6.2831853f;
        const float speed = (60.f + 120.f * unit(rng_)) * scale_;
        s.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        s.rotation = unit(rng_) * 360.f;
        s.spin = -90.f + 180.f * unit(rng_);
        s.phase = unit(rng_) * 6.2831853f;
        s.picture = i % 4;
        sprites_.push_back(s);
    }
    particles_.resize(kParticles);
    for (Particle& p : particles_) {
        respawn(p);
        // respawn() sets age to 0 and picks life, so the random age has to come after it. Without
        // it all particles would start out newborn together.
        p.age = unit(rng_) * p.life; // a pool already in full flow
    }
}

PeerScene::~PeerScene()
{
    for (Texture* t : backgrounds_) t->release();
    atlas_->release();
    dot_->release();
}

// Reuses the slot for a new particle. The angle of 1.2 to 1.9 radians points mostly along +y, and
// life is at least 1.5 s, so the division by life in drawParticles() never meets zero.
void PeerScene::respawn(Particle& p)
{
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    p.position = {width_ * (0.2f + 0.6f * unit(rng_)), height_ * (0.1f + 0.3f * unit(rng_))};
    const float angle = 1.2f + 0.7f * unit(rng_);
    const float speed = (80.f + 160.f * unit(rng_)) * scale_;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0.f;
    p.life = 1.5f + 2.f * unit(rng_);
    p.colour = {0.6f + 0.4f * unit(rng_), 0.4f + 0.4f * unit(rng_), 0.3f + 0.7f * unit(rng_), 1.f};
}

void PeerScene::step(float dt)
{
    time_ += dt;
    for (Sprite& s : sprites_) {
        s.position += s.velocity * dt;
        if (s.position.x < 0 || s.position.x > width_) s.velocity.x = -s.velocity.x;
        if (s.position.y < 0 || s.position.y > height_) s.velocity.y = -s.velocity.y;
        // Puts a sprite that overshot back on the edge after its velocity was turned. Left
        // outside, it could still be out at the next step and be turned again, away from the
        // window.
        s.position.x = std::clamp(s.position.x, 0.f, static_cast<float>(width_));
        s.position.y = std::clamp(s.position.y, 0.f, static_cast<float>(height_));
        s.rotation += s.spin * dt;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // A reborn particle still gets this step's pull and movement but keeps age 0. After the
        // loop age is below life, which keeps the fade in drawParticles() above zero.
        if (p.age >= p.life) respawn(p);
        p.velocity.y -= 40.f * scale_ * dt;
        p.position += p.velocity * dt;
    }
}

// The order is back to front: backgrounds, then translucent sprites over them, then particles that
// add their light to both.
void PeerScene::draw(Rasterizer& raster) const
{
    drawBackgrounds(raster);
    drawSprites(raster);
    drawParticles(raster);
}

void PeerScene::drawBackgrounds(Rasterizer& raster) const
{
    for (Texture* bg : backgrounds_) {
        QuadDraw q;
        q.texture = bg;
        // Source and local are the same rectangle, as the backgrounds were painted at the window's
        // size.
        q.source = Rect(0, 0, float(width_), float(height_));
        q.local = q.source;
        raster.drawQuad(q);
    }
}

void PeerScene::drawSprites(Rasterizer& raster) const
{
    for (const Sprite& s : sprites_) {
        // Size and opacity swing at different rates, and each sprite has its own phase, so the
        // badges do not pulse in step.
        const float wave = std::sin(time_ * 1.7f + s.phase);
        const float size = 1.f + 0.25f * wave;                                // 0.75 .. 1.25
        const float opacity = 0.7f + 0.3f * std::cos(time_ * 1.3f + s.phase); // 0.4 .. 1.0
        QuadDraw q;
        q.texture = atlas_;
        q.source = Rect(float(s.picture % 2) * 128.f, float(s.picture / 2) * 128.f, 128.f, 128.f);
        // Centred on the origin so that the badge turns and scales about its middle; the
        // translation then puts that middle at s.position.
        q.local = Rect(-64.f, -64.f, 128.f, 128.f);
        q.toWindow = Affine::translation(s.position.x, s.position.y) * Affine::rotation(s.rotation) *
                     Affine::scaling(size * scale_, size * scale_);
        q.modulate = {1.f, 1.f, 1.f, opacity};
        raster.drawQuad(q);
    }
}

void PeerScene::drawParticles(Rasterizer& raster) const
{
    for (const Particle& p : particles_) {
        QuadDraw q;
        q.texture = dot_;
        q.source = Rect(0, 0, 32.f, 32.f);
        q.local = Rect(-16.f, -16.f, 32.f, 32.f);
        q.toWindow = Affine::translation(p.position.x, p.position.y) * Affine::scaling(scale_, scale_);
        // Falls evenly from 1 at birth towards 0 at the end of life: at age 0.5 of 2 s it is 0.75.
        const float fade = 1.f - p.age / p.life;
        q.modulate = {p.colour.r, p.colour.g, p.colour.b, fade};
        q.blend = BlendMode::Additive;
        raster.drawQuad(q);
    }
}

} // namespace bench
