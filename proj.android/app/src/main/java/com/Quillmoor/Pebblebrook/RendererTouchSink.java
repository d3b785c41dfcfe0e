package com.Quillmoor.Pebblebrook;

/** Touch batches into the renderer's native touch entries; used on the rendering thread. */
final class RendererTouchSink implements TouchSink {
    @Override
    public void touchBegan(int id, float x, float y) {
        GameRenderer.nativeTouchesBegin(id, x, y);
    }

    @Override
    public void touchEnded(int id, float x, float y) {
        GameRenderer.nativeTouchesEnd(id, x, y);
    }

    @Override
    public void touchesMoved(int[] ids, float[] xs, float[] ys) {
        GameRenderer.nativeTouchesMove(ids, xs, ys);
    }

    @Override
    public void touchesCancelled(int[] ids, float[] xs, float[] ys) {
        GameRenderer.nativeTouchesCancel(ids, xs, ys);
    }
}
