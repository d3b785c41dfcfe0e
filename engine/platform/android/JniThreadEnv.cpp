/*
 * Finds the calling thread's JNI environment, attaching the thread when the VM does not know it.
 */
#include "platform/android/JniThreadEnv.h"

#include "platform/JavaVmHolder.h"
#include "platform/Log.h"

namespace engine {

JniThreadEnv::JniThreadEnv() : vm_(static_cast<JavaVM*>(JavaVmHolder::vm()))
{
    if (!vm_) return;
    void* env = nullptr;
    const jint got = vm_->GetEnv(&env, JNI_VERSION_1_4);
    if (got == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
    } else if (got == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
            attached_ = true;
        } else {
            log("jni: cannot attach this thread to the Java VM");
        }
    } else {
        log("jni: the Java VM does not offer JNI 1.4 (%d)", static_cast<int>(got));
    }
}

JniThreadEnv::~JniThreadEnv()
{
    // Only the object that attached the thread detaches it. One made while the thread is already
    // attached gets JNI_OK, leaves attached_ false and so keeps the environment usable for the
    // code around it.
    if (attached_) vm_->DetachCurrentThread();
}

} // namespace engine
