// The host's answers: AndroidNDKHelper.CPPNativeCallHandler(String) hands one wire message
// to the game, on the rendering thread.
#include "JniEntryGuard.h"
#include "NDKHelper.h"

#include "platform/android/JavaString.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env,
                                                                                                       jclass,
                                                                                                       jstring text)
{
    pebblebrook::guarded("CPPNativeCallHandler", [=] { ReceiveHostMessage(engine::JavaString::toUtf8(env, text)); });
}
