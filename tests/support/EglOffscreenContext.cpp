/*
 * Gives tests a GLES2 context on Mesa's surfaceless EGL platform and a texture-backed framebuffer
 * to draw into. The calls build on each other: openDisplay, then makeContext, then makeSurface,
 * each returning false with a reason when it fails. Losing the context keeps the display and the
 * chosen config but drops the surface, so makeSurface has to follow again. Handles go back to
 * their empty values when released, which lets the destructor run after any of these stages.
 * Contexts are current per thread, so the GL calls belong on the thread that made the context
 * current.
 */
#include "support/EglOffscreenContext.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace pbtest {

namespace {

// Must be called straight after the failing call, because eglGetError reports the latest EGL call
// on the thread and resets the error. A code of 0x3000 is EGL_SUCCESS: the call itself worked but
// found nothing, such as no matching config.
std::string eglReason(const char* what)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, eglGetError());
    return text;
}

} // namespace

EglOffscreenContext::~EglOffscreenContext()
{
    if (display_ == EGL_NO_DISPLAY) return;
    destroyContext();
    // The display stays initialised until the process ends (the next fixture gets the same
    // one): Mesa's driver, unloaded by eglTerminate, leaves a few allocations that the leak
    // checker then finds and can no longer name.
    eglReleaseThread();
}

bool EglOffscreenContext::openDisplay(std::string* reason)
{
    // The surfaceless platform needs no X server or environment variables; plain
    // eglGetDisplay finds no display on such a machine.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The function belongs to an extension, so it is looked up at run time and may be absent.
    if (!getPlatformDisplay) {
        *reason = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) {
        *reason = eglReason("eglGetPlatformDisplayEXT(surfaceless)");
        return false;
    }
    if (!eglInitialize(display_, nullptr, nullptr)) {
        *reason = eglReason("eglInitialize");
        // Marks the display as not open, so the destructor leaves it alone.
        display_ = EGL_NO_DISPLAY;
        return false;
    }
    return true;
}

bool EglOffscreenContext::makeContext(std::string* reason)
{
    // Chosen once and kept, so a context made after a loss uses the same config.
    if (!config_) {
        // Any config that renders GLES2 with 8 bits a channel: the drawing goes into a
        // framebuffer of the test's own, so the config's surface kind does not matter.
        const EGLint wanted[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig succeeds with a count of 0 when nothing matches, hence the second test.
        // The surface type is spelled out because EGL otherwise asks for window support, which a
        // display without a window system need not offer.
        if (!eglChooseConfig(display_, wanted, &config_, 1, &count) || count < 1) {
            config_ = nullptr;
            *reason = eglReason("eglChooseConfig(GLES2, RGBA8)");
            return false;
        }
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *reason = eglReason("eglBindAPI(GLES)");
        return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, attributes);
    if (context_ == EGL_NO_CONTEXT) {
        *reason = eglReason("eglCreateContext(GLES2)");
        return false;
    }
    // Works without a surface only where the driver supports surfaceless contexts. On failure
    // context_ stays set, and destroyContext still releases it.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        *reason = eglReason("eglMakeCurrent(no surface)");
        return false;
    }
    return true;
}

void EglOffscreenContext::destroyContext()
{
    if (context_ == EGL_NO_CONTEXT) return;
    // Released first, since EGL puts off destroying a context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = EGL_NO_CONTEXT;
    // The GL objects died with the context, so their names are only forgotten. Kept, they would
    // make the next makeSurface delete whatever has the same names in the new context.
    framebuffer_ = 0;
    colour_ = 0;
    width_ = 0;
    height_ = 0;
}

bool EglOffscreenContext::makeSurface(int width, int height, std::string* reason)
{
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    // Only the texture is unbound; the framebuffer stays bound as the target for what is drawn
    // next.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *reason = "the framebuffer is not complete";
        return false;
    }
    width_ = width;
    height_ = height;
    // The surface starts in a colour the presenter must cover, so a missed clear shows.
    glClearColor(1.f, 0.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool EglOffscreenContext::loseContext(std::string* reason)
{
    destroyContext();
    return makeContext(reason);
}

// The context and its objects stay alive, and makeCurrent brings them back.
void EglOffscreenContext::releaseCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

void EglOffscreenContext::makeCurrent()
{
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    // The context remembers its last framebuffer binding, which may be another one by now, so the
    // surface is bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

std::vector<uint8_t> EglOffscreenContext::readPixels() const
{
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height_);
    // Rows are width * 4 bytes, always a multiple of 4, so this alignment adds no padding and
    // rowBytes holds for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // Turns the rows over: with a height of 4, top row 0 comes from GL's row 3, and row 3 from
    // GL's row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[y * rowBytes], &bottomUp[(height_ - 1 - y) * rowBytes], rowBytes);
    return topDown;
}

void EglOffscreenContext::readOnePixel() const
{
    uint8_t pixel[4];
    // The pixel is thrown away; glReadPixels into client memory cannot return before the drawing
    // it depends on is done.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

std::string EglOffscreenContext::renderer() const
{
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString gives null when no context is current, which becomes an empty name.
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace pbtest
