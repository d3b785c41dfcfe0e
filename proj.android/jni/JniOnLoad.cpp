// Called by the VM when the host app loads the library: keeps the VM for the host messages
// and routes the game's outgoing messages to the host class.
#include "JniEntryGuard.h"

#include "platform/JavaVmHolder.h"
#include "platform/android/JniHostSender.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    pebblebrook::guarded("JNI_OnLoad", [vm] {
        engine::JavaVmHolder::setVm(vm);
        engine::JniHostSender::install();
    });
    return JNI_VERSION_1_4;
}
