/*
 * Passes sound requests on to the shared audio engine, reading the mute settings afresh at each
 * check, so a changed setting counts from the next request.
 */
#include "Music.h"

#include "audio/AudioEngine.h"
#include "platform/Settings.h"

namespace {

// A key that was never stored reads as false, so nothing is muted by default.
bool setting(const char* key) { return engine::Settings::instance().getBool(key, false); }

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

// Never reset: callers compare two readings, so only a change matters.
unsigned long oneShotsStarted = 0;

} // namespace

void Music::playSound(const std::string& path)
{
    if (setting("isSoundMute")) return;
    audio().playEffect(path, false);
    ++oneShotsStarted;
}

bool Music::effectsMuted() { return setting("isSoundMute"); }

unsigned long Music::soundsStarted() { return oneShotsStarted; }

unsigned Music::playEffectInLoop(const std::string& path, bool loop)
{
    // Loops (the car engine, the rubbing) sound even while one-shot sounds are muted.
    return audio().playEffect(path, loop);
}

void Music::stopAllEffect() { audio().stopAllEffects(); }

void Music::playBackgrongInGameMusic(const std::string& path)
{
    if (setting("isMuteOnOff")) return;
    audio().playBackgroundMusic(path, true);
}

void Music::stopBackgrongInGameMusic()
{
    if (setting("isMuteOnOff")) return;
    audio().stopBackgroundMusic();
}
