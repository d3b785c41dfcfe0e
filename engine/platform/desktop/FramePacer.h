// Keeps the game's frames at its fixed interval against the real clock: it says how many frames
// are due now, and how long the loop may sleep before the next one.
#pragma once

namespace engine {

class FramePacer {
public:
    // A late loop catches up at most this many frames at once; a longer gap (the window
    // dragged, the machine asleep) is let go, so the game never races to make up for it.
    static constexpr int kMaxCatchUp = 4;

    // interval: seconds per frame; now: the clock's seconds at the start.
    FramePacer(double interval, double now);

    void setInterval(double seconds);
    double interval() const { return interval_; }
    // Frames due at now (0 to kMaxCatchUp); each one counted is consumed.
    int framesDue(double now);
    // Seconds until the next frame is due; 0 when one is due already.
    double secondsUntilNext(double now) const;
    // Starts counting afresh at now: time spent away (in the background) owes no frames.
    void restart(double now);

private:
    double interval_;
    double next_; // when the next frame is due
};

} // namespace engine
