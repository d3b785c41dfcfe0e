/*
 * Carries out parsed script commands one after another on a running session, up to the first
 * failure. run passes each command to execute, which returns kDone or the status that fail hands
 * back after storing the message. Points in a command are in design space and become window points
 * before touch sends them; a node's centre is used as it comes. touch runs a frame after every
 * event, so the game handles a press before the release that follows. The session is held by
 * reference and must outlive the runner.
 */
#include "ScriptRunner.h"

#include "GameSession.h"

#include "NativeStartup.h"

#include "director/Director.h"
#include "render/Image.h"

#include <cerrno>
#include <sys/stat.h>

namespace headless {

namespace {

// Unscoped, so the values convert to the int that touch takes.
enum TouchPhaseIndex { kDown, kMove, kUp, kCancel };

bool makeDirectories(const std::string& dir)
{
    // An empty name stands for the working directory, which needs no creating.
    if (dir.empty()) return true;
    std::string partial;
    for (std::size_t i = 0; i <= dir.size(); ++i) {
        // i > 0 skips the leading slash of an absolute path, where partial is still empty and
        // mkdir would fail. "/a/b" makes "/a", then "/a/b".
        if (i == dir.size() || (dir[i] == '/' && i > 0)) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < dir.size()) partial.push_back(dir[i]);
    }
    // mkdir reports EEXIST for a plain file too, so the last part is checked to be a directory.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::string shotsDir, std::string scriptName)
    : session_(session), shotsDir_(std::move(shotsDir)), scriptName_(std::move(scriptName))
{
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands)
{
    // Only the message starts afresh; shots_ keeps growing if run is called again.
    message_.clear();
    for (const ScriptCommand& cmd : commands) {
        const int status = execute(cmd);
        if (status != kDone) return status;
    }
    return kDone;
}

// Gives back the status it was passed, so execute can record and return a failure in one
// statement.
int ScriptRunner::fail(const ScriptCommand& cmd, int status, const std::string& why)
{
    message_ = scriptName_ + ":" + std::to_string(cmd.line) + ": " + why;
    return status;
}

void ScriptRunner::touch(int phase, float x, float y)
{
    engine::HeadlessPlatform& p = session_.platform();
    const engine::Vec2 at(x, y);
    switch (phase) {
    case kDown: p.touchDown(kTouchId, at); break;
    case kMove: p.touchMove(kTouchId, at); break;
    case kUp: p.touchUp(kTouchId, at); break;
    default: p.touchCancel(kTouchId, at); break;
    }
    // A finger's event takes a frame to arrive, as on the device.
    session_.runFrame();
}

// On success the centre replaces whatever *x and *y held; on failure they stay as they were and
// fail has already set the message, so the caller only returns the status.
bool ScriptRunner::nodePoint(const ScriptCommand& cmd, float* x, float* y)
{
    engine::Node* node = session_.findNode(cmd.text);
    if (!node) {
        const std::string scene = session_.runningSceneName();
        fail(cmd, kScriptError,
             "no node named '" + cmd.text + "' in the running scene" + (scene.empty() ? "" : " " + scene));
        return false;
    }
    const engine::Vec2 c = GameSession::nodeCentre(node);
    *x = c.x;
    *y = c.y;
    return true;
}

int ScriptRunner::execute(const ScriptCommand& cmd)
{
    switch (cmd.verb) {
    case ScriptVerb::Wait:
        // The interval is read when the wait is reached, so a wait after a change of frame rate
        // uses the new one.
        session_.runFrames(
            GameSession::framesFor(cmd.seconds, engine::Director::instance().animationInterval()));
        return kDone;
    case ScriptVerb::TapPoint:
    case ScriptVerb::TapNode: {
        // For a node this first value is only a placeholder that nodePoint overwrites.
        engine::Vec2 p = GameSession::designToWindow(cmd.x1, cmd.y1);
        if (cmd.verb == ScriptVerb::TapNode && !nodePoint(cmd, &p.x, &p.y)) return kScriptError;
        touch(kDown, p.x, p.y);
        touch(kUp, p.x, p.y);
        return kDone;
    }
    case ScriptVerb::DragPoints:
    case ScriptVerb::DragNode: {
        engine::Vec2 from = GameSession::designToWindow(cmd.x1, cmd.y1);
        // The node is looked up once, before the first touch: the path stays fixed even if the
        // node moves along with the finger.
        if (cmd.verb == ScriptVerb::DragNode && !nodePoint(cmd, &from.x, &from.y)) return kScriptError;
        const engine::Vec2 to = GameSession::designToWindow(cmd.x2, cmd.y2);
        touch(kDown, from.x, from.y);
        for (int i = 1; i <= cmd.moves; ++i) {
            // The last step has k = 1 and lands on the target: from x 100 to 300 in 4 moves gives
            // 150, 200, 250, 300. With 0 moves the loop is skipped, so nothing divides by zero.
            // The whole drag takes moves + 2 frames.
            const float k = static_cast<float>(i) / static_cast<float>(cmd.moves);
            touch(kMove, from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
        }
        touch(kUp, to.x, to.y);
        return kDone;
    }
    case ScriptVerb::Down:
    case ScriptVerb::Move:
    case ScriptVerb::Up:
    case ScriptVerb::Cancel: {
        const TouchPhaseIndex phase = cmd.verb == ScriptVerb::Down   ? kDown
                                      : cmd.verb == ScriptVerb::Move ? kMove
                                      : cmd.verb == ScriptVerb::Up   ? kUp
                                                                     : kCancel;
        const engine::Vec2 p = GameSession::designToWindow(cmd.x1, cmd.y1);
        touch(phase, p.x, p.y);
        return kDone;
    }
    case ScriptVerb::Host:
        session_.deliverHostMessage(cmd.text);
        return kDone;
    case ScriptVerb::Background:
        pebblebrook::onPause();
        return kDone;
    case ScriptVerb::Foreground:
        pebblebrook::onResume();
        return kDone;
    case ScriptVerb::Shot: {
        const std::string path = shotsDir_.empty() ? cmd.text : shotsDir_ + "/" + cmd.text;
        const std::size_t slash = path.rfind('/');
        // "out/a.png" needs "out" created. A bare file name has no slash, and one directly under
        // the root has it at 0; both skip this step.
        if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) {
            return fail(cmd, kScriptError, "cannot create the directory of " + path);
        }
        if (!engine::Image::savePng(session_.currentFrame(), path)) {
            return fail(cmd, kScriptError, "cannot write " + path);
        }
        // Reached only after the picture was written, so a failed shot never enters the list.
        shots_.push_back(path);
        return kDone;
    }
    case ScriptVerb::Dump:
        session_.traceDump();
        return kDone;
    case ScriptVerb::ExpectScene: {
        const std::string running = session_.runningSceneName();
        // An exact comparison; when no scene runs the name is empty, which the message spells out
        // as "no scene".
        if (running != cmd.text) {
            return fail(cmd, kExpectationFailed,
                        "expected the scene " + cmd.text + ", but " +
                            (running.empty() ? std::string("no scene") : running) + " is running");
        }
        return kDone;
    }
    }
    // Every case above returns, so only a verb without a case gets here; a new verb fails the
    // script until it has one.
    return fail(cmd, kScriptError, "unknown command");
}

} // namespace headless
