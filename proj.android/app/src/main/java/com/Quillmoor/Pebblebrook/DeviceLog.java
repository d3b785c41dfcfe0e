package com.Quillmoor.Pebblebrook;

import android.util.Log;

/** The app's diagnostics in the device's log, under the game's tag. */
final class DeviceLog implements AppLog {
    static final String TAG = "Pebblebrook";

    @Override
    public void line(String text) {
        Log.i(TAG, text);
    }
}
