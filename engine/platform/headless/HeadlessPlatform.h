// The headless platform: a window of a given size in memory, a fixed-step clock and injected
// touches. Nothing reads a wall clock.
#pragma once

#include "base/Vec2.h"
#include "render/Frame.h"

namespace engine {

class HeadlessPlatform {
public:
    // Sets the director's frame size (points = pixels). Attaching the view is left to the
    // game's launch, as on the device, so the renderer entry can test it.
    HeadlessPlatform(int width, int height);

    // Advances simulated time by seconds, running as many whole frames of the director's
    // animation interval as fit; the remainder carries over to the next call. While the
    // director's animation is stopped time passes without frames. Returns the frames run.
    int advance(double seconds);
    // Runs exactly n frames of the animation interval.
    int runFrames(int n);
    // Simulated seconds passed through advance/runFrames (frames or not).
    double time() const { return time_; }

    // Touches by id at window points (origin bottom left), queued for the next frame.
    void touchDown(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchUp(int id, Vec2 p);
    void touchCancel(int id, Vec2 p);

    // The last drawn frame.
    const Frame& frame() const;

private:
    double time_ = 0.0;
    double carry_ = 0.0;
};

} // namespace engine
