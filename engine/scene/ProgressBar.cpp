#include "scene/ProgressBar.h"

#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {
float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }
} // namespace

ProgressBar* ProgressBar::create(Sprite* sprite)
{
    ProgressBar* p = new ProgressBar();
    p->setSprite(sprite);
    p->autorelease();
    return p;
}

ProgressBar* ProgressBar::create(const std::string& path) { return create(Sprite::create(path)); }

ProgressBar::ProgressBar() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressBar::~ProgressBar()
{
    if (sprite_) sprite_->release();
}

void ProgressBar::setSprite(Sprite* sprite)
{
    assignRetained(sprite_, sprite);
    setContentSize(sprite_ ? sprite_->contentSize() : Size());
    if (sprite_ && name().empty()) setName(sprite_->texturePath());
}

std::string ProgressBar::texturePath() const { return sprite_ ? sprite_->texturePath() : std::string(); }

// Out-of-range values would uncover parts outside the picture; they are clamped here.
void ProgressBar::setMidpoint(Vec2 m) { midpoint_ = Vec2(clamp01(m.x), clamp01(m.y)); }
void ProgressBar::setBarChangeRate(Vec2 r) { changeRate_ = Vec2(clamp01(r.x), clamp01(r.y)); }
void ProgressBar::setPercentage(float p) { percentage_ = std::min(100.f, std::max(0.f, p)); }

Rect ProgressBar::visibleFraction() const
{
    const float alpha = percentage_ / 100.f;
    if (alpha <= 0.f) return Rect();
    // Per axis the uncovered extent is 1 where the rate is 0 and alpha where it is 1, centred
    // on the midpoint and pushed back inside [0, 1] at the edges (a midpoint of 0 grows from
    // the low edge, 1 from the high edge, 0.5 from the middle outwards).
    auto axis = [alpha](float mid, float rate, float& lo, float& hi) {
        const float half = ((1.f - rate) + alpha * rate) * 0.5f;
        lo = mid - half;
        hi = mid + half;
        if (lo < 0.f) {
            hi -= lo;
            lo = 0.f;
        }
        if (hi > 1.f) {
            lo -= hi - 1.f;
            hi = 1.f;
        }
        lo = clamp01(lo);
        hi = clamp01(hi);
    };
    float x0, x1, y0, y1;
    axis(midpoint_.x, changeRate_.x, x0, x1);
    axis(midpoint_.y, changeRate_.y, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressBar::draw(Rasterizer& raster, const Affine& toWindow, float opacity)
{
    if (!sprite_ || !sprite_->texture() || opacity <= 0.f) return;
    const Rect f = visibleFraction();
    if (f.size.width <= 0.f || f.size.height <= 0.f) return;
    const Texture* tex = sprite_->texture();
    const Size cs = contentSize();
    const float tw = static_cast<float>(tex->width());
    const float th = static_cast<float>(tex->height());
    QuadDraw q;
    q.texture = tex;
    // A flipped picture shows the mirrored part of the texture in the same place.
    const float sx0 = sprite_->flipX() ? 1.f - f.maxX() : f.minX();
    q.source = Rect(sx0 * tw, f.minY() * th, f.size.width * tw, f.size.height * th);
    q.local = Rect(f.minX() * cs.width, f.minY() * cs.height, f.size.width * cs.width, f.size.height * cs.height);
    q.toWindow = toWindow;
    const Color3B c = sprite_->color();
    const Color3B own = color();
    q.modulate = Color4F{c.r / 255.f * own.r / 255.f, c.g / 255.f * own.g / 255.f, c.b / 255.f * own.b / 255.f,
                         opacity * sprite_->opacity() / 255.f};
    q.blend = sprite_->blendMode();
    q.flipX = sprite_->flipX();
    raster.drawQuad(q);
}

} // namespace engine
