/*
 * Drives the shared Director by simulated time instead of a real clock. advance turns seconds into
 * frames through carry_, while runFrames steps by count and leaves carry_ alone. Touches go into
 * the Director's dispatcher, so they must be queued before the frame meant to see them.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "director/Director.h"

namespace engine {

namespace {
// Seconds are summed in doubles; a remainder this close to a whole frame counts as one.
constexpr double kFrameEpsilon = 1e-9;
} // namespace

HeadlessPlatform::HeadlessPlatform(int width, int height)
{
    Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

int HeadlessPlatform::advance(double seconds)
{
    if (seconds <= 0.0) return 0;
    Director& d = Director::instance();
    time_ += seconds;
    carry_ += seconds;
    int frames = 0;
    for (;;) {
        // Read anew for each frame, so a change of interval made during a frame applies to the
        // next.
        const double interval = d.animationInterval();
        // With an interval of 0.25, advance(0.6) passes here twice and carries about 0.1 over.
        if (carry_ + kFrameEpsilon < interval) break;
        carry_ -= interval;
        if (d.drawFrame(static_cast<float>(interval))) ++frames;
    }
    // The epsilon can let a frame run slightly early, leaving a tiny negative remainder.
    if (carry_ < 0.0) carry_ = 0.0;
    return frames;
}

int HeadlessPlatform::runFrames(int n)
{
    Director& d = Director::instance();
    int frames = 0;
    for (int i = 0; i < n; ++i) {
        const double interval = d.animationInterval();
        time_ += interval;
        if (d.drawFrame(static_cast<float>(interval))) ++frames;
    }
    return frames;
}

void HeadlessPlatform::touchDown(int id, Vec2 p)
{
    Director::instance().touchDispatcher().queueTouch(TouchPhase::Began, id, p);
}
void HeadlessPlatform::touchMove(int id, Vec2 p)
{
    Director::instance().touchDispatcher().queueTouch(TouchPhase::Moved, id, p);
}
void HeadlessPlatform::touchUp(int id, Vec2 p)
{
    Director::instance().touchDispatcher().queueTouch(TouchPhase::Ended, id, p);
}
void HeadlessPlatform::touchCancel(int id, Vec2 p)
{
    Director::instance().touchDispatcher().queueTouch(TouchPhase::Cancelled, id, p);
}

const Frame& HeadlessPlatform::frame() const { return Director::instance().frame(); }

} // namespace engine
