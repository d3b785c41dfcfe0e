package com.Quillmoor.Pebblebrook;

import java.util.TimeZone;

/** The seconds each frame passes to the game, and the names of saved photos. */
public final class FrameAndPhotoCheck {
    public static void main(String[] args) {
        Checks checks = new Checks("frames and photos");
        FrameClock clock = new FrameClock();
        checks.equal(FrameClock.NOMINAL_FRAME, clock.frame(5_000_000_000L), "first frame");
        checks.equal(0.02, clock.frame(5_020_000_000L), "between frames");
        clock.restart(); // a minute in the background
        checks.equal(FrameClock.NOMINAL_FRAME, clock.frame(65_000_000_000L), "first frame back");
        checks.equal(0.25, clock.frame(65_250_000_000L), "a slow frame counts whole");
        checks.equal(0.0, clock.frame(65_000_000_000L), "a clock going back counts nothing");

        TimeZone utc = TimeZone.getTimeZone("UTC");
        long when = 1798075918000L; // 2026-12-24 01:31:58 UTC
        checks.equal("Pebblebrook-2026-12-24-013158.png", PhotoNames.fileName(when, utc, 1), "photo name");
        checks.equal("Pebblebrook-2026-12-24-013158-2.png", PhotoNames.fileName(when, utc, 2), "second photo that second");
        checks.finish();
    }
}
