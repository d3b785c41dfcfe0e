package com.Quillmoor.Pebblebrook;

import android.content.Context;

import java.io.File;

/**
 * What lives as long as the process, like the game inside the native library: the sound
 * object and the asset reader the game was handed, and the writable directory. An activity
 * created again (the system closed the old one) finds them here and hands nothing twice.
 */
final class AppServices {
    private static AppServices instance;

    final AppLog log = new DeviceLog();
    final AndroidGameSound sound;
    final AppAssetReader assets;
    final String writableDir;
    private boolean nativesReady;

    private AppServices(Context app) {
        sound = new AndroidGameSound(app.getAssets(), log);
        assets = new AppAssetReader(app.getAssets());
        writableDir = app.getFilesDir().getAbsolutePath() + File.separator;
    }

    static synchronized AppServices get(Context any) {
        if (instance == null) instance = new AppServices(any.getApplicationContext());
        return instance;
    }

    /**
     * Hands the game its paths, the app's assets and the sound object, once per process;
     * call it on the rendering thread before the first nativeInit.
     */
    synchronized void startNatives() {
        if (nativesReady) return;
        nativesReady = true;
        GameAssets.setReader(assets);
        GameRenderer.nativeSetPaths("", writableDir);
        GameRenderer.nativeUseAppAssets();
        GameRenderer.nativeSetSound(sound);
    }
}
