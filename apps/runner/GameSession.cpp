#include "runner/GameSession.h"

#include "NDKHelper.h"
#include "NativeStartup.h"
#include "Utils.h"

#include "audio/recording/RecordingAudioEngine.h"
#include "scene/NodeQuery.h"
#include "scene/ParticleEmitter.h"
#include "scene/Scene.h"
#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/HostChannel.h"
#include "platform/Settings.h"

#include <cmath>
#include <memory>

namespace runner {

GameSession::GameSession(const Config& config, TraceWriter& trace)
    : config_(config), trace_(trace), platform_(config.width, config.height), hooks_(trace)
{
    // A fresh recorder, whatever backend ran before: the runner plays no sound, it lists it.
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    audio->setClock([this] { return gameTime(); });
    engine::AudioEngine::setInstance(std::move(audio));
    hooks_.install();
    trace_.setClock([this] { return gameTime(); });
    host_.setAutoAnswer(config.autoHost);
    host_.setOutgoingObserver([this](const std::string& wireText) {
        json_t* f = json_object();
        json_object_set_new(f, "text", TraceWriter::text(wireText));
        trace_.write("host-out", f);
    });
    engine::HostChannel::setSender([this](const std::string& wireText) { host_.receive(wireText, gameTime()); });
    if (config.hasSeed) engine::ParticleEmitter::setDefaultSeed(config.seed);

    engine::FileSystem& fs = engine::FileSystem::instance();
    if (!config.assetRoot.empty()) fs.setAssetRoot(config.assetRoot);
    fs.setWritablePath(config.writableDir);
    engine::Settings::instance().open(fs.writablePath());
    engine::Director::instance().setDrawingEnabled(config.draw);
    if (config.renderThreads > 0) engine::Director::instance().setRenderThreads(config.renderThreads);
}

GameSession::~GameSession()
{
    // Nothing of the shutdown belongs in the trace, and no host is left to call.
    hooks_.remove();
    engine::HostChannel::setSender({});
    if (engine::RecordingAudioEngine* audio = engine::RecordingAudioEngine::current()) audio->setClock({});
    trace_.setClock({});
    engine::Director::instance().reset();
}

void GameSession::start() { pebblebrook::initRenderer(config_.width, config_.height); }

double GameSession::gameTime() const
{
    const engine::Director& d = engine::Director::instance();
    return static_cast<double>(d.frameCount()) * d.animationInterval();
}

int GameSession::framesFor(double seconds, double interval)
{
    if (seconds <= 0 || interval <= 0) return 0;
    return static_cast<int>(std::ceil(seconds / interval - 1e-6));
}

void GameSession::runFrame()
{
    for (const std::string& answer : host_.takeDueAnswers(gameTime())) deliverHostMessage(answer);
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
    trace_.write("host-in", f);
    ReceiveHostMessage(wireText);
}

engine::Scene* GameSession::runningScene() const { return engine::Director::instance().runningScene(); }

std::string GameSession::runningSceneName() const { return EngineTraceHooks::sceneName(runningScene()); }

engine::Node* GameSession::findNode(const std::string& name) const
{
    engine::Scene* scene = runningScene();
    return scene ? engine::NodeQuery::findByName(scene, name) : nullptr;
}

engine::Vec2 GameSession::nodeCentre(const engine::Node* node)
{
    // The centre of the box survives every move, scale and turn of the parents.
    return engine::NodeQuery::worldBox(node).center();
}

engine::Vec2 GameSession::designToWindow(float x, float y) { return {Utils::getWidth(x), Utils::getHeight(y)}; }

void GameSession::traceDump()
{
    engine::Scene* scene = runningScene();
    json_t* nodes = json_array();
    if (scene) {
        for (const engine::NodeState& n : engine::NodeQuery::namedNodes(scene)) {
            json_t* o = json_object();
            json_object_set_new(o, "name", TraceWriter::text(n.name));
            json_object_set_new(o, "visible", json_boolean(n.visible));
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
            json_array_append_new(nodes, o);
        }
    }
    json_t* f = json_object();
    json_object_set_new(f, "scene", TraceWriter::text(EngineTraceHooks::sceneName(scene)));
    json_object_set_new(f, "nodes", nodes);
    trace_.write("dump", f);
}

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
