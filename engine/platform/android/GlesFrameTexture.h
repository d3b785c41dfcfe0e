// The engine's frame in one GLES2 texture. The first upload sends every row; later ones send
// only the band of rows that differs from what the texture holds, found by comparing the frame
// with a copy of the rows sent before.
#pragma once

#include "render/Frame.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace engine {

class GlesFrameTexture {
public:
    // Rows sent by an upload: first row (0 = top) and how many; none when count is 0.
    struct Band {
        int first = 0;
        int count = 0;
    };

    GlesFrameTexture() = default;
    GlesFrameTexture(const GlesFrameTexture&) = delete;
    GlesFrameTexture& operator=(const GlesFrameTexture&) = delete;

    // Makes the texture in the current context (empty until the first upload). False when GL
    // gives no name.
    bool create();
    // Deletes the texture; its context must be current.
    void destroy();
    // Drops the name without deleting it: its context is gone, and with it the texture.
    void forget();
    // Whether the texture still exists in the current context.
    bool exists() const;

    // Brings the texture up to the frame's pixels and returns the rows sent: all of them the
    // first time and whenever the frame's size changed, otherwise the band from the first to
    // the last row that differs (none when the frame is the same). Leaves the texture bound.
    Band upload(const Frame& frame);
    // Smooth (bilinear) sampling for a frame drawn at another size; nearest for one drawn
    // pixel for pixel, so each pixel shows exactly its texel.
    void setSmooth(bool smooth);
    // Binds the texture to the active texture unit.
    void bind() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint name_ = 0;
    int width_ = 0; // of the pixels the texture holds; 0 before the first upload
    int height_ = 0;
    GLint filter_ = 0;
    int refusedWidth_ = 0; // a size glTexImage2D refused in this context
    int refusedHeight_ = 0;
    std::vector<uint8_t> held_; // the pixels sent, top row first
};

} // namespace engine
