// The game in a window: opens SDL's window and sound, starts the game the way the device does,
// then runs the loop: window events to touches and lifecycle calls, frames paced at the game's
// interval (a script, when there is one, says what each frame brings), the frame shown
// letterboxed, the desktop host's work between frames.
#pragma once

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "LinkOpener.h"

#include "runner/GameSession.h"
#include "runner/RunFiles.h"
#include "runner/ScriptPlayer.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/TouchInputMapper.h"
#include "platform/desktop/WindowActivity.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SdlMixerAudioEngine;
}

namespace desktop {

class DesktopGame {
public:
    // Exit statuses beyond the script's (0 done, 1 a failed expect-scene, 2 a bad script).
    static constexpr int kNoWindow = 3;

    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Plays until Escape, closing the window, or the end of the script; returns the exit status.
    int run();

private:
    // SDL's video and events, started for the game's lifetime (audio is opened by its backend).
    class SdlVideo;

    // --- the steps of run(), in order ---
    // The script, the trace and the writable directory (the game's XDG data directory unless
    // one is given); false when one of them cannot be had (said why).
    bool prepareFiles();
    // SDL and the window; false when either cannot be opened (said why).
    bool openWindow();
    // The session on the window's size, its sound through the mixer, its host messages
    // answered on the desktop, the script ready to play; then the game starts and its first
    // frame is shown.
    void startGame();
    // Frames until something asks to quit; the script's end sets the exit status.
    void playUntilQuit();
    // Lets go of the game's observers and ends the session; the trace keeps everything.
    void endGame();

    // --- parts of startGame ---
    // The session sets up a recording backend for the headless runner; the window plays
    // sound instead, so the mixer takes its place before the game starts, traced the same way.
    void playSoundThroughTheMixer();
    // Every host message goes to the session's host (trace, timed answers) and to the
    // desktop's (links after a grown-up confirms, the photo to the pictures folder).
    void answerHostMessagesOnTheDesktop();

    // --- parts of one turn of the loop ---
    // Runs the frames due now, each after the script's part of it; the number run.
    int runDueFrames();
    // Shows the last frame when it is a new one.
    void presentNewFrame();
    // The desktop host's queued work; a dialog held the loop, and that time owes no frames.
    void doTheDesktopHostsWork();
    // Sleeps in the event queue until the next frame is due or an event arrives.
    void waitForTheNextFrame();
    // In the background: no frames; sleeps until the window says something.
    void waitInTheBackground();

    // --- events ---
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // Without a script, focus and visibility send the game to the background and back.
    void followTheWindowsFocus(Uint8 windowEvent);
    // Touch and mouse input map to the game's window through the window's size now.
    void followTheWindowsSize();
    void queueTouches(const std::vector<engine::TouchInputMapper::TouchEvent>& touches);

    DesktopOptions options_;
    const bool scripted_;
    runner::RunFiles files_;
    std::unique_ptr<SdlVideo> sdl_; // before the window: it closes after it
    engine::DesktopWindow window_;
    std::unique_ptr<runner::GameSession> session_;
    engine::SdlMixerAudioEngine* mixer_ = nullptr; // the session's sound, when it could open
    const LinkOpener opener_;
    std::unique_ptr<DesktopHost> desktopHost_;
    std::optional<runner::ScriptPlayer> player_;
    engine::TouchInputMapper input_;
    engine::WindowActivity activity_;
    std::optional<engine::FramePacer> pacer_;
    uint64_t presentedFrame_ = 0;
    bool quit_ = false;
    int status_ = runner::ScriptPlayer::kDone;
};

} // namespace desktop
