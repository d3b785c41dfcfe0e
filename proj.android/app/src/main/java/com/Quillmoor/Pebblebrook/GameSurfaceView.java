package com.Quillmoor.Pebblebrook;

import android.annotation.SuppressLint;
import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's drawing surface: an OpenGL ES 2 context kept through a pause where the device
 * can, drawn continuously, and every touch copied out of its event and queued onto the
 * rendering thread.
 */
@SuppressLint("ViewConstructor")
final class GameSurfaceView extends GLSurfaceView {
    private final TouchSink touches = new RendererTouchSink();

    GameSurfaceView(Context context, GameSurfaceRenderer renderer) {
        super(context);
        setEGLContextClientVersion(2);
        setPreserveEGLContextOnPause(true);
        setRenderer(renderer);
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @SuppressLint("ClickableViewAccessibility") // a game surface: every touch goes to the game
    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int n = event.getPointerCount();
        int[] ids = new int[n];
        float[] xs = new float[n];
        float[] ys = new float[n];
        for (int i = 0; i < n; ++i) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        final TouchBatch batch = TouchBatch.of(event.getActionMasked(), event.getActionIndex(), ids, xs, ys);
        if (batch == null) return super.onTouchEvent(event);
        queueEvent(new Runnable() {
            @Override
            public void run() {
                batch.deliverTo(touches);
            }
        });
        return true;
    }
}
