/*
 * Plays a parsed script against a running game, one frame at a time. beforeFrame takes the next
 * command only when the step queue is empty, and expand turns it into idle, touch or immediate
 * steps. Idle and touch steps each let one frame pass, while immediate ones run between frames. An
 * error or a failed expectation goes through fail, which records message and status and ends the
 * script.
 */
#include "ScriptPlayer.h"

#include "GameSession.h"
#include "XdgDirectories.h"

#include "NativeStartup.h"

#include "director/Director.h"
#include "render/Image.h"

namespace desktop {

using headless::ScriptCommand;
using headless::ScriptVerb;

ScriptPlayer::ScriptPlayer(headless::GameSession& session, std::vector<ScriptCommand> commands,
                           std::string scriptName, std::string shotsDir)
    : session_(session), commands_(std::move(commands)), scriptName_(std::move(scriptName)),
      shotsDir_(std::move(shotsDir))
{
}

// True means a frame should run before the next call; false means the script has ended, by its
// last command or by a failure.
bool ScriptPlayer::beforeFrame()
{
    while (!ended_) {
        if (steps_.empty()) {
            if (next_ >= commands_.size()) {
                ended_ = true;
                break;
            }
            // A command may add no steps, such as a wait of zero frames; the loop then goes
            // straight on to the next one. False comes from fail, which has already ended the
            // script.
            if (!expand(commands_[next_++])) break;
            continue;
        }
        Step& s = steps_.front();
        switch (s.kind) {
        case Step::Kind::Idle:
            // The frame about to run is counted here, so a step of 3 returns true three times and
            // is removed on the third.
            if (--s.frames <= 0) steps_.pop_front();
            return true;
        case Step::Kind::Touch:
            // The touch goes in now and arrives with the frame that follows.
            engine::Director::instance().touchDispatcher().queueTouch(s.phase, kTouchId, s.at);
            steps_.pop_front();
            return true;
        case Step::Kind::Now: {
            // Moved out before the pop, because s refers to the front of the queue and dies with
            // it. The action may also call fail, which clears the queue.
            const std::function<bool()> action = std::move(s.action);
            steps_.pop_front();
            if (!action()) ended_ = true;
            break;
        }
        }
    }
    return false;
}

// Returns false in every case, so that expand, shot and the actions can report an error and stop
// in one return statement.
bool ScriptPlayer::fail(const ScriptCommand& cmd, int status, const std::string& why)
{
    message_ = scriptName_ + ":" + std::to_string(cmd.line) + ": " + why;
    status_ = status;
    ended_ = true;
    steps_.clear();
    return false;
}

// Queues one touch per frame, moves + 2 in all. With moves 0 it is a tap: down in one frame, up in
// the next.
void ScriptPlayer::touches(engine::Vec2 from, engine::Vec2 to, int moves)
{
    using engine::TouchPhase;
    steps_.push_back({Step::Kind::Touch, TouchPhase::Began, from, 0, {}});
    for (int i = 1; i <= moves; ++i) {
        // Runs up to exactly 1, so the last move lies on the end point. From x 100 to 200 in 4
        // moves the touch visits 125, 150, 175 and 200, then ends at 200.
        const float k = static_cast<float>(i) / static_cast<float>(moves);
        steps_.push_back({Step::Kind::Touch, TouchPhase::Moved, from + (to - from) * k, 0, {}});
    }
    steps_.push_back({Step::Kind::Touch, TouchPhase::Ended, to, 0, {}});
}

bool ScriptPlayer::shot(const ScriptCommand& cmd)
{
    const std::string path = shotsDir_.empty() ? cmd.text : shotsDir_ + "/" + cmd.text;
    const std::size_t slash = path.rfind('/');
    // Only a path with a directory part needs one made; a bare file name or a file directly under
    // the root skips this.
    if (slash != std::string::npos && slash > 0 && !XdgDirectories::makeDirectories(path.substr(0, slash))) {
        return fail(cmd, kScriptError, "cannot create the directory of " + path);
    }
    if (!engine::Image::savePng(session_.currentFrame(), path)) return fail(cmd, kScriptError, "cannot write " + path);
    shots_.push_back(path);
    return true;
}

bool ScriptPlayer::expand(const ScriptCommand& cmd)
{
    using engine::TouchPhase;
    using headless::GameSession;
    // Node positions are taken when the command starts, as the headless runner does.
    auto nodePoint = [&](engine::Vec2* at) {
        // Steps of earlier commands are used up by now, so the node is looked for in the scene
        // they led to. The point is then fixed: a node that moves during a drag is not followed.
        engine::Node* node = session_.findNode(cmd.text);
        if (!node) {
            const std::string scene = session_.runningSceneName();
            return fail(cmd, kScriptError,
                        "no node named '" + cmd.text + "' in the running scene" + (scene.empty() ? "" : " " + scene));
        }
        *at = GameSession::nodeCentre(node);
        return true;
    };
    // The action is queued, not called here; beforeFrame runs it in the same call, with no frame
    // in between.
    auto now = [&](std::function<bool()> action) { steps_.push_back({Step::Kind::Now, TouchPhase::Began, {}, 0, std::move(action)}); };

    switch (cmd.verb) {
    case ScriptVerb::Wait: {
        const int frames = GameSession::framesFor(cmd.seconds, engine::Director::instance().animationInterval());
        if (frames > 0) steps_.push_back({Step::Kind::Idle, TouchPhase::Began, {}, frames, {}});
        return true;
    }
    case ScriptVerb::TapPoint:
    case ScriptVerb::TapNode: {
        engine::Vec2 p = GameSession::designToWindow(cmd.x1, cmd.y1);
        if (cmd.verb == ScriptVerb::TapNode && !nodePoint(&p)) return false;
        touches(p, p, 0);
        return true;
    }
    case ScriptVerb::DragPoints:
    case ScriptVerb::DragNode: {
        engine::Vec2 from = GameSession::designToWindow(cmd.x1, cmd.y1);
        if (cmd.verb == ScriptVerb::DragNode && !nodePoint(&from)) return false;
        touches(from, GameSession::designToWindow(cmd.x2, cmd.y2), cmd.moves);
        return true;
    }
    case ScriptVerb::Down:
    case ScriptVerb::Move:
    case ScriptVerb::Up:
    case ScriptVerb::Cancel: {
        static const TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                             TouchPhase::Cancelled};
        // Relies on Down, Move, Up and Cancel being consecutive in ScriptVerb, in the order of the
        // table: Up gives index 2, which is Ended.
        const int index = static_cast<int>(cmd.verb) - static_cast<int>(ScriptVerb::Down);
        steps_.push_back({Step::Kind::Touch, kPhases[index], GameSession::designToWindow(cmd.x1, cmd.y1), 0, {}});
        return true;
    }
    case ScriptVerb::Host:
        now([this, text = cmd.text] {
            session_.deliverHostMessage(text);
            return true;
        });
        return true;
    case ScriptVerb::Background:
        now([] {
            pebblebrook::onPause();
            return true;
        });
        return true;
    case ScriptVerb::Foreground:
        now([] {
            pebblebrook::onResume();
            return true;
        });
        return true;
    case ScriptVerb::Shot:
        // The command is captured by value, so the queued action keeps its own copy for the path
        // and for the line number in an error.
        now([this, cmd] { return shot(cmd); });
        return true;
    case ScriptVerb::Dump:
        now([this] {
            session_.traceDump();
            return true;
        });
        return true;
    case ScriptVerb::ExpectScene:
        // Compares once, without waiting for a scene change to finish; a script that needs time
        // for it puts a wait before this command.
        now([this, cmd] {
            const std::string running = session_.runningSceneName();
            if (running == cmd.text) return true;
            return fail(cmd, kExpectationFailed,
                        "expected the scene " + cmd.text + ", but " +
                            (running.empty() ? std::string("no scene") : running) + " is running");
        });
        return true;
    }
    return fail(cmd, kScriptError, "unknown command");
}

} // namespace desktop
