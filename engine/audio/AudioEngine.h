// Sound effects and one background music track. Backends live beside this file.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The backend in use; a recording backend until a platform installs another.
    static AudioEngine& instance();
    // Takes ownership; null goes back to a fresh recording backend.
    static void setInstance(std::unique_ptr<AudioEngine> backend);

    // Asset path; returns an id for the playing effect (0 when it could not be played).
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Starts the track, replacing any music that was playing.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the track but keeps its data loaded.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

} // namespace engine
