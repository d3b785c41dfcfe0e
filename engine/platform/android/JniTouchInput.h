// The device's touches: the app's pointer events, in surface pixels with the origin at the top
// left, through the shared surface mapping into the director's touch queue. The app queues
// every event onto the rendering thread, so they arrive in order on the game's own thread.
#pragma once

#include "director/SurfaceTouchMapper.h"

#include <jni.h>

namespace engine {

class JniTouchInput {
public:
    // The surface was created or changed size (pixels); the frame keeps the game's size and
    // is letterboxed into it. Before the first call no touch begins.
    static void setSurfaceSize(int width, int height);

    // One pointer went down or up; the id is the app's pointer id.
    static void begin(int id, float x, float y);
    static void end(int id, float x, float y);
    // Every pointer of one move or cancel event. Arrays of different lengths (or a missing
    // one) are refused as a whole with a log line: nothing of such an event is delivered.
    static void moveAll(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys);
    static void cancelAll(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys);
    // Every touch in progress is cancelled (the app goes to the background).
    static void cancelEverything();

    static SurfaceTouchMapper& mapper();
};

} // namespace engine
