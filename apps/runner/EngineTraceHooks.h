// Connects the engine's observers to the trace: scene changes, sounds, settings, files
// written, message boxes and log lines each become one trace line.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace runner {

class TraceWriter;

class EngineTraceHooks {
public:
    explicit EngineTraceHooks(TraceWriter& trace) : trace_(trace) {}
    // Removes the observers.
    ~EngineTraceHooks();
    EngineTraceHooks(const EngineTraceHooks&) = delete;
    EngineTraceHooks& operator=(const EngineTraceHooks&) = delete;

    // Installs every observer (the sound one on the audio backend in use now); they write to
    // the trace until remove() or destruction.
    void install();
    // Removes every observer this installed (idempotent).
    void remove();
    // The observer that traces an audio backend's calls as "sound" lines; install() gives it
    // to the recording backend, a runner that plays sound gives it to its own.
    std::function<void(const std::string& op, const std::string& path)> soundTracer();

    // The name a scene goes by in traces and in expect-scene: its own name, or else that of
    // its first named child (the scene's own layer, named after its class); "" for null.
    static std::string sceneName(const engine::Scene* scene);
    // The trace's name for a recording-audio op ("pause-music" is "pause", of "music"); sets
    // *of to "effects" or "music" for pauses and resumes, else leaves it empty.
    static std::string soundOp(const std::string& recordedOp, std::string* of);

private:
    TraceWriter& trace_;
    bool installed_ = false;
};

} // namespace runner
