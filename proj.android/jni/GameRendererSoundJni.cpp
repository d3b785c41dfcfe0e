// The app's sound object, handed to the game before its first frame (a native method of
// com.Quillmoor.Pebblebrook.GameRenderer, on the rendering thread).
#include "JniEntryGuard.h"

#include "audio/jni/JniAudioEngine.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeSetSound(JNIEnv* env, jclass,
                                                                                             jobject sound)
{
    pebblebrook::guarded("nativeSetSound", [=] { engine::JniAudioEngine::install(env, sound); });
}
