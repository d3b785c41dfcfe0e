// The game in a window: opens the desktop's video, window and sound, starts the game the way
// the device does, then runs the loop: window events to touches and lifecycle calls, frames
// paced at the game's interval (a script, when there is one, says what each frame brings), the
// frame shown letterboxed, the desktop host's work between frames. Before a web page opens,
// and before Escape or the window's close button end the game, a grown-up answers the gate's
// question, drawn over the paused game.
#pragma once

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "GateView.h"
#include "GrownUpGate.h"
#include "LinkOpener.h"

#include "runner/GameSession.h"
#include "runner/RunFiles.h"
#include "runner/ScriptPlayer.h"

#include "platform/desktop/DesktopEvent.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FramePacer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class DesktopVideo;
class SdlMixerAudioEngine;
class WindowEventPump;
} // namespace engine

namespace desktop {

class DesktopGame {
public:
    // Exit statuses beyond the script's (0 done, 1 a failed expect-scene, 2 a bad script).
    static constexpr int kNoWindow = 3;

    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Plays until the game is left (the gate answered, or an interrupt), or the script ends;
    // returns the exit status.
    int run();

private:
    // --- the steps of run(), in order ---
    // The script, the trace and the writable directory (the game's XDG data directory unless
    // one is given); false when one of them cannot be had (said why).
    bool prepareFiles();
    // The video and the window; false when either cannot be opened (said why).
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
    // desktop's (links after the grown-up's question, the photo to the pictures folder).
    void answerHostMessagesOnTheDesktop();

    // --- parts of one turn of the loop ---
    // Runs the frames due now, each after the script's part of it; the number run.
    int runDueFrames();
    // Shows the last frame when it is a new one.
    void presentNewFrame();
    // The desktop host's queued work.
    void doTheDesktopHostsWork();
    // Sleeps in the event queue until the next frame is due or an event arrives.
    void waitForTheNextFrame();
    // While the game is paused: no frames; sleeps until the window says something (briefly
    // while an opener is watched).
    void waitWhilePaused();

    // --- events ---
    void handle(const engine::DesktopEvent& event);
    void handleKey(const engine::DesktopEvent& event);
    void queueTouches(const std::vector<engine::SurfaceTouchMapper::TouchEvent>& touches);

    // --- the grown-up's gate ---
    void askTheGrownUp(GrownUpGate::Purpose purpose, const std::string& link = {});
    // "why; the question: 7 x 8" into the log.
    void logTheQuestion(const std::string& why);
    // A press of one of the gate's buttons, or the key that means it.
    void pressOnTheGate(const GateView::Press& press);
    void touchTheGate(const std::vector<engine::SurfaceTouchMapper::TouchEvent>& touches);
    // The opener's outcome, once it is known.
    void watchTheOpener();
    // Draws the gate's screen over the paused game, or the game again once it has closed.
    void showTheGate();

    // The game runs while the window is in the foreground and no gate is shown; each change
    // pauses or resumes it as the device's activity would be (sound paused, no frames).
    void followTheGamesPause();

    DesktopOptions options_;
    const bool scripted_;
    runner::RunFiles files_;
    std::unique_ptr<engine::DesktopVideo> video_; // before the window: it closes after it
    engine::DesktopWindow window_;
    std::unique_ptr<engine::WindowEventPump> pump_;
    std::unique_ptr<runner::GameSession> session_;
    engine::SdlMixerAudioEngine* mixer_ = nullptr; // the session's sound, when it could open
    const LinkOpener opener_;
    std::unique_ptr<DesktopHost> desktopHost_;
    std::optional<runner::ScriptPlayer> player_;
    std::optional<engine::FramePacer> pacer_;
    uint64_t presentedFrame_ = 0;
    bool quit_ = false;
    int status_ = runner::ScriptPlayer::kDone;

    GrownUpGate gate_;
    std::unique_ptr<GateView> gateView_; // made with the session, whose asset source it reads
    std::unique_ptr<LinkOpener::Opening> opening_;
    GateView::Press gatePressBegun_;
    engine::Frame gateFrame_;
    bool gamePaused_ = false;
};

} // namespace desktop
