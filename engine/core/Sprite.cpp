/*
 * Draws a texture as a quad filling the node's content size. The create functions take that size
 * from the texture, and the sprite holds one reference to the texture until it is replaced or the
 * sprite is destroyed.
 */
#include "core/Sprite.h"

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
    // Set after the other overload, which stores the texture's own path, so the path asked for is
    // the one kept.
    path_ = path;
}

// The content size is left alone, so a texture of another size is stretched to the old one. Null
// removes the texture and empties the path.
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
    // The source covers the whole texture in its own pixels, while the local rectangle is in node
    // units; the two may differ in size.
    q.source = Rect(0.f, 0.f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    q.local = Rect(0.f, 0.f, cs.width, cs.height);
    q.toWindow = toWindow;
    const Color3B c = color();
    // Byte tints are scaled to 0..1, so 51 becomes 0.2; opacity goes in as alpha.
    q.modulate = Color4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity};
    q.blend = blend_;
    q.flipX = flipX();
    raster.drawQuad(q);
}

} // namespace engine
