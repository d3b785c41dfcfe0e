package com.Quillmoor.Pebblebrook;

/**
 * Runs without the host class on the class path: the game's banner request finds no host and
 * is dropped without notice; no Java exception is left pending, so the entries return
 * normally. Arguments: asset root, writable directory.
 */
public final class HostlessCheck {
    public static void main(String[] args) {
        try {
            Class.forName("com.Quillmoor.Pebblebrook.AndroidNDKHelper");
            System.out.println("FAILED: the host class is on the class path");
            System.exit(1);
        } catch (ClassNotFoundException expected) {
            // as intended
        }
        GameRenderer.nativeSetPaths(args[0], args[1]);
        GameRenderer.nativeInit(960, 640);
        for (int i = 0; i < 5; ++i) GameRenderer.nativeRender(1.0 / 60.0);
        System.out.println("hostless: the banner request was dropped");
    }
}
