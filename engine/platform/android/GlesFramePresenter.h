// Shows the engine's frame on the host's GL surface (GLES2): the frame's changed rows go into
// one texture, drawn as one quad letterboxed like the desktop window, so touches mapped
// through the same letterbox land where things are drawn. Runs on the host's rendering
// thread with the host's GL context current; it makes no context and swaps no buffers.
#pragma once

#include "platform/LetterboxMapping.h"
#include "platform/android/GlesFrameTexture.h"
#include "platform/android/GlesQuadProgram.h"
#include "render/Frame.h"

namespace engine {

class GlesFramePresenter {
public:
    GlesFramePresenter() = default;
    GlesFramePresenter(const GlesFramePresenter&) = delete;
    GlesFramePresenter& operator=(const GlesFramePresenter&) = delete;

    // The surface was created or changed size (pixels). When the GL objects made before still
    // exist in the current context only the size is taken; when they do not (the first call,
    // or the context was lost with the surface) they are made anew, and the next present sends
    // the whole frame. With no current context (a JVM without a display) it makes nothing,
    // logs that once and returns false: present then does nothing until an attach succeeds.
    bool attach(int surfaceWidth, int surfaceHeight);
    // Sends the frame's changed rows and draws it into the bound framebuffer: black bars where
    // the surface's aspect differs, the frame pixel for pixel when the sizes match, smoothly
    // scaled when they do not.
    void present(const Frame& frame);
    // Deletes the GL objects; the context that made them must be current.
    void release();

    bool isReady() const { return ready_; }
    // The rows the last present sent to the texture.
    GlesFrameTexture::Band lastUpload() const { return lastUpload_; }
    // Where the last present drew the frame on the surface (origin top left).
    LetterboxMapping::Viewport lastViewport() const { return lastViewport_; }

private:
    GlesFrameTexture texture_;
    GlesQuadProgram program_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    bool ready_ = false;
    bool toldNoContext_ = false;
    GlesFrameTexture::Band lastUpload_;
    LetterboxMapping::Viewport lastViewport_;
};

} // namespace engine
