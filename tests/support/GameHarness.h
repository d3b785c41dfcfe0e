// The game started as the device starts it, on the headless platform, for tests, the
// runner's tests and benchmarks: a fresh writable directory, the generated asset pack, the
// recording audio and an in-process host that keeps every outgoing wire text.
#pragma once

#include "runner/GameProcess.h"

#include "audio/recording/RecordingAudioEngine.h"
#include "base/Vec2.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/NodeQuery.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
class Settings;
} // namespace engine

namespace pbtest {

// One outgoing host message, read back from its wire text.
struct HostMessage {
    std::string text;     // the exact wire text
    std::string name;     // "calling_method_name"
    std::string bundleid; // "calling_method_params"."bundleid", empty when absent
    bool hasParams = false;
};

class GameHarness {
public:
    struct Options {
        int width = 960;
        int height = 640;
        bool draw = false;     // draw every frame (off: only the state matters)
        std::string assetRoot; // empty: the build's generated assets
    };

    // A fresh process (the one the runners start from) on a new writable directory; the game
    // starts with start().
    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The renderer initialisation at the window size (again: what a re-created surface does).
    void start();
    // The process ends and a new one is prepared on the same writable directory: the scenes,
    // the application, the registry and the sound are gone, the settings file stays. The game
    // starts again with start().
    void relaunch();

    // --- time, in whole frames of the animation interval through the per-frame entry ---
    void runFrames(int n);
    // At least the seconds asked.
    void advance(double seconds);
    // Runs frames until no scene replacement is pending (at most 10 s of frames); false when
    // one is still pending then.
    bool finishEntrance();
    // Replaces the running scene with the given one without fade and finishes its entrance.
    bool showScene(engine::Scene* scene);

    // --- touches: down, a frame, up, a frame ---
    void tap(float designX, float designY);
    void tapWindow(engine::Vec2 point);
    // At the centre of the named node's box; false when the running scene has no such node.
    bool tapNode(const std::string& name);
    // Down at the node's centre, steps moves (one per frame) to the design point, up there.
    bool dragNode(const std::string& name, float designX, float designY, int steps = 20);
    static engine::Vec2 designToWindow(float x, float y);

    // --- the scene ---
    engine::Scene* runningScene() const;
    // The running scene's name: its own, or its first named child's (the layer's class).
    std::string runningSceneName() const;
    // Depth first in the running scene; null when none.
    engine::Node* node(const std::string& name) const;
    template <class T>
    T* nodeAs(const std::string& name) const
    {
        return dynamic_cast<T*>(node(name));
    }
    // The named node's state; a default state with an empty name when there is none.
    engine::NodeState state(const std::string& name) const;

    // --- sounds ---
    engine::RecordingAudioEngine& audio() const;
    // Paths of the recorded calls of one op (RecordingAudioEngine::kEffect, kMusic, ...).
    std::vector<std::string> sounds(const std::string& op) const;

    // --- host ---
    const std::vector<HostMessage>& hostMessages() const { return sent_; }
    std::vector<HostMessage> hostMessagesNamed(const std::string& name) const;
    void clearHostMessages() { sent_.clear(); }
    // Called with each outgoing wire text from inside the send, after it is recorded; a host
    // that answers at once calls answerHost from here.
    void setHostResponder(std::function<void(const std::string& wireText)> responder);
    // One wire message from the host through the game's receiving path.
    void answerHost(const std::string& wireText);
    // {"calling_method_name": name, "calling_method_params": {"bundleid": bundleid}}.
    void answerHost(const std::string& name, const std::string& bundleid);

    // --- settings, files, log ---
    engine::Settings& settings() const;
    // Ends with a separator.
    const std::string& writableDir() const { return writableDir_; }
    const std::vector<std::string>& logLines() const { return log_; }
    // Log lines that begin with the prefix.
    std::vector<std::string> logLinesStartingWith(const std::string& prefix) const;

    engine::HeadlessPlatform& platform() { return process_->platform(); }
    const Options& options() const { return options_; }

private:
    void prepareProcess();

    Options options_;
    std::string writableDir_;
    std::optional<runner::GameProcess> process_;
    std::vector<HostMessage> sent_;
    std::function<void(const std::string&)> responder_;
    std::vector<std::string> log_;
    int nextTouchId_ = 1;
};

} // namespace pbtest
