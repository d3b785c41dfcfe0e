// Java strings to and from the game's UTF-8 text, through UTF-16 so that every character
// (those outside the first plane included) arrives whole.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

class JavaString {
public:
    // The text of the string; empty for a null string.
    static std::string toUtf8(JNIEnv* env, jstring string);
    // A new local reference (the caller deletes it), or null with the Java exception cleared
    // and logged when the VM cannot make the string.
    static jstring fromUtf8(JNIEnv* env, const std::string& text);
};

} // namespace engine
