/*
 * Forwards the engine's audio calls to a Java object through method ids looked up once at
 * creation. A call that plays or preloads a path first passes playable(), then callWithPath()
 * makes the Java string, and call() does the JNI call and clears whatever the app throws. A throw
 * puts the path into the set playable() consults, so later requests stop before Java. Whether
 * music plays is kept here in two flags, not asked of the app. release() has to come before the
 * backend is replaced, since destruction leaves the global reference alone.
 */
#include "audio/jni/JniAudioEngine.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/android/JavaString.h"
#include "platform/android/JniThreadEnv.h"

namespace engine {

// Indexed by the Method enum, so the rows must stay in the enum's order; methods_ uses the same
// index.
const JniAudioEngine::MethodSpec JniAudioEngine::kMethods[kMethodCount] = {
    {"preloadEffect", "(Ljava/lang/String;)V"},
    {"playEffect", "(Ljava/lang/String;Z)I"},
    {"stopEffect", "(I)V"},
    {"stopAllEffects", "()V"},
    {"pauseAllEffects", "()V"},
    {"resumeAllEffects", "()V"},
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"stopMusic", "()V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"setEffectsVolume", "(F)V"},
    {"setMusicVolume", "(F)V"},
};

std::unique_ptr<JniAudioEngine> JniAudioEngine::create(JNIEnv* env, jobject sound)
{
    if (!env || !sound) return nullptr;
    jclass type = env->FindClass(kSoundInterface);
    if (!type) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        log("audio: the app has no %s; the game stays silent", kSoundInterface);
        return nullptr;
    }
    // Shared exit for failures after the class was found: it logs, drops the class reference and
    // yields null.
    auto refuse = [&](const char* why, const char* detail) {
        log("audio: %s%s; the game stays silent", why, detail);
        env->DeleteLocalRef(type);
        return nullptr;
    };
    if (env->IsInstanceOf(sound, type) != JNI_TRUE) return refuse("the sound object is not a GameSound", "");
    jmethodID methods[kMethodCount] = {};
    for (int m = 0; m < kMethodCount; ++m) {
        methods[m] = env->GetMethodID(type, kMethods[m].name, kMethods[m].signature);
        if (!methods[m]) {
            env->ExceptionClear();
            return refuse("GameSound has no method ", kMethods[m].name);
        }
    }
    env->DeleteLocalRef(type);
    // The caller's reference may end when its native call returns; the global one lasts until
    // release() deletes it.
    jobject global = env->NewGlobalRef(sound);
    if (!global) return nullptr;
    return std::unique_ptr<JniAudioEngine>(new JniAudioEngine(global, methods));
}

void JniAudioEngine::install(JNIEnv* env, jobject sound)
{
    // Only release() deletes the global reference, so it must run while the old backend still
    // exists. If create() then returns null, the engine falls back to a recording backend.
    if (JniAudioEngine* before = current()) before->release(env);
    AudioEngine::setInstance(create(env, sound));
}

JniAudioEngine* JniAudioEngine::current() { return dynamic_cast<JniAudioEngine*>(&AudioEngine::instance()); }

JniAudioEngine::JniAudioEngine(jobject sound, const jmethodID* methods) : sound_(sound)
{
    for (int m = 0; m < kMethodCount; ++m) methods_[m] = methods[m];
}

void JniAudioEngine::release(JNIEnv* env)
{
    if (sound_ && env) env->DeleteGlobalRef(sound_);
    sound_ = nullptr;
}

bool JniAudioEngine::playable(const std::string& path)
{
    // Tested before checked_, because a path once found in the assets is in both sets after the
    // app has thrown on it.
    if (unplayable_.count(path)) return false;
    if (checked_.count(path)) return true;
    const FileSystem& fs = FileSystem::instance();
    // Assets do not come and go while the game runs: one look a path.
    if (fs.hasAssets() && !fs.assetExists(path)) {
        unplayable_.insert(path);
        log("audio: cannot find %s in %s", path.c_str(), fs.assets().describe().c_str());
        return false;
    }
    checked_.insert(path);
    return true;
}

bool JniAudioEngine::call(Method method, const std::string& path, const jvalue* args, jint* result)
{
    if (!sound_) return false;
    JniThreadEnv thread;
    JNIEnv* env = thread.env();
    if (!env) return false;
    // The presence of result picks the JNI call by return type, so pass it for int methods and
    // leave it null for void ones.
    if (result) {
        *result = env->CallIntMethodA(sound_, methods_[method], args);
    } else {
        env->CallVoidMethodA(sound_, methods_[method], args);
    }
    if (!env->ExceptionCheck()) return true;
    // The first stack trace shows what went wrong; later ones would only repeat it.
    if (!describedException_) env->ExceptionDescribe();
    describedException_ = true;
    env->ExceptionClear();
    if (!path.empty()) {
        // insert() reports true only for a new entry, which limits the log to one line a path.
        if (unplayable_.insert(path).second) {
            log("audio: GameSound.%s threw for %s; the sound is left out from now on", kMethods[method].name,
                path.c_str());
        }
    } else if (methodsThrown_.insert(method).second) {
        log("audio: GameSound.%s threw; the game goes on", kMethods[method].name);
    }
    // After an exception the returned value means nothing, so callers get 0.
    if (result) *result = 0;
    return false;
}

bool JniAudioEngine::callWithPath(Method method, const std::string& path, jvalue second, jint* result)
{
    // Checked here as well as in call(), so that no Java string is made after release().
    if (!sound_) return false;
    JniThreadEnv thread;
    JNIEnv* env = thread.env();
    if (!env) return false;
    jstring location = JavaString::fromUtf8(env, FileSystem::instance().assetLocation(path));
    if (!location) return false;
    jvalue args[2];
    args[0].l = location;
    args[1] = second;
    const bool ok = call(method, path, args, result);
    // Local references otherwise last until the thread returns to Java or detaches, and would pile
    // up on a long-running native thread.
    env->DeleteLocalRef(location);
    return ok;
}

unsigned JniAudioEngine::playEffect(const std::string& path, bool loop)
{
    if (!playable(path)) return 0;
    jvalue looping;
    looping.z = loop ? JNI_TRUE : JNI_FALSE;
    jint id = 0;
    if (!callWithPath(kPlayEffect, path, looping, &id)) return 0;
    // Zero or a negative id from the app counts as not played: -1 becomes 0 rather than a huge
    // unsigned number.
    return id > 0 ? static_cast<unsigned>(id) : 0;
}

void JniAudioEngine::stopAllEffects() { call(kStopAllEffects, "", nullptr); }

void JniAudioEngine::pauseAllEffects() { call(kPauseAllEffects, "", nullptr); }

void JniAudioEngine::resumeAllEffects() { call(kResumeAllEffects, "", nullptr); }

void JniAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // Cleared before the check, so an unplayable track or a failed call leaves the music reported
    // as not playing.
    musicStarted_ = false;
    musicPaused_ = false;
    if (!playable(path)) return;
    jvalue looping;
    looping.z = loop ? JNI_TRUE : JNI_FALSE;
    musicStarted_ = callWithPath(kPlayMusic, path, looping);
}

void JniAudioEngine::stopBackgroundMusic()
{
    call(kStopMusic, "", nullptr);
    musicStarted_ = false;
    musicPaused_ = false;
}

void JniAudioEngine::pauseBackgroundMusic()
{
    call(kPauseMusic, "", nullptr);
    // A pause counts only for started music; the call itself goes to the app either way.
    musicPaused_ = musicStarted_;
}

void JniAudioEngine::resumeBackgroundMusic()
{
    call(kResumeMusic, "", nullptr);
    musicPaused_ = false;
}

bool JniAudioEngine::isBackgroundMusicPlaying() const { return musicStarted_ && !musicPaused_; }

void JniAudioEngine::preloadEffect(const std::string& path)
{
    if (!playable(path)) return;
    jvalue none;
    // Sets the widest integer member of the union, so the unused argument is not left
    // indeterminate.
    none.j = 0;
    // The method takes the path alone; the second value is not passed on.
    callWithPath(kPreloadEffect, path, none);
}

void JniAudioEngine::stopEffect(unsigned id)
{
    // 0 is what playEffect() returns for a sound that did not play, so there is nothing to stop.
    if (id == 0) return;
    jvalue arg;
    arg.i = static_cast<jint>(id);
    call(kStopEffect, "", &arg);
}

void JniAudioEngine::setEffectsVolume(float volume)
{
    jvalue arg;
    arg.f = volume;
    call(kSetEffectsVolume, "", &arg);
}

void JniAudioEngine::setMusicVolume(float volume)
{
    jvalue arg;
    arg.f = volume;
    call(kSetMusicVolume, "", &arg);
}

} // namespace engine
