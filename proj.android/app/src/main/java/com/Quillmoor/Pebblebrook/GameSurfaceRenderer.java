package com.Quillmoor.Pebblebrook;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GL surface's renderer: every call below runs on the rendering thread, where the game
 * lives. A new surface (first start, a size change, or a context made again after it was
 * lost) reaches the game as nativeInit with its size; each frame passes the seconds since the
 * frame before.
 */
final class GameSurfaceRenderer implements GLSurfaceView.Renderer {
    private final AppServices services;
    private final FrameClock clock = new FrameClock();

    GameSurfaceRenderer(AppServices services) {
        this.services = services;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        services.startNatives();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        GameRenderer.nativeInit(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        GameRenderer.nativeRender(clock.frame(System.nanoTime()));
    }

    /** The activity goes to the background; queue it on the rendering thread. */
    void paused() {
        GameRenderer.nativeOnPause();
    }

    /** The activity is back; queue it on the rendering thread. The time away is not game time. */
    void resumed() {
        clock.restart();
        GameRenderer.nativeOnResume();
    }
}
