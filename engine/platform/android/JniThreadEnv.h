// The JNI environment of the calling thread, from the Java VM the host loaded us into. A
// thread the VM does not know yet is attached for the object's lifetime and detached after.
#pragma once

#include <jni.h>

namespace engine {

class JniThreadEnv {
public:
    JniThreadEnv();
    ~JniThreadEnv();
    JniThreadEnv(const JniThreadEnv&) = delete;
    JniThreadEnv& operator=(const JniThreadEnv&) = delete;

    // Null when there is no VM (desktop, headless) or the thread could not be attached.
    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

} // namespace engine
