package com.Quillmoor.Pebblebrook;

/**
 * One touch event of the device, copied out of it so that it can be delivered later on the
 * rendering thread: a finger that went down or up (the one the event names), the positions of
 * every finger on a move, or all of them on a cancel. The action codes are the device's own
 * masked action values.
 */
public final class TouchBatch {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    private enum Kind { BEGIN, END, MOVE, CANCEL }

    private final Kind kind;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    private TouchBatch(Kind kind, int[] ids, float[] xs, float[] ys) {
        this.kind = kind;
        this.ids = ids;
        this.xs = xs;
        this.ys = ys;
    }

    /**
     * The batch for one event: action, the index of the pointer the action is about, and every
     * pointer's id and position. Null for actions the game has no use for (hover, outside) and
     * for pointer data that does not fit together (arrays of different lengths, no pointer, an
     * index outside them). The arrays are copied.
     */
    public static TouchBatch of(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        if (ids == null || xs == null || ys == null) return null;
        int n = ids.length;
        if (n == 0 || xs.length != n || ys.length != n) return null;
        switch (action) {
            case ACTION_DOWN:
            case ACTION_POINTER_DOWN:
                return one(Kind.BEGIN, actionIndex, ids, xs, ys);
            case ACTION_UP:
            case ACTION_POINTER_UP:
                return one(Kind.END, actionIndex, ids, xs, ys);
            case ACTION_MOVE:
                return new TouchBatch(Kind.MOVE, ids.clone(), xs.clone(), ys.clone());
            case ACTION_CANCEL:
                return new TouchBatch(Kind.CANCEL, ids.clone(), xs.clone(), ys.clone());
            default:
                return null;
        }
    }

    private static TouchBatch one(Kind kind, int index, int[] ids, float[] xs, float[] ys) {
        if (index < 0 || index >= ids.length) return null;
        return new TouchBatch(kind, new int[] {ids[index]}, new float[] {xs[index]}, new float[] {ys[index]});
    }

    /** Makes the batch's calls on the sink; call it on the rendering thread. */
    public void deliverTo(TouchSink sink) {
        switch (kind) {
            case BEGIN: sink.touchBegan(ids[0], xs[0], ys[0]); break;
            case END: sink.touchEnded(ids[0], xs[0], ys[0]); break;
            case MOVE: sink.touchesMoved(ids, xs, ys); break;
            case CANCEL: sink.touchesCancelled(ids, xs, ys); break;
        }
    }
}
