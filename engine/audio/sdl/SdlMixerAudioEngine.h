// The audio backend that plays through SDL_mixer: effects on a pool of channels, each given
// an id, and one music stream. Decoded sounds are kept by path for the next time.
#pragma once

#include "audio/AudioEngine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
public:
    // Enough for the prompts, effects and loops that overlap in the busiest scene, twice over.
    static constexpr int kChannels = 32;

    // Opens the sound device; without one (no sound card, as under CI) it falls back to SDL's
    // dummy driver, which plays into nothing. Null only when even that cannot be opened.
    static std::unique_ptr<SdlMixerAudioEngine> open();
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driver() const { return driver_; }
    // Whether the effect with that id is still sounding (paused counts as sounding).
    bool isEffectPlaying(unsigned id) const;
    // Sounds decoded and kept, and paths that could not be opened (each logged once).
    std::size_t cachedSounds() const;
    std::size_t unplayableSounds() const { return unplayable_.size(); }

    // Called after each call with the recording backend's op names ("effect", "loop",
    // "music", "stop-effects", ...) and the path; traces. Empty removes it.
    void setObserver(std::function<void(const std::string& op, const std::string& path)> fn)
    {
        observer_ = std::move(fn);
    }

private:
    explicit SdlMixerAudioEngine(std::string driver);
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    void cannotOpen(const std::string& path, const char* why);
    void notify(const char* op, const std::string& path);

    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::map<std::string, std::unique_ptr<std::vector<uint8_t>>> trackBytes_; // what each track reads
    std::set<std::string> unplayable_;
    std::vector<unsigned> channelIds_; // the id of the effect last started on each channel
    unsigned nextId_ = 1;
    std::string musicPath_;
    bool musicStarted_ = false; // started and not stopped (paused or sounding)
    bool channelsFullLogged_ = false;
    std::function<void(const std::string&, const std::string&)> observer_;
};

} // namespace engine
