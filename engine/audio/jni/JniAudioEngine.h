// The device's sound: every call goes over JNI to the app's GameSound object, which plays the
// effects and the music (SoundPool and MediaPlayer in the app). Paths go as the asset source
// names them: inside the app's package when the game reads the app's assets, else files
// below the asset root. A sound missing from the assets is logged once and never asked for;
// a call the app throws from is cleared and logged once, and the sound it was for counts as
// missing from then on, so the game goes on as it would without that sound.
#pragma once

#include "audio/AudioEngine.h"

#include <jni.h>

#include <memory>
#include <set>
#include <string>

namespace engine {

class JniAudioEngine : public AudioEngine {
public:
    static constexpr const char* kSoundInterface = "com/Quillmoor/Pebblebrook/GameSound";

    // Over the app's sound object (a global reference is kept), its methods looked up once.
    // Null, logged, when the object is null or not a GameSound of this interface.
    static std::unique_ptr<JniAudioEngine> create(JNIEnv* env, jobject sound);
    // Makes a backend over the object the engine's audio in place of the one before, letting
    // go of an earlier sound object; a null object goes back to the silent recording backend.
    static void install(JNIEnv* env, jobject sound);
    // The backend behind AudioEngine::instance() when it is this kind, else null.
    static JniAudioEngine* current();

    // Does not call the VM, which may be gone when the process ends; release() first lets
    // go of the object while the VM is there.
    ~JniAudioEngine() override = default;
    JniAudioEngine(const JniAudioEngine&) = delete;
    JniAudioEngine& operator=(const JniAudioEngine&) = delete;
    void release(JNIEnv* env);

    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    // Started, not stopped and not paused, as far as the calls tell.
    bool isBackgroundMusicPlaying() const override;

    // The rest of the app's interface, for platform code (the game's helper does not use it).
    void preloadEffect(const std::string& path);
    void stopEffect(unsigned id);
    // 0 to 1.
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);

private:
    enum Method {
        kPreloadEffect,
        kPlayEffect,
        kStopEffect,
        kStopAllEffects,
        kPauseAllEffects,
        kResumeAllEffects,
        kPlayMusic,
        kStopMusic,
        kPauseMusic,
        kResumeMusic,
        kSetEffectsVolume,
        kSetMusicVolume,
        kMethodCount
    };
    struct MethodSpec {
        const char* name;
        const char* signature;
    };
    static const MethodSpec kMethods[kMethodCount];

    JniAudioEngine(jobject sound, const jmethodID* methods);
    // Whether the path may go to the app: in the assets and never thrown on.
    bool playable(const std::string& path);
    // A call of method with args; for a path-less method path is empty. False when there was
    // no VM or the app threw. *result takes an int method's answer.
    bool call(Method method, const std::string& path, const jvalue* args, jint* result = nullptr);
    // A call whose first argument is the path's location, a Java string made here.
    bool callWithPath(Method method, const std::string& path, jvalue second, jint* result = nullptr);

    jobject sound_ = nullptr; // a global reference
    jmethodID methods_[kMethodCount] = {};
    std::set<std::string> checked_;    // paths found in the assets
    std::set<std::string> unplayable_; // missing, or thrown on: each logged once
    std::set<int> methodsThrown_;      // path-less methods that threw, each logged once
    bool describedException_ = false;  // the first exception's stack trace went to the log
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

} // namespace engine
