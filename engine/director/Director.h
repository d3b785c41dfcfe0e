// The director: window size, the frame loop, the running scene and its fade replacement.
#pragma once

#include "base/Size.h"
#include "director/TouchDispatcher.h"
#include "render/DrawList.h"
#include "render/Frame.h"
#include "render/StillPrefix.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class BandPool;
class Scene;

class Director {
public:
    static Director& instance();
    // Tests: ends and releases the scenes, drops all actions, schedules, handlers and queued
    // touches, drains the pool and restores the defaults (960 x 640 window, 1/60 s, animating,
    // drawing on, no view attached, time 0). Observers are removed.
    void reset();

    // --- window; no design resolution: a point is a pixel ---
    void setFrameSize(float width, float height); // points; resizes the frame
    Size winSize() const { return winSize_; }
    Size winSizeInPixels() const { return winSize_; }
    // Set by the game's launch ("attach the view"); the renderer entry tests it.
    bool isViewAttached() const { return viewAttached_; }
    void setViewAttached(bool attached) { viewAttached_ = attached; }
    bool isDisplayingStats() const { return displayStats_; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    // --- time ---
    // Seconds per frame; the platform calls drawFrame this often. Default 1/60.
    double animationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds);
    // While stopped, drawFrame does nothing (no touches, actions, drawing or time).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Game seconds and frames run so far.
    double totalTime() const { return totalTime_; }
    uint64_t frameCount() const { return frames_; }

    // --- scenes ---
    // Runs the first scene (retained): onEnter, then onEnterTransitionDidFinish. With a scene
    // already running it is a replacement without fade.
    void runWithScene(Scene* scene);
    // Fades to black over the first half and back over the second. The new scene (retained)
    // gets onEnter at once, the old one onExitTransitionDidStart; at the end the old one gets
    // onExit, cleanup and is released, and then the new one gets onEnterTransitionDidFinish.
    // Asked while a replacement runs, the new scene takes the place of the pending one (which
    // gets onExit, cleanup and is released) and the fade keeps its clock. fadeSeconds <= 0
    // completes at the next frame. Without a running scene it is runWithScene.
    void replaceScene(Scene* scene, float fadeSeconds);
    // The scene on stage: during a replacement still the old one, until the replacement ends.
    Scene* runningScene() const { return running_; }
    // The scene a running replacement leads to, or null.
    Scene* pendingScene() const { return pending_; }
    bool isTransitioning() const { return pending_ != nullptr; }
    // Called whenever a scene becomes the running one (first scene, end of a replacement).
    void setSceneObserver(std::function<void(Scene*)> observer) { sceneObserver_ = std::move(observer); }

    // --- frames ---
    // One frame of dt seconds: deliver queued touches (none during a replacement), step the
    // scheduler and the actions, advance the replacement, draw (unless drawing is off), drain
    // the autorelease pool. Returns false when animation is stopped (nothing happened).
    bool drawFrame(float dt);
    void setDrawingEnabled(bool on) { drawing_ = on; }
    bool isDrawingEnabled() const { return drawing_; }
    // The picture of the last drawn frame (window size, row 0 the top row).
    Frame& frame() { return frame_; }
    const Frame& frame() const { return frame_; }
    // Draws the current state into frame() now, without stepping time (screenshots).
    void render();
    // Threads that draw a frame, each a band of its rows at a time; the pixels are the same
    // whatever the number. Clamped to 1..16; the default is defaultRenderThreads().
    void setRenderThreads(int threads);
    int renderThreads() const { return renderThreads_; }
    // The processor's threads, at most 4: two threads on two cores draw a frame in about half
    // the time of one, and four on four in under half; more threads than cores lose a little.
    static int defaultRenderThreads();
    // Of the last drawn frame: the clears and quads it was made of, and how many of them a
    // later opaque picture over the whole window hid, so that they were not drawn.
    std::size_t lastFrameCommands() const { return lastFrameCommands_; }
    std::size_t lastFrameHidden() const { return lastFrameHidden_; }
    // How many of the last drawn frame's first commands the picture kept from frame to frame
    // holds (the background and what stands still on it), drawn once for all the frames that
    // begin with them.
    std::size_t lastFrameStill() const { return still_.keptCommands(); }

    TouchDispatcher& touchDispatcher() { return touches_; }

private:
    Director();
    ~Director();
    void advanceTransition(float dt);
    void finishTransition();
    void endScene(Scene*& scene);

    Size winSize_{960.f, 640.f};
    bool viewAttached_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool drawing_ = true;
    double totalTime_ = 0.0;
    uint64_t frames_ = 0;

    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    double fadeDuration_ = 0.0;
    double fadeElapsed_ = 0.0;
    bool fadeSkipStep_ = false; // asked during a frame: the fade starts counting at the next
    bool inFrame_ = false;
    std::function<void(Scene*)> sceneObserver_;

    TouchDispatcher touches_;
    Frame frame_;
    DrawList drawList_;
    int renderThreads_;
    StillPrefix still_;
    std::unique_ptr<BandPool> bandPool_; // made when a frame is drawn by more than one thread
    std::size_t lastFrameCommands_ = 0;
    std::size_t lastFrameHidden_ = 0;
};

} // namespace engine
