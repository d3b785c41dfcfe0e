/*
 * Plays sound effects and one music track through SDL_mixer, loading each asset by its path on
 * first use. A play call reports itself to the observer, looks the sound up in a cache or loads
 * it, then hands it to the mixer. A path that fails to load goes into unplayable_, which both
 * loaders consult before reading the asset again. Effects are followed by pairing mixer channels
 * with ids, music by a started flag combined with the mixer's own state. The mixer has to be
 * running before an engine is constructed, which open() sees to, and the destructor undoes that
 * setup.
 */
#include "audio/sdl/SdlMixerAudioEngine.h"

#include "audio/recording/RecordingAudioEngine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

// Opens SDL's audio and the mixer on the driver SDL picks; false (everything closed) on failure.
bool openMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) == 0) return true;
    // Audio is already initialised here. Left up, it would keep its current driver, and a retry
    // with another SDL_AUDIODRIVER would have no effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::open()
{
    if (!openMixer()) {
        log("audio: no sound device (%s); playing into SDL's dummy driver", SDL_GetError());
        // The last argument overwrites an existing value, so a driver named in the environment
        // does not win over the fallback.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!openMixer()) {
            log("audio: cannot open even the dummy driver: %s", SDL_GetError());
            return nullptr;
        }
    }
    // The pack's music and prompts are MP3 data whatever their names say.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder: %s", Mix_GetError());
    // Matches the size of channelIds_, so a channel number the mixer hands out is a valid index
    // there.
    Mix_AllocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlMixerAudioEngine>(new SdlMixerAudioEngine(driver ? driver : ""));
}

// Ids start at 1, so a zero in channelIds_ marks a channel that has not played an effect yet.
SdlMixerAudioEngine::SdlMixerAudioEngine(std::string driver) : driver_(std::move(driver)), channelIds_(kChannels, 0) {}

SdlMixerAudioEngine::~SdlMixerAudioEngine()
{
    // Nothing may still be playing data that is about to be freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and tracks are freed while the mixer is still open. The bytes behind the tracks are
    // members, destroyed after this body, so they outlast the tracks that read them.
    for (auto& c : chunks_) Mix_FreeChunk(c.second);
    for (auto& t : tracks_) Mix_FreeMusic(t.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioEngine::notify(const char* op, const std::string& path)
{
    if (observer_) observer_(op, path);
}

void SdlMixerAudioEngine::cannotOpen(const std::string& path, const char* why)
{
    // Logged once: a scene that plays a missing prompt on every tap must not flood the log.
    if (unplayable_.insert(path).second) log("audio: cannot open %s: %s", path.c_str(), why);
}

Mix_Chunk* SdlMixerAudioEngine::chunkFor(const std::string& path)
{
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    if (unplayable_.count(path)) return nullptr;
    const auto bytes = FileSystem::instance().readAsset(path);
    if (!bytes) {
        cannotOpen(path, "it cannot be read");
        return nullptr;
    }
    // The chunk is decoded whole; the bytes are not needed after.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) {
        cannotOpen(path, Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

Mix_Music* SdlMixerAudioEngine::musicFor(const std::string& path)
{
    auto it = tracks_.find(path);
    if (it != tracks_.end()) return it->second;
    if (unplayable_.count(path)) return nullptr;
    auto bytes = FileSystem::instance().readAsset(path);
    if (!bytes) {
        cannotOpen(path, "it cannot be read");
        return nullptr;
    }
    // Music is decoded as it plays: its bytes stay as long as the track.
    auto data = std::make_unique<std::vector<uint8_t>>(std::move(*bytes));
    // The final 1 makes the mixer close the SDL_RWops wrapper, not the bytes it points at. Moving
    // the pointer into trackBytes_ leaves the vector's buffer where it is, so the address given
    // here stays valid.
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1);
    if (!music) {
        cannotOpen(path, Mix_GetError());
        return nullptr;
    }
    tracks_[path] = music;
    trackBytes_[path] = std::move(data);
    return music;
}

// Returns an id for isEffectPlaying, or 0 when the sound cannot be loaded or no channel is free.
// The observer is told first, so it hears of skipped effects too.
unsigned SdlMixerAudioEngine::playEffect(const std::string& path, bool loop)
{
    notify(loop ? RecordingAudioEngine::kLoop : RecordingAudioEngine::kEffect, path);
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // Channel -1 asks for the first free channel. The last argument counts repeats: -1 repeats
    // forever, 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (!channelsFullLogged_) log("audio: all %d channels are busy; %s is skipped", kChannels, path.c_str());
        channelsFullLogged_ = true;
        return 0;
    }
    // With a 32-bit unsigned, id 4294967295 is followed by 0, which the next line turns into 1.
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 means "not played"
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// An id stays in its slot after the effect ends, so the mixer is asked whether the channel still
// plays. Once another effect takes the channel the old id is overwritten, no slot matches and the
// answer is false.
bool SdlMixerAudioEngine::isEffectPlaying(unsigned id) const
{
    if (id == 0) return false;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelIds_[static_cast<std::size_t>(ch)] == id) return Mix_Playing(ch) != 0;
    }
    return false;
}

std::size_t SdlMixerAudioEngine::cachedSounds() const { return chunks_.size() + tracks_.size(); }

void SdlMixerAudioEngine::stopAllEffects()
{
    notify(RecordingAudioEngine::kStopEffects, "");
    Mix_HaltChannel(-1);
}

void SdlMixerAudioEngine::pauseAllEffects()
{
    notify(RecordingAudioEngine::kPauseEffects, "");
    Mix_Pause(-1);
}

void SdlMixerAudioEngine::resumeAllEffects()
{
    notify(RecordingAudioEngine::kResumeEffects, "");
    Mix_Resume(-1);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    notify(RecordingAudioEngine::kMusic, path);
    Mix_HaltMusic();
    // Cleared before loading, so both early returns below leave the music marked as not started.
    musicStarted_ = false;
    // Kept even when the track fails to load: later stop, pause and resume notices name the path
    // last asked for.
    musicPath_ = path;
    Mix_Music* music = musicFor(path);
    if (!music) return;
    // For music, 1 plays the track through once, unlike the effect call, where 0 does.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        cannotOpen(path, Mix_GetError());
        return;
    }
    musicStarted_ = true;
}

void SdlMixerAudioEngine::stopBackgroundMusic()
{
    // The decoded track stays in the cache for the next start.
    notify(RecordingAudioEngine::kStopMusic, musicPath_);
    Mix_HaltMusic();
    musicStarted_ = false;
}

void SdlMixerAudioEngine::pauseBackgroundMusic()
{
    notify(RecordingAudioEngine::kPauseMusic, musicPath_);
    Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic()
{
    notify(RecordingAudioEngine::kResumeMusic, musicPath_);
    Mix_ResumeMusic();
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const
{
    // musicStarted_ stays true when a track runs out, which the second test catches. The mixer
    // counts paused music as playing, so the third test is needed as well.
    return musicStarted_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace engine
