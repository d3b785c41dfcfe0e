/*
 * Runs one game frame by frame and records what happens. The constructor builds the process state,
 * connects the trace and the simulated host, and opens the files; start() then launches the game,
 * and runFrame() advances it. Messages from the game go through the process's sender to host_, and
 * answers that have come due return through deliverHostMessage(). Timing rests on game time, so it
 * does not depend on the machine's speed.
 */
#include "runner/GameSession.h"

#include "ActivityScene.h"
#include "NDKHelper.h"
#include "NativeStartup.h"
#include "Utils.h"

#include "director/Director.h"
#include "platform/Settings.h"
#include "scene/NodeQuery.h"
#include "scene/Scene.h"

#include <cmath>

namespace runner {

namespace {

GameProcess::Config processConfig(const GameSession::Config& config, HeadlessHost& host)
{
    GameProcess::Config p;
    p.width = config.width;
    p.height = config.height;
    p.draw = config.draw;
    p.renderThreads = config.renderThreads;
    // Without a seed the optional stays empty, and GameProcess leaves the emitters' default alone.
    if (config.hasSeed) p.particleSeed = config.seed;
    // The sender keeps a reference to host, which must stay valid until GameProcess's destructor
    // clears the sender.
    p.hostSender = [&host](const std::string& wireText) { host.receive(wireText, GameProcess::gameTime()); };
    return p;
}

} // namespace

GameSession::GameSession(const Config& config, TraceWriter& trace)
    : config_(config), trace_(trace), process_(processConfig(config, host_)), hooks_(trace)
{
    // Comes after process_ has put its recorder in place, because install() hooks the backend
    // current at that time, and before openFiles(), so that log lines from opening the files are
    // traced.
    hooks_.install();
    trace_.setClock(&GameProcess::gameTime);
    host_.setAutoAnswer(config.autoHost);
    host_.setBannerHeight(config.bannerHeight);
    host_.setOutgoingObserver([this](const std::string& wireText) {
        json_t* f = json_object();
        json_object_set_new(f, "text", TraceWriter::text(wireText));
        trace_.write("host-out", f);
    });
    process_.openFiles(config.assetRoot, config.writableDir);
}

GameSession::~GameSession()
{
    // Nothing of the shutdown belongs in the trace.
    hooks_.remove();
    // The trace belongs to the caller and may go on after the session, so it must not keep reading
    // this game's clock.
    trace_.setClock({});
}

void GameSession::start()
{
    // An unset option leaves the stored setting as it is. The write needs the settings opened by
    // the constructor and comes before initRenderer(), so the game starts with it in place.
    if (config_.repeatPrompts)
        engine::Settings::instance().setBool(ActivityScene::kRepeatPromptsKey, *config_.repeatPrompts);
    pebblebrook::initRenderer(config_.width, config_.height);
}

double GameSession::gameTime() const { return GameProcess::gameTime(); }

int GameSession::framesFor(double seconds, double interval)
{
    if (seconds <= 0 || interval <= 0) return 0;
    // Rounds up to whole frames: 0.51 seconds at 0.1 make 6. The small subtraction stops a
    // rounding error from adding a frame when the ratio is whole, as with 1 second at 1/60, which
    // must give 60.
    return static_cast<int>(std::ceil(seconds / interval - 1e-6));
}

void GameSession::runFrame()
{
    // Answers are delivered before the frame is rendered, so the game can react to them in that
    // same frame.
    for (const std::string& answer : host_.takeDueAnswers(gameTime())) deliverHostMessage(answer);
    // The step is the fixed interval, not measured time, so a slow machine gets the same steps as
    // a fast one.
    pebblebrook::renderFrame(engine::Director::instance().animationInterval());
}

void GameSession::runFrames(int n)
{
    for (int i = 0; i < n; ++i) runFrame();
}

void GameSession::deliverHostMessage(const std::string& wireText)
{
    json_t* f = json_object();
    json_object_set_new(f, "text", TraceWriter::text(wireText));
    // Written before the delivery, so whatever the message sets off appears after it in the trace.
    trace_.write("host-in", f);
    ReceiveHostMessage(wireText);
}

engine::Scene* GameSession::runningScene() const { return engine::Director::instance().runningScene(); }

std::string GameSession::runningSceneName() const { return EngineTraceHooks::sceneName(runningScene()); }

engine::Node* GameSession::findNode(const std::string& name) const
{
    engine::Scene* scene = runningScene();
    // Null when no scene is running, so callers have to check before using the node.
    return scene ? engine::NodeQuery::findByName(scene, name) : nullptr;
}

engine::Vec2 GameSession::nodeCentre(const engine::Node* node)
{
    // The centre of the box survives every move, scale and turn of the parents.
    return engine::NodeQuery::worldBox(node).center();
}

// Uses the game's own conversion instead of a second formula, so the two cannot drift apart.
engine::Vec2 GameSession::designToWindow(float x, float y) { return {Utils::getWidth(x), Utils::getHeight(y)}; }

// Writes one "dump" line with the state of the running scene's named nodes. Without a scene the
// line is still written, with an empty name and an empty list.
void GameSession::traceDump()
{
    engine::Scene* scene = runningScene();
    json_t* nodes = json_array();
    if (scene) {
        for (const engine::NodeState& n : engine::NodeQuery::namedNodes(scene)) {
            json_t* o = json_object();
            json_object_set_new(o, "name", TraceWriter::text(n.name));
            json_object_set_new(o, "visible", json_boolean(n.visible));
            // Position and size come from the node's box, so x and y are the box's origin rather
            // than its centre.
            json_object_set_new(o, "x", json_real(n.box.origin.x));
            json_object_set_new(o, "y", json_real(n.box.origin.y));
            json_object_set_new(o, "w", json_real(n.box.size.width));
            json_object_set_new(o, "h", json_real(n.box.size.height));
            json_object_set_new(o, "scaleX", json_real(n.scaleX));
            json_object_set_new(o, "scaleY", json_real(n.scaleY));
            json_object_set_new(o, "rotation", json_real(n.rotation));
            json_object_set_new(o, "opacity", json_integer(n.opacity));
            json_object_set_new(o, "z", json_integer(n.zOrder));
            json_object_set_new(o, "texture", TraceWriter::text(n.texturePath));
            json_object_set_new(o, "actions", json_integer(static_cast<json_int_t>(n.runningActions)));
            // The _new calls take over the reference they are given, so o must not be released
            // here.
            json_array_append_new(nodes, o);
        }
    }
    json_t* f = json_object();
    json_object_set_new(f, "scene", TraceWriter::text(EngineTraceHooks::sceneName(scene)));
    json_object_set_new(f, "nodes", nodes);
    trace_.write("dump", f);
}

// Returns the director's own frame, not a copy: a caller that wants to keep the picture must copy
// it before running more frames. With drawing off, each call renders again, even if no frame ran
// in between.
const engine::Frame& GameSession::currentFrame()
{
    engine::Director& d = engine::Director::instance();
    const engine::Size win = d.winSize();
    const engine::Frame& f = d.frame();
    // With drawing off (or before the first frame) nothing has been drawn: draw it now.
    if (!d.isDrawingEnabled() || f.width() != static_cast<int>(win.width) ||
        f.height() != static_cast<int>(win.height)) {
        d.render();
    }
    return d.frame();
}

} // namespace runner
