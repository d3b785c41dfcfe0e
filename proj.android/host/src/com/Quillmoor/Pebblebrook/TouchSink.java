package com.Quillmoor.Pebblebrook;

/**
 * What one touch event becomes for the game: the four touch entries of GameRenderer, in
 * surface pixels with the origin at the top left. The app's sink calls the natives.
 */
public interface TouchSink {
    void touchBegan(int id, float x, float y);

    void touchEnded(int id, float x, float y);

    void touchesMoved(int[] ids, float[] xs, float[] ys);

    void touchesCancelled(int[] ids, float[] xs, float[] ys);
}
