// The game reads its pictures and sounds from the app's package from then on (a native method
// of com.Quillmoor.Pebblebrook.GameRenderer, before the first nativeInit).
#include "JniEntryGuard.h"

#include "platform/android/JniAssetSource.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeUseAppAssets(JNIEnv* env, jclass)
{
    pebblebrook::guarded("nativeUseAppAssets", [=] { engine::JniAssetSource::install(env); });
}
