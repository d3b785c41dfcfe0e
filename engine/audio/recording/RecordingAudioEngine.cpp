/*
 * Stands in for real sound by keeping a small model of what would be playing and a log of the
 * calls made. Each playback method updates the model first and then goes through record(), which
 * stamps the time, stores the call and tells the observer. Looping effects live in a list, and
 * music is one path with a three-way state.
 */
#include "audio/recording/RecordingAudioEngine.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace engine {

RecordingAudioEngine* RecordingAudioEngine::current()
{
    // instance() makes a recording backend when none is installed, so this is null only while
    // another kind is in use.
    return dynamic_cast<RecordingAudioEngine*>(&AudioEngine::instance());
}

void RecordingAudioEngine::setClock(std::function<double()> clock) { clock_ = std::move(clock); }

void RecordingAudioEngine::setObserver(std::function<void(const std::string& op, const std::string& path)> fn)
{
    observer_ = std::move(fn);
}

std::vector<std::string> RecordingAudioEngine::ops() const
{
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& c : calls_) out.push_back(c.op);
    return out;
}

bool RecordingAudioEngine::isAnyEffectLooping() const
{
    for (const auto& l : loops_) {
        if (!l.paused) return true;
    }
    return false;
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop)
{
    checkExists(path);
    // Ids start at 1, leaving 0 for an effect that could not be played.
    const unsigned id = nextId_++;
    if (loop) loops_.push_back({id, path, false});
    record(loop ? kLoop : kEffect, path, loop, id);
    return id;
}

void RecordingAudioEngine::stopAllEffects()
{
    loops_.clear();
    record(kStopEffects, "");
}

void RecordingAudioEngine::pauseAllEffects()
{
    // Marks loops paused but keeps them listed, so a resume can bring them back; one-shot effects
    // are not tracked.
    for (auto& l : loops_) l.paused = true;
    record(kPauseEffects, "");
}

void RecordingAudioEngine::resumeAllEffects()
{
    for (auto& l : loops_) l.paused = false;
    record(kResumeEffects, "");
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    checkExists(path);
    musicPath_ = path;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    record(kMusic, path, loop);
}

void RecordingAudioEngine::stopBackgroundMusic()
{
    musicState_ = MusicState::Stopped;
    // musicPath_ outlives the stop, so the record still names the track, or is empty if none was
    // ever started.
    record(kStopMusic, musicPath_);
}

void RecordingAudioEngine::pauseBackgroundMusic()
{
    // Only playing music can become paused; otherwise pausing a stopped track would let a later
    // resume start it.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
    record(kPauseMusic, musicPath_);
}

void RecordingAudioEngine::resumeBackgroundMusic()
{
    // Resuming a stopped track does not start it again.
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
    record(kResumeMusic, musicPath_);
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const { return musicState_ == MusicState::Playing; }

void RecordingAudioEngine::record(const char* op, const std::string& path, bool loop, unsigned id)
{
    calls_.push_back({clock_ ? clock_() : 0.0, op, path, loop, id});
    // Runs last, so an observer that looks at the backend sees this call and the state after it.
    if (observer_) observer_(op, path);
}

void RecordingAudioEngine::checkExists(const std::string& path)
{
    const FileSystem& fs = FileSystem::instance();
    // Without assets there is nothing to check against (engine tests).
    if (!fs.hasAssets() || reportedMissing_.count(path)) return;
    if (fs.assetExists(path)) return;
    // Only missing paths are remembered, to log them once; a path that was found is looked up
    // again next time.
    reportedMissing_.insert(path);
    log("audio: cannot find %s in %s", path.c_str(), fs.assets().describe().c_str());
}

} // namespace engine
