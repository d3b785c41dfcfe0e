#include "platform/desktop/FramePacer.h"

namespace engine {

namespace {
// A frame this close to due counts as due, so a sleep that wakes a hair early does not cost a
// whole extra loop.
constexpr double kSlack = 1e-4;
// Intervals below this (a zero or negative setting) would ask for endless frames.
constexpr double kMinInterval = 1e-3;
} // namespace

FramePacer::FramePacer(double interval, double now)
    : interval_(interval < kMinInterval ? kMinInterval : interval), next_(now)
{}

void FramePacer::setInterval(double seconds) { interval_ = seconds < kMinInterval ? kMinInterval : seconds; }

int FramePacer::framesDue(double now)
{
    int frames = 0;
    while (next_ <= now + kSlack && frames < kMaxCatchUp) {
        next_ += interval_;
        ++frames;
    }
    // Still behind after the catch-up: the rest of the backlog is dropped.
    if (next_ <= now + kSlack) next_ = now + interval_;
    return frames;
}

double FramePacer::secondsUntilNext(double now) const
{
    const double wait = next_ - now;
    return wait > kSlack ? wait : 0.0;
}

void FramePacer::restart(double now) { next_ = now; }

} // namespace engine
