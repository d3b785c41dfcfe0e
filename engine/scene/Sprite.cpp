#include "scene/Sprite.h"

#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& path)
{
    Sprite* s = new Sprite();
    s->setTexture(TextureCache::instance().addImage(path));
    s->path_ = path;
    s->setContentSize(s->texture_->contentSize());
    s->setName(path);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    Sprite* s = new Sprite();
    s->setTexture(texture);
    if (texture) s->setContentSize(texture->contentSize());
    s->setName(s->path_);
    s->autorelease();
    return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite()
{
    if (texture_) texture_->release();
}

void Sprite::setTexture(const std::string& path)
{
    setTexture(TextureCache::instance().addImage(path));
    path_ = path;
}

void Sprite::setTexture(Texture* texture)
{
    assignRetained(texture_, texture);
    path_ = texture ? texture->path() : std::string();
}

void Sprite::draw(Rasterizer& raster, const Affine& toWindow, float opacity)
{
    if (!texture_ || opacity <= 0.f) return;
    const Size cs = contentSize();
    if (cs.width <= 0.f || cs.height <= 0.f) return;
    QuadDraw q;
    q.texture = texture_;
    const float texW = static_cast<float>(texture_->width());
    const float texH = static_cast<float>(texture_->height());
    q.source = Rect(0.f, 0.f, texW, texH);
    q.local = Rect(0.f, 0.f, cs.width, cs.height);
    // Upright, only the part of the picture that shows is drawn (clear margins cost as much as
    // art), with the same pixels; a turned quad keeps its whole picture, as its stepping starts
    // at its edges.
    const Rect& shown = texture_->visibleRect();
    if (shown.size.width <= 0.f || shown.size.height <= 0.f) return;
    if (toWindow.b == 0.f && toWindow.c == 0.f && !(shown == q.source)) {
        const float kx = cs.width / texW;
        const float ky = cs.height / texH;
        // Flipped, the picture's left edge is at the quad's right edge.
        const float leftInTexture = flipX() ? texW - shown.maxX() : shown.minX();
        q.source = shown;
        q.local = Rect(leftInTexture * kx, shown.minY() * ky, shown.size.width * kx, shown.size.height * ky);
    }
    q.toWindow = toWindow;
    const Color3B c = color();
    q.modulate = Color4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity};
    q.blend = blend_;
    q.flipX = flipX();
    raster.drawQuad(q);
}

} // namespace engine
