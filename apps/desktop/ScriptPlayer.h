// Plays a script of the headless runner in the window, in real time: the game loop asks it
// before every frame what that frame brings (a touch, a wait, host text, a shot), so the window
// keeps drawing and pacing its frames while the script runs. A touch takes one frame, as in
// the headless runner, and a wait its whole frames.
#pragma once

#include "ScriptCommand.h"

#include "base/Vec2.h"
#include "scene/Touch.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace headless {
class GameSession;
}

namespace desktop {

class ScriptPlayer {
public:
    // The exit statuses of the headless runner.
    static constexpr int kDone = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;
    // The touch id the script's finger uses.
    static constexpr int kTouchId = 1;

    ScriptPlayer(headless::GameSession& session, std::vector<headless::ScriptCommand> commands,
                 std::string scriptName, std::string shotsDir);

    // Does the script's part of the next frame; false once the script has ended, with status()
    // and message() saying how (no frame is owed then).
    bool beforeFrame();
    bool ended() const { return ended_; }
    int status() const { return status_; }
    // "menu.txt:12: ..." for a failure, else empty.
    const std::string& message() const { return message_; }
    const std::vector<std::string>& shots() const { return shots_; }

private:
    // One frame's worth of a command, or an action that takes no frame.
    struct Step {
        enum class Kind { Touch, Idle, Now } kind = Kind::Idle;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        engine::Vec2 at;
        int frames = 0;                  // Idle
        std::function<bool()> action;    // Now: false when the script must stop
    };
    // Turns the next command into steps; false when it failed (the script ends).
    bool expand(const headless::ScriptCommand& cmd);
    bool fail(const headless::ScriptCommand& cmd, int status, const std::string& why);
    void touches(engine::Vec2 from, engine::Vec2 to, int moves);
    bool shot(const headless::ScriptCommand& cmd);

    headless::GameSession& session_;
    std::vector<headless::ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::deque<Step> steps_;
    std::string scriptName_;
    std::string shotsDir_;
    bool ended_ = false;
    int status_ = kDone;
    std::string message_;
    std::vector<std::string> shots_;
};

} // namespace desktop
