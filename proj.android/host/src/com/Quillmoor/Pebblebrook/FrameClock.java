package com.Quillmoor.Pebblebrook;

/**
 * The seconds the renderer passes to the game each frame, measured between frames. The first
 * frame, and the first after the app comes back, counts one nominal frame: the time spent in
 * the background or before the surface existed is not game time.
 */
public final class FrameClock {
    public static final double NOMINAL_FRAME = 1.0 / 60.0;

    private long previousNanos;
    private boolean started;

    /** Seconds since the previous frame; now is a monotonic clock in nanoseconds. */
    public synchronized double frame(long nowNanos) {
        double seconds = started ? (nowNanos - previousNanos) / 1e9 : NOMINAL_FRAME;
        previousNanos = nowNanos;
        started = true;
        return seconds < 0 ? 0 : seconds;
    }

    /** The next frame starts a new count (the app was paused). */
    public synchronized void restart() {
        started = false;
    }
}
