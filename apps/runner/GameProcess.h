// The process state a game lives in, on the headless platform: made fresh, as a new process on
// the device starts, and let go again when the game ends. The runners' session and the tests'
// harness both stand on it, so every game begins from the same state whoever starts it.
//
// Fresh means: the director reset (no scenes, actions, schedules, touches or observers; default
// interval and window), the game's registry of host callbacks empty, the settings forgotten in
// memory, a recording audio backend timed by game time, the host channel's sender given, and
// the window of the size asked. The files come after, in openFiles(), so that observers put in
// place in between (traces, log sinks) hear what opening them logs.
//
// Kept from game to game, on purpose: the texture cache (the pictures of one asset root are the
// same bytes in every game; benchmarks empty it themselves when they want it cold) and the
// files on disk (a relaunch finds its settings).
#pragma once

#include "platform/headless/HeadlessPlatform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace runner {

class GameProcess {
public:
    struct Config {
        int width = 960; // window pixels
        int height = 640;
        bool draw = true;                     // draw every frame; off: only the state matters
        int renderThreads = 0;                // threads that draw each frame; 0: the engine's default
        std::optional<uint32_t> particleSeed; // seed of the particle emitters for this game
        // Hears every outgoing host message; empty: they go nowhere.
        std::function<void(const std::string& wireText)> hostSender;
    };

    explicit GameProcess(const Config& config);
    // Ends the game: the scenes end and are released, the application, the host callbacks,
    // the settings in memory and the sound backend are gone, the host channel, the log sink
    // and the writable directory are let go, and the particle seed is what it was before.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The asset root (kept as it is when empty) and the writable directory (ending with a
    // separator or not) set, and the settings opened there.
    void openFiles(const std::string& assetRoot, const std::string& writableDir);

    engine::HeadlessPlatform& platform() { return *platform_; }
    // Game seconds: frames run times the animation interval (it stops while in the background).
    static double gameTime();

private:
    std::optional<engine::HeadlessPlatform> platform_; // made once the director is reset
    uint32_t seedBefore_ = 0;
};

} // namespace runner
