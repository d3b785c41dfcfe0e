/*
 * Rasterizes nodes into an off-screen frame, then shows the frame as a textured quad or saves it
 * as PNG. The on-screen texture and the encoded bytes are caches of the pixels, each with its own
 * stale flag, and are rebuilt only when next needed. Drawing several nodes in a row therefore
 * costs one rebuild of each. The visit methods do not test the drawing flag.
 */
#include "scene/RenderTarget.h"

#include "platform/FileSystem.h"
#include "render/Image.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

namespace engine {

namespace {
// Clamps, then rounds to nearest by adding 0.5: 0.5 gives 128. NaN fails the first comparison and
// becomes 0.
uint8_t toByte(float v) { return static_cast<uint8_t>((v > 0.f ? (v < 1.f ? v : 1.f) : 0.f) * 255.f + 0.5f); }
} // namespace

RenderTarget* RenderTarget::create(int width, int height)
{
    auto* target = new RenderTarget();
    target->frame_.resize(width, height);
    target->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Read back from the frame, not the arguments, because negative sizes become 0 there.
    target->setContentSize(
        Size(static_cast<float>(target->frame_.width()), static_cast<float>(target->frame_.height())));
    target->setName("RenderTarget");
    target->autorelease();
    return target;
}

RenderTarget::~RenderTarget()
{
    if (shown_) shown_->release();
}

void RenderTarget::begin() { drawing_ = true; }

void RenderTarget::beginWithClear(Color4F c)
{
    frame_.clear({toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)});
    encodedStale_ = true;
    begin();
}

void RenderTarget::visitNode(Node* node)
{
    if (!node) return;
    Node* parent = node->parent();
    // Only the ancestors' transform is passed in, since visit adds the node's own; the opacity
    // loop likewise starts at the parent. Two ancestors at opacity 128 give about 0.25.
    const Affine parentToWindow = parent ? parent->nodeToWorldTransform() : Affine::identity();
    float opacity = 1.f;
    for (Node* p = parent; p; p = p->parent()) opacity *= static_cast<float>(p->opacity()) / 255.f;
    Rasterizer raster(frame_);
    node->visit(raster, parentToWindow, opacity);
    shownStale_ = true;
    encodedStale_ = true;
}

void RenderTarget::visitNodeInOwnPlace(Node* node)
{
    if (!node) return;
    Rasterizer raster(frame_);
    node->visit(raster, Affine::identity(), 1.f);
    shownStale_ = true;
    encodedStale_ = true;
}

void RenderTarget::end()
{
    drawing_ = false;
    shownStale_ = true;
}

bool RenderTarget::saveToPath(const std::string& path) const
{
    // The cache members are mutable so that this const method can refresh them.
    if (encodedStale_) {
        encoded_ = Image::encodePng(frame_);
        encodedStale_ = false;
    }
    return Image::saveEncodedPng(encoded_, frame_.width(), frame_.height(), path);
}

bool RenderTarget::saveToFile(const std::string& fileName, Format) const
{
    // Only PNG is encoded; a ".jpg" name holds PNG data too, which every reader of the file
    // recognises by its content.
    return saveToPath(FileSystem::instance().writablePath() + fileName);
}

void RenderTarget::draw(Rasterizer& raster, const Affine& toWindow, float opacity)
{
    if (frame_.width() == 0 || frame_.height() == 0 || opacity <= 0.f) return;
    if (shownStale_ || !shown_) {
        Texture* picture = Texture::createWithFrame(frame_, "");
        assignRetained(shown_, picture);
        shownStale_ = false;
    }
    QuadDraw q;
    q.texture = shown_;
    q.source = Rect(0.f, 0.f, static_cast<float>(frame_.width()), static_cast<float>(frame_.height()));
    q.local = Rect(0.f, 0.f, contentSize().width, contentSize().height);
    q.toWindow = toWindow;
    q.modulate = {1.f, 1.f, 1.f, opacity};
    raster.drawQuad(q);
}

} // namespace engine
