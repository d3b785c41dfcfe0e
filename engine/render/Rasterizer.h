// Software drawing of textured and solid quads into a Frame.
#pragma once

#include "base/Affine.h"
#include "base/Color.h"
#include "base/Rect.h"
#include "render/BlendMode.h"
#include "render/RasterOptions.h"

namespace engine {

class DrawList;
class Frame;
class Texture;

// What a textured quad needs: which part of which texture, where, and how it is coloured.
struct QuadDraw {
    const Texture* texture = nullptr;
    // The part of the texture in texture pixels, origin at the picture's bottom-left corner.
    Rect source;
    // The quad in the node's local points; source is stretched onto it.
    Rect local;
    // Node-local points to window points (origin bottom left, y up).
    Affine toWindow;
    // Multiplies the texture: rgb 0..1 tint, a 0..1 opacity. Clamped here, not by callers.
    Color4F modulate{1.f, 1.f, 1.f, 1.f};
    BlendMode blend = BlendMode::Normal;
    bool flipX = false;
};

class Rasterizer {
public:
    // Draws into target; the window point (0, 0) is the bottom-left pixel corner of target.
    explicit Rasterizer(Frame& target, const RasterOptions& options = {});
    // Records into list instead of drawing: the frame is drawn when the list is replayed, by
    // the paths options allow. target gives the size (its pixels are not touched); list is not
    // owned.
    Rasterizer(Frame& target, DrawList& list, const RasterOptions& options = {});

    Frame& target() { return target_; }
    void clear(Color4B colour);
    // Bilinear sampling, clamped at the texture's edges; pixels whose centres lie inside the
    // transformed quad are drawn, so quads sharing an edge leave no seam and no double line.
    void drawQuad(const QuadDraw& quad);
    // A solid colour (straight alpha 0..1) over the transformed rectangle.
    void fillQuad(const Rect& local, const Affine& toWindow, Color4F colour, BlendMode blend = BlendMode::Normal);

    // The paths it draws by, as given when it was made.
    const RasterOptions& options() const { return options_; }

private:
    Frame& target_;
    DrawList* record_ = nullptr;
    RasterOptions options_;
};

} // namespace engine
