package com.Quillmoor.Pebblebrook;

/** Where the app's own classes write a line of diagnostics; the device's log in the app. */
public interface AppLog {
    /** One line of plain text, never read as a format. */
    void line(String text);
}
