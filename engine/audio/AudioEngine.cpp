#include "audio/AudioEngine.h"

#include "audio/recording/RecordingAudioEngine.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& installed()
{
    static std::unique_ptr<AudioEngine> backend;
    return backend;
}
} // namespace

AudioEngine& AudioEngine::instance()
{
    auto& backend = installed();
    if (!backend) backend = std::make_unique<RecordingAudioEngine>();
    return *backend;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> backend)
{
    // Null goes back to a fresh recording backend on the next use.
    installed() = std::move(backend);
}

} // namespace engine
