/*
 * Plays a script by turning each command into small steps and feeding them to the game between
 * frames. beforeFrame takes steps from the queue until one needs a frame, and returns true for the
 * caller to run exactly one. Waits and touches take frames; the other actions run at once and take
 * none. A command is expanded only when the queue is empty, so its nodes and points are looked up
 * after the frames of the commands before it.
 */
#include "runner/ScriptPlayer.h"

#include "scene/Scene.h"

#include "runner/GameSession.h"

#include "NativeStartup.h"

#include "director/Director.h"
#include "render/Image.h"

#include <cerrno>
#include <sys/stat.h>

namespace runner {

namespace {

// Creates dir and its missing parents; true when it is a directory afterwards.
bool makeDirectories(const std::string& dir)
{
    if (dir.empty()) return true;
    std::string partial;
    // The loop goes one past the last character so that the final part is made too: "a/b" makes
    // "a", then "a/b". A leading '/' is skipped, as partial is still empty there.
    for (std::size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || (dir[i] == '/' && i > 0)) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < dir.size()) partial.push_back(dir[i]);
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the result has to be
    // checked.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

ScriptPlayer::ScriptPlayer(GameSession& session, std::vector<ScriptCommand> commands, std::string scriptName,
                           std::string shotsDir)
    : session_(session),
      commands_(std::move(commands)),
      scriptName_(std::move(scriptName)),
      shotsDir_(std::move(shotsDir))
{}

bool ScriptPlayer::beforeFrame()
{
    while (!ended_) {
        if (steps_.empty()) {
            if (next_ >= commands_.size()) {
                ended_ = true;
                break;
            }
            // expand returns false after fail, which has already set ended_ and the status.
            if (!expand(commands_[next_++])) break;
            continue;
        }
        Step& s = steps_.front();
        switch (s.kind) {
        case Step::Kind::Wait:
            // A wait of 3 frames returns true three times and leaves the queue on the third.
            if (--s.frames <= 0) steps_.pop_front();
            return true;
        case Step::Kind::Touch:
            // The touch goes in now and arrives with the frame that follows.
            engine::Director::instance().touchDispatcher().queueTouch(s.phase, kTouchId, s.at);
            steps_.pop_front();
            return true;
        case Step::Kind::Now: {
            // The action is moved out and its step removed before it runs: a failing action calls
            // fail, which clears steps_ and would destroy the function while it is executing.
            const std::function<bool()> action = std::move(s.action);
            steps_.pop_front();
            if (!action()) ended_ = true;
            break;
        }
        }
    }
    return false;
}

int ScriptPlayer::playToEnd()
{
    while (beforeFrame()) session_.runFrame();
    return status_;
}

// Ends the run, dropping queued steps. It returns false so that callers can write "return
// fail(...)".
bool ScriptPlayer::fail(const ScriptCommand& cmd, int status, const std::string& why)
{
    message_ = scriptName_ + ":" + std::to_string(cmd.line) + ": " + why;
    status_ = status;
    ended_ = true;
    steps_.clear();
    return false;
}

void ScriptPlayer::touch(engine::TouchPhase phase, engine::Vec2 at)
{
    Step s;
    s.kind = Step::Kind::Touch;
    s.phase = phase;
    s.at = at;
    steps_.push_back(s);
}

void ScriptPlayer::stroke(engine::Vec2 from, engine::Vec2 to, int moves)
{
    // Each touch takes a frame, so a stroke lasts moves + 2 frames. With 4 moves the finger passes
    // 1/4, 1/2, 3/4 and the whole way, then lifts at the end point. With 0 moves the loop is
    // skipped, along with its division, leaving the press and release of a tap.
    touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= moves; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(moves);
        touch(engine::TouchPhase::Moved, from + (to - from) * k);
    }
    touch(engine::TouchPhase::Ended, to);
}

void ScriptPlayer::now(std::function<bool()> action)
{
    Step s;
    s.kind = Step::Kind::Now;
    s.action = std::move(action);
    steps_.push_back(std::move(s));
}

engine::Vec2 ScriptPlayer::scenePoint(float x, float y) const
{
    const engine::Vec2 design = GameSession::designToWindow(x, y);
    // The scene's layer is what a banner's room squeezes: the point goes where the layer
    // draws that point of its own, so a script touches the same picture with a banner or
    // without one.
    const engine::Scene* scene = session_.runningScene();
    // Without a scene or a child there is no layer to follow, so the plain window mapping serves.
    if (!scene || scene->children().empty()) return design;
    return scene->children().front()->convertToWorldSpace(design);
}

bool ScriptPlayer::nodePoint(const ScriptCommand& cmd, engine::Vec2* at)
{
    // The node is looked up once, when the command is expanded. Its centre is already in window
    // points and must not go through scenePoint.
    engine::Node* node = session_.findNode(cmd.text);
    if (!node) {
        const std::string scene = session_.runningSceneName();
        return fail(cmd, kScriptError,
                    "no node named '" + cmd.text + "' in the running scene" + (scene.empty() ? "" : " " + scene));
    }
    *at = GameSession::nodeCentre(node);
    return true;
}

bool ScriptPlayer::shot(const ScriptCommand& cmd)
{
    const std::string path = shotsDir_.empty() ? cmd.text : shotsDir_ + "/" + cmd.text;
    // A slash at position 0 means the picture goes straight into the root, which needs no making.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) {
        return fail(cmd, kScriptError, "cannot create the directory of " + path);
    }
    if (!engine::Image::savePng(session_.currentFrame(), path)) return fail(cmd, kScriptError, "cannot write " + path);
    shots_.push_back(path);
    return true;
}

bool ScriptPlayer::expectScene(const ScriptCommand& cmd)
{
    const std::string running = session_.runningSceneName();
    if (running == cmd.text) return true;
    return fail(cmd, kExpectationFailed,
                "expected the scene " + cmd.text + ", but " + (running.empty() ? std::string("no scene") : running) +
                    " is running");
}

bool ScriptPlayer::expand(const ScriptCommand& cmd)
{
    using engine::TouchPhase;
    switch (cmd.verb) {
    case ScriptVerb::Wait: {
        Step s;
        s.kind = Step::Kind::Wait;
        s.frames = GameSession::framesFor(cmd.seconds, engine::Director::instance().animationInterval());
        // "wait 0" queues nothing: a step of 0 frames would still cost one, since beforeFrame
        // returns true for each wait step it meets.
        if (s.frames > 0) steps_.push_back(s);
        return true;
    }
    case ScriptVerb::TapPoint:
    case ScriptVerb::TapNode: {
        // For a node the coordinates are still zero, and nodePoint replaces this point.
        engine::Vec2 p = scenePoint(cmd.x1, cmd.y1);
        if (cmd.verb == ScriptVerb::TapNode && !nodePoint(cmd, &p)) return false;
        stroke(p, p, 0);
        return true;
    }
    case ScriptVerb::DragPoints:
    case ScriptVerb::DragNode: {
        // Both ends are fixed before the first touch, so the stroke does not follow a node that
        // moves while it is dragged.
        engine::Vec2 from = scenePoint(cmd.x1, cmd.y1);
        if (cmd.verb == ScriptVerb::DragNode && !nodePoint(cmd, &from)) return false;
        stroke(from, scenePoint(cmd.x2, cmd.y2), cmd.moves);
        return true;
    }
    case ScriptVerb::Down:
        touch(TouchPhase::Began, scenePoint(cmd.x1, cmd.y1));
        return true;
    case ScriptVerb::Move:
        touch(TouchPhase::Moved, scenePoint(cmd.x1, cmd.y1));
        return true;
    case ScriptVerb::Up:
        touch(TouchPhase::Ended, scenePoint(cmd.x1, cmd.y1));
        return true;
    case ScriptVerb::Cancel:
        touch(TouchPhase::Cancelled, scenePoint(cmd.x1, cmd.y1));
        return true;
    case ScriptVerb::Host:
        // Queued into an empty queue, this runs within the same beforeFrame call, ahead of the
        // next frame.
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
        // The command is copied into the action because a failure needs its line number for the
        // message.
        now([this, cmd] { return shot(cmd); });
        return true;
    case ScriptVerb::Dump:
        now([this] {
            session_.traceDump();
            return true;
        });
        return true;
    case ScriptVerb::ExpectScene:
        now([this, cmd] { return expectScene(cmd); });
        return true;
    }
    // Reached for a value outside the enumeration; each verb listed returns from its own case.
    return fail(cmd, kScriptError, "unknown command");
}

} // namespace runner
