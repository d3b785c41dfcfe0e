#include "platform/android/GlesFramePresenter.h"

#include "platform/Log.h"

namespace engine {

bool GlesFramePresenter::attach(int surfaceWidth, int surfaceHeight)
{
    surfaceWidth_ = surfaceWidth;
    surfaceHeight_ = surfaceHeight;
    // Every context answers its version; with none current, GL answers nothing.
    if (glGetString(GL_VERSION) == nullptr) {
        if (!toldNoContext_) log("gles: no current GL context; the frame is not shown");
        toldNoContext_ = true;
        ready_ = false;
        return false;
    }
    if (ready_ && texture_.exists() && program_.exists()) return true;

    // A new context: the old names died with the old one, and deleting them here could
    // delete another object that now has the same name.
    texture_.forget();
    program_.forget();
    ready_ = texture_.create() && program_.create();
    if (!ready_) {
        texture_.destroy();
        program_.destroy();
    }
    return ready_;
}

void GlesFramePresenter::present(const Frame& frame)
{
    lastUpload_ = {};
    if (!ready_) return;
    lastUpload_ = texture_.upload(frame);
    const LetterboxMapping fit(texture_.width(), texture_.height(), surfaceWidth_, surfaceHeight_);
    lastViewport_ = fit.viewport();

    // The state the quad needs, whatever the host left.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, surfaceWidth_, surfaceHeight_);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (fit.isEmpty()) return;

    const LetterboxMapping::Viewport& v = fit.viewport();
    texture_.setSmooth(v.width != texture_.width() || v.height != texture_.height());
    // GL counts rows from the bottom of the surface.
    glViewport(v.x, surfaceHeight_ - v.y - v.height, v.width, v.height);
    glActiveTexture(GL_TEXTURE0);
    texture_.bind();
    program_.draw();
}

void GlesFramePresenter::release()
{
    texture_.destroy();
    program_.destroy();
    ready_ = false;
}

} // namespace engine
