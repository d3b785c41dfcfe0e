// The game running on the headless platform, started the way the device starts it: a fresh
// process, the asset root and writable directory set, the settings opened, then the renderer
// initialisation. Every frame goes through the same per-frame entry the device calls; the
// host's due answers arrive between frames, as they would from the device's UI thread. Every
// event of the game goes to the trace.
#pragma once

#include "runner/EngineTraceHooks.h"
#include "runner/GameProcess.h"
#include "runner/HeadlessHost.h"
#include "runner/TraceWriter.h"

#include "base/Vec2.h"
#include "platform/headless/HeadlessPlatform.h"

#include <optional>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace runner {

class GameSession {
public:
    struct Config {
        int width = 960;
        int height = 640;
        std::string assetRoot;
        std::string writableDir; // ends with a separator
        bool draw = true;
        bool autoHost = false;
        int bannerHeight = 0; // what the host's banner answer reports
        bool hasSeed = false;
        unsigned seed = 0;
        int renderThreads = 0; // 0: the engine's default
        // Written to the game's "repeatPrompts" setting before it starts; none: left as stored.
        std::optional<bool> repeatPrompts;
    };

    // Makes a fresh process with the host and the trace hooks in place, then opens the files
    // (so that what opening them logs is traced); the game starts with start().
    GameSession(const Config& config, TraceWriter& trace);
    // Removes the hooks (nothing of the shutdown is traced), then ends the game's process.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void start();
    // One frame of the animation interval (the host's due answers are delivered first).
    void runFrame();
    void runFrames(int n);
    // Whole frames for seconds of game time (at least the seconds asked, to a microsecond).
    static int framesFor(double seconds, double interval);

    // Game seconds: frames run times the interval (stops while in the background).
    double gameTime() const;
    // Delivers one wire message through the game's receiving path, traced as "host-in".
    void deliverHostMessage(const std::string& wireText);

    engine::HeadlessPlatform& platform() { return process_.platform(); }
    HeadlessHost& host() { return host_; }
    TraceWriter& trace() { return trace_; }
    EngineTraceHooks& hooks() { return hooks_; }

    engine::Scene* runningScene() const;
    std::string runningSceneName() const;
    // The first node of that name in the running scene, depth first; null when none.
    engine::Node* findNode(const std::string& name) const;
    // The centre of a node's bounding box in window points.
    static engine::Vec2 nodeCentre(const engine::Node* node);
    // A design point in window points, through the game's own design mapping.
    static engine::Vec2 designToWindow(float x, float y);
    // Writes a "dump" line: the running scene and its named nodes.
    void traceDump();
    // The current frame as drawn now (drawing it first when frames are not being drawn).
    const engine::Frame& currentFrame();

private:
    Config config_;
    TraceWriter& trace_;
    HeadlessHost host_;
    GameProcess process_;
    EngineTraceHooks hooks_;
};

} // namespace runner
