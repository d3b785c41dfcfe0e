package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Device touch events become the game's four touch calls: which finger began or ended, moves and cancels as arrays. */
public final class TouchBatchCheck {
    /** Writes each call as one line of text. */
    static final class RecordingSink implements TouchSink {
        final List<String> calls = new ArrayList<>();

        @Override
        public void touchBegan(int id, float x, float y) {
            calls.add("began " + id + " " + x + "," + y);
        }

        @Override
        public void touchEnded(int id, float x, float y) {
            calls.add("ended " + id + " " + x + "," + y);
        }

        @Override
        public void touchesMoved(int[] ids, float[] xs, float[] ys) {
            calls.add("moved " + Arrays.toString(ids) + " " + Arrays.toString(xs) + " " + Arrays.toString(ys));
        }

        @Override
        public void touchesCancelled(int[] ids, float[] xs, float[] ys) {
            calls.add("cancelled " + Arrays.toString(ids) + " " + Arrays.toString(xs) + " " + Arrays.toString(ys));
        }
    }

    public static void main(String[] args) {
        Checks checks = new Checks("touch batches");
        int[] one = {0};
        float[] oneX = {10f};
        float[] oneY = {20f};
        int[] two = {0, 3};
        float[] twoX = {10f, 300f};
        float[] twoY = {20f, 400f};
        // action, action index, ids, xs, ys, the call expected (null: no batch)
        Object[][] cases = {
            {TouchBatch.ACTION_DOWN, 0, one, oneX, oneY, "began 0 10.0,20.0"},
            {TouchBatch.ACTION_POINTER_DOWN, 1, two, twoX, twoY, "began 3 300.0,400.0"},
            {TouchBatch.ACTION_MOVE, 0, two, twoX, twoY, "moved [0, 3] [10.0, 300.0] [20.0, 400.0]"},
            {TouchBatch.ACTION_POINTER_UP, 0, two, twoX, twoY, "ended 0 10.0,20.0"},
            {TouchBatch.ACTION_POINTER_UP, 1, two, twoX, twoY, "ended 3 300.0,400.0"},
            {TouchBatch.ACTION_UP, 0, one, oneX, oneY, "ended 0 10.0,20.0"},
            {TouchBatch.ACTION_CANCEL, 0, two, twoX, twoY, "cancelled [0, 3] [10.0, 300.0] [20.0, 400.0]"},
            {4, 0, one, oneX, oneY, null}, // outside the window
            {7, 0, one, oneX, oneY, null}, // hover
            {TouchBatch.ACTION_POINTER_DOWN, 2, two, twoX, twoY, null},
            {TouchBatch.ACTION_POINTER_UP, -1, two, twoX, twoY, null},
            {TouchBatch.ACTION_MOVE, 0, two, oneX, twoY, null},
            {TouchBatch.ACTION_CANCEL, 0, two, twoX, oneY, null},
            {TouchBatch.ACTION_MOVE, 0, new int[0], new float[0], new float[0], null},
            {TouchBatch.ACTION_DOWN, 0, null, oneX, oneY, null},
        };
        for (Object[] c : cases) {
            TouchBatch batch = TouchBatch.of((Integer) c[0], (Integer) c[1], (int[]) c[2], (float[]) c[3], (float[]) c[4]);
            String what = "action " + c[0] + " index " + c[1] + " of " + Arrays.toString((int[]) c[2]);
            if (c[5] == null) {
                checks.check(batch == null, what + " gives no batch");
                continue;
            }
            RecordingSink sink = new RecordingSink();
            checks.check(batch != null, what + " gives a batch");
            if (batch != null) batch.deliverTo(sink);
            checks.equal(Arrays.asList(c[5]), sink.calls, what);
        }

        // The device reuses its event once the handler returns: a batch keeps its own copy.
        int[] ids = {5, 6};
        float[] xs = {1f, 2f};
        float[] ys = {3f, 4f};
        TouchBatch move = TouchBatch.of(TouchBatch.ACTION_MOVE, 0, ids, xs, ys);
        TouchBatch begin = TouchBatch.of(TouchBatch.ACTION_POINTER_DOWN, 1, ids, xs, ys);
        ids[0] = ids[1] = 9;
        xs[0] = xs[1] = ys[0] = ys[1] = -1f;
        RecordingSink sink = new RecordingSink();
        move.deliverTo(sink);
        begin.deliverTo(sink);
        checks.equal(Arrays.asList("moved [5, 6] [1.0, 2.0] [3.0, 4.0]", "began 6 2.0,4.0"), sink.calls, "copies");
        checks.finish();
    }
}
