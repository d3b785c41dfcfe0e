#include "platform/android/GlesFrameTexture.h"

#include "platform/Log.h"

#include <cstring>

namespace engine {

namespace {

// The rows from the first to the last that differ between the frame and held (same size).
GlesFrameTexture::Band changedRows(const Frame& frame, const uint8_t* held)
{
    const size_t rowBytes = static_cast<size_t>(frame.width()) * 4;
    const int height = frame.height();
    int first = 0;
    while (first < height && std::memcmp(frame.row(first), held + first * rowBytes, rowBytes) == 0) ++first;
    if (first == height) return {};
    int last = height - 1;
    while (last > first && std::memcmp(frame.row(last), held + last * rowBytes, rowBytes) == 0) --last;
    return {first, last - first + 1};
}

} // namespace

bool GlesFrameTexture::create()
{
    forget();
    glGenTextures(1, &name_);
    if (name_ == 0) {
        log("gles: no texture name for the frame");
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    // Frames of any size: without mipmaps and with edges clamped, a texture whose sides are
    // not powers of two is complete in GLES2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setSmooth(false);
    return true;
}

void GlesFrameTexture::destroy()
{
    if (name_ != 0) glDeleteTextures(1, &name_);
    forget();
}

void GlesFrameTexture::forget()
{
    name_ = 0;
    width_ = 0;
    height_ = 0;
    filter_ = 0;
    refusedWidth_ = 0;
    refusedHeight_ = 0;
    held_.clear();
    held_.shrink_to_fit();
}

bool GlesFrameTexture::exists() const { return name_ != 0 && glIsTexture(name_) == GL_TRUE; }

GlesFrameTexture::Band GlesFrameTexture::upload(const Frame& frame)
{
    if (name_ == 0 || frame.width() <= 0 || frame.height() <= 0) return {};
    glBindTexture(GL_TEXTURE_2D, name_);
    // Rows of RGBA8 are whole multiples of four bytes: the default unpack alignment fits, but
    // the host may have changed it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const size_t bytes = static_cast<size_t>(frame.width()) * frame.height() * 4;
    if (frame.width() != width_ || frame.height() != height_) {
        // A size GL refused once is not tried again every frame.
        if (frame.width() == refusedWidth_ && frame.height() == refusedHeight_) return {};
        // Errors left by earlier calls must not be taken for this one's.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {}
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.width(), frame.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     frame.data());
        if (glGetError() != GL_NO_ERROR) {
            log("gles: cannot make a %d x %d frame texture", frame.width(), frame.height());
            refusedWidth_ = frame.width();
            refusedHeight_ = frame.height();
            width_ = 0;
            height_ = 0;
            return {};
        }
        width_ = frame.width();
        height_ = frame.height();
        held_.assign(frame.data(), frame.data() + bytes);
        return {0, height_};
    }
    const Band band = changedRows(frame, held_.data());
    if (band.count == 0) return band;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.first, width_, band.count, GL_RGBA, GL_UNSIGNED_BYTE,
                    frame.row(band.first));
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::memcpy(held_.data() + band.first * rowBytes, frame.row(band.first), band.count * rowBytes);
    return band;
}

void GlesFrameTexture::setSmooth(bool smooth)
{
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    if (name_ == 0 || filter == filter_) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filter_ = filter;
}

void GlesFrameTexture::bind() const { glBindTexture(GL_TEXTURE_2D, name_); }

} // namespace engine
