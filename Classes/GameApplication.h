// The game's application delegate: launching runs the main menu; background and foreground
// stop and start the frames and the sound.
#pragma once

#include "director/Application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Attaches the view, turns statistics off, 1/60 s frames, runs the main menu and marks
    // the first launch. Always true.
    bool applicationDidFinishLaunching() override;
    // No more frames; music and effects paused (the mute settings are not consulted).
    void applicationDidEnterBackground() override;
    // Frames again; music and effects resumed.
    void applicationWillEnterForeground() override;
};
