/*
 * Runs the whole game inside a test process, with simulated time and a scratch directory for its
 * files. The constructor prepares the process and start() brings the game up; after that time
 * passes only when frames are run, which touches and waits do themselves. Messages from the game
 * to its host are recorded and handed to an optional responder, and answers go back in as wire
 * text. Nodes are looked up by name in the running scene, and much of the engine's state is
 * reached through singletons.
 */
#include "support/GameHarness.h"

#include "runner/EngineTraceHooks.h"

#include "NDKHelper.h"
#include "NativeStartup.h"
#include "Utils.h"

#include "director/Director.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/Scene.h"

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#ifndef PB_ASSET_DIR
// Without a path from the build, assets are looked for relative to the working directory.
#define PB_ASSET_DIR "assets"
#endif

namespace pbtest {

namespace {

std::string makeTemporaryDirectory()
{
    // mkdtemp needs the six X at the very end and overwrites them in place, so the slash that lets
    // callers append a file name is added afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "pebblebrook-game-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    return pattern + "/";
}

// The raw text is kept whatever it holds; text that is not JSON leaves the name empty and
// hasParams false. Jansson's getters accept null and wrong types, so missing fields need no
// checks. They return borrowed references, so the strings are copied before the one json_decref on
// the document.
HostMessage readWireText(const std::string& text)
{
    HostMessage m;
    m.text = text;
    json_error_t error;
    json_t* doc = json_loadb(text.data(), text.size(), 0, &error);
    if (!doc) return m;
    if (const char* name = json_string_value(json_object_get(doc, "calling_method_name"))) m.name = name;
    json_t* params = json_object_get(doc, "calling_method_params");
    m.hasParams = params != nullptr;
    if (const char* bundle = json_string_value(json_object_get(params, "bundleid"))) m.bundleid = bundle;
    json_decref(doc);
    return m;
}

} // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(const Options& options) : options_(options)
{
    if (options_.assetRoot.empty()) options_.assetRoot = PB_ASSET_DIR;
    writableDir_ = makeTemporaryDirectory();
    prepareProcess();
}

GameHarness::~GameHarness()
{
    // The process goes before the directory its files are in. The error_code form of remove_all
    // keeps a file system error from throwing out of the destructor.
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(writableDir_, ignored);
}

void GameHarness::prepareProcess()
{
    // Used by the constructor and relaunch, so each run starts with empty records. The responder
    // is not reset and carries over.
    sent_.clear();
    log_.clear();
    runner::GameProcess::Config config;
    config.width = options_.width;
    config.height = options_.height;
    config.draw = options_.draw;
    config.hostSender = [this](const std::string& text) {
        // Recorded before the responder runs, so a responder that looks at the sent messages finds
        // this one among them.
        sent_.push_back(readWireText(text));
        if (responder_) responder_(text);
    };
    process_.emplace(config);
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    process_->openFiles(options_.assetRoot, writableDir_);
}

void GameHarness::start() { pebblebrook::initRenderer(options_.width, options_.height); }

void GameHarness::relaunch()
{
    // The old process is gone before the new one is built. The writable directory stays, so saved
    // files are there for the next run; start() has to be called again.
    process_.reset();
    prepareProcess();
}

void GameHarness::runFrames(int n)
{
    // Read once per call, so a change of interval made by one of these frames counts from the next
    // call.
    const double interval = engine::Director::instance().animationInterval();
    for (int i = 0; i < n; ++i) pebblebrook::renderFrame(interval);
}

void GameHarness::advance(double seconds)
{
    // Part frames are rounded up: 0.51 s at 1/60 s gives 31 frames. Zero or less gives none.
    const double interval = engine::Director::instance().animationInterval();
    // A microsecond of slack so that 0.5 s at 1/60 s is 30 frames, not 31.
    int frames = 0;
    while (frames * interval + 1e-6 < seconds) ++frames;
    runFrames(frames);
}

bool GameHarness::finishEntrance()
{
    engine::Director& director = engine::Director::instance();
    // Gives up after 10 simulated seconds, about 600 frames at 1/60 s, so a transition that never
    // ends returns false instead of hanging the test.
    const int limit = static_cast<int>(10.0 / director.animationInterval());
    for (int i = 0; i < limit && director.isTransitioning(); ++i) runFrames(1);
    return !director.isTransitioning();
}

bool GameHarness::showScene(engine::Scene* scene)
{
    // Replaced with a duration of 0, so no fade is asked for; finishEntrance then runs frames only
    // while the director still reports a transition.
    engine::Director::instance().replaceScene(scene, 0.f);
    return finishEntrance();
}

engine::Vec2 GameHarness::designToWindow(float x, float y) { return {Utils::getWidth(x), Utils::getHeight(y)}; }

void GameHarness::tap(float designX, float designY) { tapWindow(designToWindow(designX, designY)); }

void GameHarness::tapWindow(engine::Vec2 point)
{
    const int id = nextTouchId_++;
    platform().touchDown(id, point);
    // The frame between down and up lets the game run once with the finger on the screen.
    runFrames(1);
    platform().touchUp(id, point);
    runFrames(1);
}

bool GameHarness::tapNode(const std::string& name)
{
    const engine::Node* n = node(name);
    if (!n) return false;
    // Taps the centre of the node's box without asking whether it is visible or covered, so true
    // means only that the node was found and the touch sent.
    tapWindow(engine::NodeQuery::worldBox(n).center());
    return true;
}

bool GameHarness::dragNode(const std::string& name, float designX, float designY, int steps)
{
    const engine::Node* n = node(name);
    if (!n) return false;
    // Taken before any frame runs: the node may move or be removed once the drag has begun, and it
    // is not looked at again.
    const engine::Vec2 from = engine::NodeQuery::worldBox(n).center();
    const engine::Vec2 to = designToWindow(designX, designY);
    const int id = nextTouchId_++;
    platform().touchDown(id, from);
    runFrames(1);
    // Ensures at least one move, which then goes straight to the target.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        platform().touchMove(id, engine::Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
        runFrames(1);
    }
    platform().touchUp(id, to);
    runFrames(1);
    return true;
}

engine::Scene* GameHarness::runningScene() const { return engine::Director::instance().runningScene(); }

std::string GameHarness::runningSceneName() const { return runner::EngineTraceHooks::sceneName(runningScene()); }

engine::Node* GameHarness::node(const std::string& name) const
{
    return engine::NodeQuery::findByName(runningScene(), name);
}

engine::NodeState GameHarness::state(const std::string& name) const
{
    const engine::Node* n = node(name);
    return n ? engine::NodeQuery::stateOf(n) : engine::NodeState{};
}

engine::RecordingAudioEngine& GameHarness::audio() const
{
    engine::RecordingAudioEngine* recording = engine::RecordingAudioEngine::current();
    if (!recording) throw std::logic_error("the recording audio backend was replaced");
    return *recording;
}

std::vector<std::string> GameHarness::sounds(const std::string& op) const
{
    std::vector<std::string> paths;
    for (const auto& call : audio().calls()) {
        if (call.op == op) paths.push_back(call.path);
    }
    return paths;
}

std::vector<HostMessage> GameHarness::hostMessagesNamed(const std::string& name) const
{
    std::vector<HostMessage> named;
    for (const HostMessage& m : sent_) {
        if (m.name == name) named.push_back(m);
    }
    return named;
}

void GameHarness::setHostResponder(std::function<void(const std::string&)> responder)
{
    responder_ = std::move(responder);
}

void GameHarness::answerHost(const std::string& wireText) { ReceiveHostMessage(wireText); }

void GameHarness::answerHost(const std::string& name, const std::string& bundleid)
{
    json_t* doc = json_object();
    // The _new calls take over the reference they are given, so releasing doc frees the whole
    // tree. A string that is not valid UTF-8 makes json_string return null, and its key is then
    // left out.
    json_object_set_new(doc, "calling_method_name", json_string(name.c_str()));
    json_t* params = json_object();
    json_object_set_new(params, "bundleid", json_string(bundleid.c_str()));
    json_object_set_new(doc, "calling_method_params", params);
    char* text = json_dumps(doc, JSON_COMPACT);
    json_decref(doc);
    const std::string wire = text ? text : "";
    // json_dumps allocates its result with malloc by default, so it is copied and then freed here.
    std::free(text);
    answerHost(wire);
}

engine::Settings& GameHarness::settings() const { return engine::Settings::instance(); }

std::vector<std::string> GameHarness::logLinesStartingWith(const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (const std::string& line : log_) {
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    }
    return lines;
}

} // namespace pbtest
