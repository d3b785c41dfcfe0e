/*
 * Moves text across JNI as arrays of UTF-16 code units, with Utf16Text doing the conversion to and
 * from UTF-8.
 */
#include "platform/android/JavaString.h"

#include "platform/Log.h"
#include "platform/android/Utf16Text.h"

#include <vector>

namespace engine {

std::string JavaString::toUtf8(JNIEnv* env, jstring string)
{
    if (!string) return {};
    const jsize length = env->GetStringLength(string);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    // Copies the units into our own buffer, so nothing has to be released afterwards; an empty
    // string skips the call and gives empty text.
    if (length > 0) env->GetStringRegion(string, 0, length, units.data());
    static_assert(sizeof(jchar) == sizeof(char16_t), "a Java char is one UTF-16 unit");
    return Utf16Text::toUtf8(reinterpret_cast<const char16_t*>(units.data()), units.size());
}

jstring JavaString::fromUtf8(JNIEnv* env, const std::string& text)
{
    const std::u16string units = Utf16Text::fromUtf8(text);
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!string || env->ExceptionCheck()) {
        // An exception left pending would make the caller's next JNI calls illegal, so it is
        // cleared before null goes back.
        env->ExceptionClear();
        log("jni: cannot make a Java string of %zu characters", units.size());
        if (string) env->DeleteLocalRef(string);
        return nullptr;
    }
    return string;
}

} // namespace engine
