// The touch entries of com.Quillmoor.Pebblebrook.GameRenderer. The app queues each pointer
// event onto the rendering thread; points are surface pixels, origin top left.
#include "JniEntryGuard.h"

#include "platform/android/JniTouchInput.h"

#include <jni.h>

extern "C" {

// A single pointer arrives as plain numbers, so the JNI environment is not needed and the lambda
// copies the values.
JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                      jfloat x, jfloat y)
{
    pebblebrook::guarded("nativeTouchesBegin", [=] { engine::JniTouchInput::begin(id, x, y); });
}

// Takes the same id and point arguments as the begin entry, again for one pointer per call.
JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                    jfloat y)
{
    pebblebrook::guarded("nativeTouchesEnd", [=] { engine::JniTouchInput::end(id, x, y); });
}

// Moves come as arrays of ids, x and y, and env goes along because array contents are reached
// through it. These references are valid only during this call, which suffices because guarded()
// runs the lambda before it returns.
JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                                     jfloatArray xs, jfloatArray ys)
{
    pebblebrook::guarded("nativeTouchesMove", [=] { engine::JniTouchInput::moveAll(env, ids, xs, ys); });
}

// Takes arrays like the move entry, so one call can cancel several pointers.
JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                       jintArray ids, jfloatArray xs,
                                                                                       jfloatArray ys)
{
    pebblebrook::guarded("nativeTouchesCancel", [=] { engine::JniTouchInput::cancelAll(env, ids, xs, ys); });
}

} // extern "C"
