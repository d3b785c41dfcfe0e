package com.Quillmoor.Pebblebrook;

/**
 * The game's native entries as the host's renderer calls them, all on the rendering thread:
 * the paths once, then init each time the drawing surface is created, render every frame,
 * pause and resume with the activity. Loading this class loads the native library.
 */
public final class GameRenderer {
    static {
        System.loadLibrary("pebblebrook");
    }

    private GameRenderer() {}

    /** The asset root ("" keeps the default) and the writable directory; before the first init. */
    public static native void nativeSetPaths(String assetRoot, String writableDir);

    /**
     * The app's sound object, which plays every effect and the music from then on; before the
     * first init. The game keeps it (null goes back to silence).
     */
    public static native void nativeSetSound(GameSound sound);

    /** The game reads its assets through GameAssets.readAsset from then on; before the first init. */
    public static native void nativeUseAppAssets();

    /** The drawing surface exists, width x height pixels; only the first call starts the game. */
    public static native void nativeInit(int width, int height);

    /** One frame; seconds since the previous one. */
    public static native void nativeRender(double seconds);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    // Touches, each queued onto the rendering thread: surface pixels, origin top left, one id
    // a finger. A move or cancel carries every pointer of the event; arrays of different
    // lengths are refused whole.
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
}
