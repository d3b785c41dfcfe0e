// An audio backend that plays nothing and remembers everything: each call with its game time,
// and what would be sounding now. Tests, traces and the headless platform run on it.
#pragma once

#include "audio/AudioEngine.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioEngine : public AudioEngine {
public:
    // Operation names, as calls and observers report them. Pausing and resuming name what
    // they act on, like the two stops.
    static constexpr const char* kEffect = "effect";              // one-shot effect; path
    static constexpr const char* kLoop = "loop";                  // looping effect; path
    static constexpr const char* kMusic = "music";                // music started; path
    static constexpr const char* kStopEffects = "stop-effects";   // path empty
    static constexpr const char* kStopMusic = "stop-music";       // path of the loaded track
    static constexpr const char* kPauseEffects = "pause-effects"; // path empty
    static constexpr const char* kResumeEffects = "resume-effects";
    static constexpr const char* kPauseMusic = "pause-music"; // path of the loaded track
    static constexpr const char* kResumeMusic = "resume-music";

    struct Call {
        double time = 0;  // game seconds from the clock
        std::string op;   // one of the names above
        std::string path; // asset path, or empty
        bool loop = false;
        unsigned id = 0; // the effect id given, for effect and loop
    };
    struct LoopingEffect {
        unsigned id = 0;
        std::string path;
        bool paused = false;
    };
    enum class MusicState { Stopped, Playing, Paused };

    // The backend behind AudioEngine::instance() when it is a recording one, else null.
    static RecordingAudioEngine* current();

    // Game time in seconds for each call; the platform sets it (default: always 0).
    void setClock(std::function<double()> clock);
    // Called after each call is recorded with its op and path (traces); empty removes it.
    void setObserver(std::function<void(const std::string& op, const std::string& path)> fn);

    const std::vector<Call>& calls() const { return calls_; }
    // The ops in order, for compact expectations.
    std::vector<std::string> ops() const;
    void clearCalls() { calls_.clear(); }

    // Looping effects started and not stopped, in the order they started (paused ones too).
    const std::vector<LoopingEffect>& loopingEffects() const { return loops_; }
    // Whether a looping effect is sounding now (started, not stopped, not paused).
    bool isAnyEffectLooping() const;
    MusicState musicState() const { return musicState_; }
    // The track last started; kept after a stop, as the loaded data is.
    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoop_; }

    // One-shot effects are not kept as playing: the recorder knows no lengths, and they end
    // by themselves. A path missing from the asset root is logged once ("audio: ...") and
    // still recorded and given an id, so that play goes on as it would with the sound.
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    // True while the track plays and is not paused.
    bool isBackgroundMusicPlaying() const override;

private:
    void record(const char* op, const std::string& path, bool loop = false, unsigned id = 0);
    void checkExists(const std::string& path);

    std::function<double()> clock_;
    std::function<void(const std::string&, const std::string&)> observer_;
    std::vector<Call> calls_;
    std::vector<LoopingEffect> loops_;
    std::set<std::string> reportedMissing_;
    unsigned nextId_ = 1;
    MusicState musicState_ = MusicState::Stopped;
    std::string musicPath_;
    bool musicLoop_ = false;
};

} // namespace engine
