/*
 * Builds a button from two cached textures, draws the one its selected flag picks and runs a
 * handler on activation. The flag is switched through selected() and unselected(), as Menu does
 * while following a touch, and affects only the picture. Activation depends on the enabled flag
 * and on a handler being set, not on the button being selected.
 */
#include "scene/ImageButton.h"

#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace engine {

ImageButton* ImageButton::create(const std::string& normalPath, const std::string& selectedPath, Handler handler)
{
    ImageButton* b = new ImageButton();
    b->normalPath_ = normalPath;
    // Without a selected path the normal picture serves for both states.
    b->selectedPath_ = selectedPath.empty() ? normalPath : selectedPath;
    assignRetained(b->normal_, TextureCache::instance().addImage(b->normalPath_));
    assignRetained(b->selectedTexture_, TextureCache::instance().addImage(b->selectedPath_));
    b->handler_ = std::move(handler);
    b->setContentSize(b->normal_->contentSize());
    b->setName(normalPath);
    b->autorelease();
    return b;
}

ImageButton::ImageButton() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ImageButton::~ImageButton()
{
    if (normal_) normal_->release();
    if (selectedTexture_) selectedTexture_->release();
}

void ImageButton::activate()
{
    if (!enabled_ || !handler_) return;
    // The handler may remove this button (or replace the scene); stay alive through the call.
    retain();
    // Called through a copy, so a handler that calls setHandler does not replace the function
    // while it runs.
    Handler h = handler_;
    h(this);
    release();
}

void ImageButton::draw(Rasterizer& raster, const Affine& toWindow, float opacity)
{
    const Texture* tex = selected_ ? selectedTexture_ : normal_;
    if (!tex || opacity <= 0.f) return;
    const Size cs = contentSize();
    if (cs.width <= 0.f || cs.height <= 0.f) return;
    QuadDraw q;
    q.texture = tex;
    q.source = Rect(0.f, 0.f, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    // The whole texture is mapped onto the content size, so a resized button stretches its
    // picture.
    q.local = Rect(0.f, 0.f, cs.width, cs.height);
    q.toWindow = toWindow;
    const Color3B c = color();
    // Colour bytes become factors from 0 to 1: a red of 51 gives 0.2.
    q.modulate = Color4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity};
    q.flipX = flipX();
    raster.drawQuad(q);
}

} // namespace engine
