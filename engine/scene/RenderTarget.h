// An off-screen picture: chosen nodes are drawn into its own frame with their current
// transforms, and the frame can be saved as a PNG file. As a node it shows that picture,
// centred on its position (anchor (0.5, 0.5), content size the frame's size).
#pragma once

#include "render/Frame.h"
#include "scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

class RenderTarget : public Node {
public:
    // The encoding a caller asks for. The saved encoding follows the file name instead:
    // every name, ".png" and ".jpg" alike, gets PNG data.
    enum class Format { Png, Jpeg };

    // Autoreleased; a frame of width x height pixels (negative sizes read as 0), fully
    // transparent. Window point (0, 0) is the frame's bottom-left corner.
    static RenderTarget* create(int width, int height);

    // Starts drawing and keeps the pixels already there.
    void begin();
    // Starts drawing on a frame cleared to a straight-alpha colour (0..1 per channel).
    void beginWithClear(Color4F colour);
    // Draws node and its subtree as they stand: its parent's world transform and opacity,
    // its own visibility. Null is ignored.
    void visitNode(Node* node);
    // Draws node and its subtree with the node's own transform only, as though it hung from
    // the window itself: a moved, scaled or faded parent leaves the picture alone. Null is
    // ignored.
    void visitNodeInOwnPlace(Node* node);
    void end();
    bool isDrawing() const { return drawing_; }

    const Frame& frame() const { return frame_; }
    Frame& frame()
    {
        encodedStale_ = true; // the caller may change the pixels
        return frame_;
    }

    // Writes the picture to path (a temporary file, then a rename, so a reader never sees half
    // a picture). False, logged with "png:", on failure; an earlier file then stays. The same
    // picture saved under several names is encoded once.
    bool saveToPath(const std::string& path) const;
    // The same into the writable directory under fileName.
    bool saveToFile(const std::string& fileName, Format requested = Format::Png) const;

    void draw(Rasterizer& raster, const Affine& toWindow, float opacity) override;

protected:
    RenderTarget() = default;
    ~RenderTarget() override;

private:
    Frame frame_;
    bool drawing_ = false;
    Texture* shown_ = nullptr; // the picture as last drawn on screen; rebuilt after end()
    bool shownStale_ = true;
    // The PNG bytes of the last save, kept until the pixels change.
    mutable std::vector<uint8_t> encoded_;
    mutable bool encodedStale_ = true;
};

} // namespace engine
