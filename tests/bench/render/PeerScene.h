// The peer scene: three full-window backgrounds (one opaque gradient, two with alpha), 50
// sprites of 128 x 128 px from a 4-picture atlas that move, turn, scale by 0.75 .. 1.25 and
// change their opacity between 0.4 and 1.0, and 500 additive soft dots of 32 x 32 px kept
// alive as a full pool. Built from a design of 960 x 640 and scaled by the window height.
#pragma once

#include "base/Vec2.h"
#include "render/Rasterizer.h"

#include <random>
#include <vector>

namespace engine {
class Texture;
}

namespace bench {

class PeerScene {
public:
    PeerScene(int width, int height);
    ~PeerScene();
    PeerScene(const PeerScene&) = delete;
    PeerScene& operator=(const PeerScene&) = delete;

    // Advances by dt seconds (the benchmark uses 1/60).
    void step(float dt);
    void draw(engine::Rasterizer& raster) const;
    // The three layers draw() is made of, in its order, for timing each on its own.
    void drawBackgrounds(engine::Rasterizer& raster) const;
    void drawSprites(engine::Rasterizer& raster) const;
    void drawParticles(engine::Rasterizer& raster) const;

    static constexpr int kSprites = 50;
    static constexpr int kParticles = 500;

private:
    struct Sprite {
        engine::Vec2 position, velocity;
        float rotation, spin, phase;
        int picture;
    };
    struct Particle {
        engine::Vec2 position, velocity;
        float age, life;
        engine::Color4F colour;
    };
    void respawn(Particle& p);

    int width_, height_;
    float scale_; // window height / 640
    engine::Texture* backgrounds_[3];
    engine::Texture* atlas_;
    engine::Texture* dot_;
    std::vector<Sprite> sprites_;
    std::vector<Particle> particles_;
    float time_ = 0.f;
    std::mt19937 rng_{1234};
};

} // namespace bench
