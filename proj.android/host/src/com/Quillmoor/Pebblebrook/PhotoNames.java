package com.Quillmoor.Pebblebrook;

import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

/** The names under which the finished photo goes into the device's pictures. */
public final class PhotoNames {
    /** The folder inside the device's pictures. */
    public static final String FOLDER = "Pebblebrook";

    private PhotoNames() {}

    /**
     * "Pebblebrook-2026-12-23-015518.png" for the time in the zone; attempt 2 and later add
     * "-2", "-3", ... for a name that is already taken.
     */
    public static String fileName(long millis, TimeZone zone, int attempt) {
        SimpleDateFormat format = new SimpleDateFormat("yyyy-MM-dd-HHmmss", Locale.US);
        format.setTimeZone(zone);
        String name = "Pebblebrook-" + format.format(new Date(millis));
        return (attempt > 1 ? name + "-" + attempt : name) + ".png";
    }
}
