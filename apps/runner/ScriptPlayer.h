// Plays a parsed script on a game session, one frame at a time: the frame loop asks it before
// every frame what that frame brings (a touch, a frame of a wait), and what takes no frame (host
// text, background and foreground, shots, dumps, scene checks) is done then, between frames.
// The headless runner drives it as fast as frames can be made, the window in real time; both
// see the same frames. A touch takes one frame, as on the device, and a wait its whole frames.
#pragma once

#include "runner/ScriptCommand.h"

#include "base/Vec2.h"
#include "scene/Touch.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace runner {

class GameSession;

class ScriptPlayer {
public:
    // Exit statuses of a run.
    static constexpr int kDone = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;
    // The touch id the script's finger uses.
    static constexpr int kTouchId = 1;

    // scriptName names the script in messages; shotsDir is where shot files go ("" for the
    // working directory).
    ScriptPlayer(GameSession& session, std::vector<ScriptCommand> commands, std::string scriptName,
                 std::string shotsDir);

    // Does the script's part of the next frame; false once the script has ended, with status()
    // and message() saying how (no frame is owed then).
    bool beforeFrame();
    // Plays the script to its end, running the session's frames itself; returns status().
    int playToEnd();

    bool ended() const { return ended_; }
    int status() const { return status_; }
    // "menu.txt:12: no node named 'x' in the running scene MainMenu" for a failure, else empty.
    const std::string& message() const { return message_; }
    // Every picture written by shot, in order.
    const std::vector<std::string>& shots() const { return shots_; }

private:
    // One frame's worth of a command, or an action between frames.
    struct Step {
        enum class Kind { Touch, Wait, Now } kind = Kind::Wait;
        engine::TouchPhase phase = engine::TouchPhase::Began; // Touch
        engine::Vec2 at;                                      // Touch, in window points
        int frames = 0;                                       // Wait
        std::function<bool()> action;                         // Now: false when the script must stop
    };
    // Turns a command into its steps; false when it failed (the script ends).
    bool expand(const ScriptCommand& cmd);
    bool fail(const ScriptCommand& cmd, int status, const std::string& why);
    void touch(engine::TouchPhase phase, engine::Vec2 at);
    // Down at from, moves evenly to `to` (one a frame), up there.
    void stroke(engine::Vec2 from, engine::Vec2 to, int moves);
    void now(std::function<bool()> action);
    // A design point of the running scene in window points: where the scene's layer draws it
    // (its own point where no banner squeezes it).
    engine::Vec2 scenePoint(float x, float y) const;
    // The window point of the named node's centre, taken when its command starts; false (the
    // failure set) when the running scene has no such node.
    bool nodePoint(const ScriptCommand& cmd, engine::Vec2* at);
    bool shot(const ScriptCommand& cmd);
    bool expectScene(const ScriptCommand& cmd);

    GameSession& session_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::deque<Step> steps_;
    std::string scriptName_;
    std::string shotsDir_;
    bool ended_ = false;
    int status_ = kDone;
    std::string message_;
    std::vector<std::string> shots_;
};

} // namespace runner
