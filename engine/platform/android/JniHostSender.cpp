/*
 * Delivers each host message by a JNI call to a static Java method, on an environment that
 * JniThreadEnv lends for the length of send(). The class and method are looked up again for every
 * message, so nothing is kept between calls.
 */
#include "platform/android/JniHostSender.h"

#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "platform/android/JavaString.h"
#include "platform/android/JniThreadEnv.h"

namespace engine {

void JniHostSender::install() { HostChannel::setSender(&JniHostSender::send); }

void JniHostSender::send(const std::string& wireText)
{
    JniThreadEnv thread;
    JNIEnv* env = thread.env();
    if (!env) return;

    jclass host = env->FindClass(kHostClass);
    if (!host) {
        env->ExceptionClear();
        return;
    }
    jmethodID method = env->GetStaticMethodID(host, kMethod, kSignature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(host);
        return;
    }
    // When the conversion fails, fromUtf8() has already logged it and cleared the exception, so
    // the message is simply dropped.
    if (jstring text = JavaString::fromUtf8(env, wireText)) {
        env->CallStaticVoidMethod(host, method, text);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe(); // the host's stack trace, to standard error
            env->ExceptionClear();
            log("host: %s.%s threw; the message is lost", kHostClass, kMethod);
        }
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(host);
}

} // namespace engine
