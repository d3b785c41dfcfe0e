// A GLES2 context with no display, for the GL presenter's tests and benchmarks: Mesa's
// surfaceless EGL platform (driver llvmpipe on a machine without a GPU), drawing into a
// texture-backed framebuffer that stands for the device's surface.
#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pbtest {

class EglOffscreenContext {
public:
    EglOffscreenContext() = default;
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    // Opens Mesa's display with no window system. False with the reason when there is none
    // (no EGL, or no Mesa driver).
    bool openDisplay(std::string* reason);
    // Makes a GLES2 context (RGBA8) current on the open display; false with the reason.
    bool makeContext(std::string* reason);
    // The framebuffer the presenter draws into, width x height pixels, made and bound in the
    // current context (a new one replaces the old).
    bool makeSurface(int width, int height, std::string* reason);
    // The context is lost as a paused app loses it: destroyed with every GL object, and a new
    // one made current (with no surface until makeSurface).
    bool loseContext(std::string* reason);
    // Leaves the thread with no current context (as a JVM without a display has).
    void releaseCurrent();
    void makeCurrent();

    // The surface's pixels, RGBA8, top row first (GL reads from the bottom up).
    std::vector<uint8_t> readPixels() const;
    // One pixel read back: waits for the drawing to finish, as a shown frame must.
    void readOnePixel() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // GL_RENDERER of the current context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string renderer() const;

private:
    void destroyContext();

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace pbtest
