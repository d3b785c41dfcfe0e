// Shows the part of a sprite's picture that its percentage uncovers (bar type).
#pragma once

#include "scene/Node.h"

#include <string>

namespace engine {

class Sprite;

class ProgressBar : public Node {
public:
    enum class Type { Bar };

    // Autoreleased. Retains the sprite (not a child) and takes its content size; anchor
    // (0.5, 0.5); starts at 0 % with midpoint (0.5, 0.5) and change rate (1, 1).
    static ProgressBar* create(Sprite* sprite);
    // The same over a new sprite of the picture at path.
    static ProgressBar* create(const std::string& path);

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    // Normalised point the bar grows from, for each axis the change rate lets grow.
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m);
    // Per axis, 0 shows the whole extent, 1 lets that axis grow with the percentage.
    Vec2 barChangeRate() const { return changeRate_; }
    void setBarChangeRate(Vec2 r);
    // 0..100, clamped.
    float percentage() const { return percentage_; }
    void setPercentage(float p);

    Sprite* sprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    std::string texturePath() const override;

    // The uncovered part in normalised content coordinates (empty at 0 %).
    Rect visibleFraction() const;

    void draw(Rasterizer& raster, const Affine& toWindow, float opacity) override;

protected:
    ProgressBar();
    ~ProgressBar() override;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1.f, 1.f};
    float percentage_ = 0.f;
};

} // namespace engine
