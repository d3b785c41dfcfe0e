// The one door through which the game plays sound; applies the two mute settings.
#pragma once

#include <string>

class Music {
public:
    // Once, as an effect, unless "isSoundMute" is true.
    static void playSound(const std::string& path);
    // As an effect, looping when loop is true; ignores "isSoundMute". Returns the effect id.
    static unsigned playEffectInLoop(const std::string& path, bool loop);
    static void stopAllEffect();
    // Starts looping background music unless "isMuteOnOff" is true.
    static void playBackgrongInGameMusic(const std::string& path);
    // Stops the music (keeping its data) unless "isMuteOnOff" is true.
    static void stopBackgrongInGameMusic();
    // True while "isSoundMute" is: one-shot sounds are not played.
    static bool effectsMuted();
    // How many one-shot sounds playSound has started so far (muted ones are not counted): a
    // scene that sees the number change knows a prompt may be playing.
    static unsigned long soundsStarted();
};
