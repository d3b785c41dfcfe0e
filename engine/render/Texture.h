// A decoded picture shared by sprites: premultiplied RGBA8, top row first.
#pragma once

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Size.h"
#include "render/ClearTexelMap.h"
#include "render/Frame.h"

#include <cstdint>
#include <string>

namespace engine {

class Texture : public Ref {
public:
    // Takes the pixels of a decoded frame; path is the asset path it came from (may be empty).
    static Texture* createWithFrame(Frame pixels, std::string path);

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    Size contentSize() const { return Size(static_cast<float>(width()), static_cast<float>(height())); }
    const Frame& pixels() const { return pixels_; }
    const std::string& path() const { return path_; }
    // A number no other picture made while the game runs has: pixels never change, so two
    // quads of the same serial read the same texels, even after one picture is gone and
    // another takes its memory.
    std::uint64_t serial() const { return serial_; }
    // True for the stand-in of a picture that could not be read.
    bool isPlaceholder() const { return placeholder_; }
    // True when every pixel has alpha 255 (lets the rasterizer skip blending).
    bool isOpaque() const { return opaque_; }
    // The part of the picture that shows, in texture pixels with the origin at the bottom-left
    // corner: the box of every pixel whose alpha is not 0, widened by a clear border of
    // kVisibleBorder pixels (inside the picture) so that filtering at its edge reads the same
    // clear neighbours as the whole picture does. Empty when no pixel shows.
    const Rect& visibleRect() const { return visible_; }
    static constexpr int kVisibleBorder = 2;
    // Where the picture is wholly clear, for drawing to pass over; empty for an opaque picture
    // and for one with few clear windows (see ClearTexelMap).
    const ClearTexelMap& clearTexels() const { return clear_; }
    // The longest run of rows (counted from the top) whose every texel has alpha 255, as
    // [first, last]; first > last when no row is. Every row for an opaque picture.
    int opaqueFirstRow() const { return opaqueFirstRow_; }
    int opaqueLastRow() const { return opaqueLastRow_; }

private:
    friend class TextureCache;
    Texture(Frame pixels, std::string path);

    Frame pixels_;
    std::string path_;
    std::uint64_t serial_;
    bool placeholder_ = false;
    bool opaque_ = false;
    Rect visible_;
    ClearTexelMap clear_;
    int opaqueFirstRow_ = 0;
    int opaqueLastRow_ = -1;
};

} // namespace engine
