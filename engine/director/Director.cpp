#include "director/Director.h"

#include "base/AutoreleasePool.h"
#include "render/BandPool.h"
#include "render/Rasterizer.h"
#include "render/TextureCache.h"
#include "scene/ActionManager.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

#include <algorithm>
#include <thread>

namespace engine {

namespace {
// Frame steps are floats; a fade that is due within this much counts as done.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

int Director::defaultRenderThreads()
{
    const unsigned hardware = std::thread::hardware_concurrency(); // 0 when unknown
    return static_cast<int>(std::clamp(hardware, 1u, 4u));
}

Director& Director::instance()
{
    static Director director;
    return director;
}

Director::Director() : renderThreads_(defaultRenderThreads())
{
    frame_.resize(static_cast<int>(winSize_.width), static_cast<int>(winSize_.height));
    // The nodes reach the window's size and the touch handlers through the stage.
    Stage::instance().setWinSize(winSize_);
    Stage::instance().setTouchRegistry(&touches_);
}

Director::~Director() = default;

void Director::setRenderThreads(int threads) { renderThreads_ = std::clamp(threads, 1, BandPool::kMaxThreads); }

void Director::reset()
{
    sceneObserver_ = nullptr;
    endScene(pending_);
    endScene(running_);
    touches_.reset();
    ActionManager::instance().removeAll();
    Scheduler::instance().removeAll();
    AutoreleasePool::instance().drain();
    fadeDuration_ = fadeElapsed_ = 0.0;
    fadeSkipStep_ = inFrame_ = false;
    viewAttached_ = false;
    displayStats_ = false;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    drawing_ = true;
    totalTime_ = 0.0;
    frames_ = 0;
    renderThreads_ = defaultRenderThreads();
    lastFrameCommands_ = lastFrameHidden_ = 0;
    setFrameSize(960.f, 640.f);
}

void Director::setFrameSize(float width, float height)
{
    // A window has at least one pixel; zero or negative sizes are clamped to it.
    winSize_ = Size(std::max(1.f, width), std::max(1.f, height));
    Stage::instance().setWinSize(winSize_);
    frame_.resize(static_cast<int>(winSize_.width), static_cast<int>(winSize_.height));
}

void Director::setAnimationInterval(double seconds)
{
    // Zero or negative would mean infinitely many frames; keep the previous interval.
    if (seconds > 0.0) animationInterval_ = seconds;
}

void Director::endScene(Scene*& scene)
{
    if (!scene) return;
    Scene* s = scene;
    scene = nullptr;
    if (s->isRunning()) s->onExit();
    s->cleanup();
    s->release();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(scene, 0.f);
        return;
    }
    scene->retain();
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    if (sceneObserver_) sceneObserver_(scene);
}

void Director::replaceScene(Scene* scene, float fadeSeconds)
{
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (scene == running_ || scene == pending_) return;
    scene->retain();
    if (pending_) {
        // The pending target is superseded: it leaves the stage and goes; the fade goes on.
        endScene(pending_);
        pending_ = scene;
        TextureCache::instance().sceneReplaced();
        scene->onEnter();
        return;
    }
    pending_ = scene;
    TextureCache::instance().sceneReplaced();
    fadeDuration_ = std::max(0.0, static_cast<double>(fadeSeconds));
    fadeElapsed_ = 0.0;
    fadeSkipStep_ = inFrame_;
    scene->onEnter();
    running_->onExitTransitionDidStart();
}

void Director::advanceTransition(float dt)
{
    if (!pending_) return;
    if (fadeSkipStep_) {
        fadeSkipStep_ = false;
        return;
    }
    fadeElapsed_ += dt;
    if (fadeElapsed_ + kTimeEpsilon >= fadeDuration_) finishTransition();
}

void Director::finishTransition()
{
    Scene* next = pending_;
    Scene* old = running_;
    running_ = next;
    pending_ = nullptr;
    // Keep next out of the way of endScene's own pointer handling.
    endScene(old);
    // Pictures only the old scene used go once its nodes are gone, at the end of the frame.
    TextureCache::instance().sceneLeft();
    if (running_ == next) {
        next->onEnterTransitionDidFinish();
        if (sceneObserver_) sceneObserver_(next);
    }
}

bool Director::drawFrame(float dt)
{
    if (!animating_) return false;
    inFrame_ = true;
    touches_.deliverQueued([this] { return isTransitioning(); });
    Scheduler::instance().update(dt);
    ActionManager::instance().update(dt);
    advanceTransition(dt);
    if (drawing_) render();
    AutoreleasePool::instance().drain();
    TextureCache::instance().frameEnded();
    totalTime_ += dt;
    ++frames_;
    inFrame_ = false;
    return true;
}

void Director::render()
{
    // The frame is recorded first, then drawn in bands of rows; nothing is drawn under a
    // later opaque picture that covers a whole band.
    drawList_.reset();
    Rasterizer raster(frame_, drawList_);
    raster.clear(Color4B{0, 0, 0, 255});
    const double half = fadeDuration_ * 0.5;
    const bool secondHalf = pending_ && fadeElapsed_ >= half;
    Scene* shown = secondHalf ? pending_ : running_;
    if (shown) shown->visit(raster, Affine::identity(), 1.f);
    if (pending_ && fadeDuration_ > 0.0) {
        // Black rises to full over the first half and falls back over the second.
        const double t = secondHalf ? 1.0 - (fadeElapsed_ - half) / half : fadeElapsed_ / half;
        const float alpha = static_cast<float>(std::min(1.0, std::max(0.0, t)));
        if (alpha > 0.f) {
            raster.fillQuad(Rect(0.f, 0.f, winSize_.width, winSize_.height), Affine::identity(),
                            Color4F{0.f, 0.f, 0.f, alpha});
        }
    }

    lastFrameCommands_ = drawList_.size();
    lastFrameHidden_ = drawList_.firstShown(0, frame_.height() - 1);
    if (!bandPool_ || bandPool_->threads() != renderThreads_) bandPool_ = std::make_unique<BandPool>(renderThreads_);
    drawList_.replay(frame_, *bandPool_, still_);
    // The pictures the frame held are let go of now, while the frame's nodes still hold theirs.
    drawList_.reset();
}

} // namespace engine
