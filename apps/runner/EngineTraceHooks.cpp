/*
 * Turns engine callbacks into trace lines: each observer packs its arguments into a JSON object
 * and writes it under a kind such as "scene" or "log". install() registers the observers on
 * engine-wide objects, and remove() puts empty ones in their place. The callbacks capture this
 * object, so they must not outlast it, which is why the destructor also calls remove().
 */
#include "runner/EngineTraceHooks.h"

#include "runner/TraceWriter.h"

#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "scene/Scene.h"

#include <cerrno>
#include <cstdlib>

namespace runner {

namespace {

using engine::RecordingAudioEngine;

// One renaming: the op as the recording backend reports it, the word the trace uses, and the
// channel that tells two pauses or resumes apart, empty for other ops.
struct SoundOpName {
    const char* recorded;
    const char* traced;
    const char* of;
};

const SoundOpName kSoundOps[] = {
    {RecordingAudioEngine::kEffect, "effect", ""},
    {RecordingAudioEngine::kLoop, "loop", ""},
    {RecordingAudioEngine::kMusic, "music", ""},
    {RecordingAudioEngine::kStopEffects, "stop-effects", ""},
    {RecordingAudioEngine::kStopMusic, "stop-music", ""},
    {RecordingAudioEngine::kPauseEffects, "pause", "effects"},
    {RecordingAudioEngine::kPauseMusic, "pause", "music"},
    {RecordingAudioEngine::kResumeEffects, "resume", "effects"},
    {RecordingAudioEngine::kResumeMusic, "resume", "music"},
};

// Settings arrive as text ("true", "42"); the trace keeps their type.
json_t* settingValue(const std::string& text)
{
    if (text == "true") return json_true();
    if (text == "false") return json_false();
    // strtoll() sets errno on overflow but does not clear it, so an older error would otherwise
    // turn a good number into text.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The whole text has to be a number that fits: "42" becomes an integer, while "4.5", "42px"
    // and an overflowing number stay text.
    if (!text.empty() && errno == 0 && end == text.c_str() + text.size()) return json_integer(v);
    return TraceWriter::text(text);
}

} // namespace

std::string EngineTraceHooks::soundOp(const std::string& recordedOp, std::string* of)
{
    of->clear();
    for (const SoundOpName& s : kSoundOps) {
        if (recordedOp == s.recorded) {
            *of = s.of;
            return s.traced;
        }
    }
    // An op missing from the table keeps its recorded name, with *of empty.
    return recordedOp;
}

std::string EngineTraceHooks::sceneName(const engine::Scene* scene)
{
    if (!scene) return {};
    if (!scene->name().empty()) return scene->name();
    // Looks at direct children only, in their stored order; a name deeper in the tree is not
    // found.
    for (const engine::Node* child : scene->children()) {
        if (!child->name().empty()) return child->name();
    }
    return {};
}

// The returned function captures this object, so whoever holds it must drop it before the hooks
// are destroyed. remove() clears it only from the recording backend.
std::function<void(const std::string&, const std::string&)> EngineTraceHooks::soundTracer()
{
    return [this](const std::string& op, const std::string& path) {
        std::string of;
        json_t* f = json_object();
        // soundOp() also fills of, so this call has to come before the test of of below. A
        // recorded kPauseMusic gives op "pause" and of "music".
        json_object_set_new(f, "op", TraceWriter::text(soundOp(op, &of)));
        json_object_set_new(f, "path", TraceWriter::text(path));
        if (!of.empty()) json_object_set_new(f, "of", json_string(of.c_str()));
        trace_.write("sound", f);
    };
}

void EngineTraceHooks::install()
{
    // A repeated install() thus starts by clearing the observers of the earlier one.
    remove();
    installed_ = true;
    engine::Director::instance().setSceneObserver([this](engine::Scene* scene) {
        json_t* f = json_object();
        json_object_set_new(f, "name", TraceWriter::text(sceneName(scene)));
        trace_.write("scene", f);
    });
    // Sounds are hooked only if a recording backend is current at this moment; one put in place
    // later gets no observer from here.
    if (RecordingAudioEngine* audio = RecordingAudioEngine::current()) audio->setObserver(soundTracer());
    engine::Settings::instance().setObserver([this](const std::string& key, const std::string& value) {
        json_t* f = json_object();
        json_object_set_new(f, "key", TraceWriter::text(key));
        json_object_set_new(f, "value", settingValue(value));
        trace_.write("setting", f);
    });
    engine::FileSystem::instance().setWriteObserver([this](const std::string& path, std::size_t bytes) {
        json_t* f = json_object();
        json_object_set_new(f, "path", TraceWriter::text(path));
        json_object_set_new(f, "bytes", json_integer(static_cast<json_int_t>(bytes)));
        trace_.write("file", f);
    });
    engine::MessageBox::setObserver([this](const std::string& text, const std::string& title) {
        json_t* f = json_object();
        json_object_set_new(f, "text", TraceWriter::text(text));
        json_object_set_new(f, "title", TraceWriter::text(title));
        trace_.write("messagebox", f);
    });
    engine::setLogSink([this](const std::string& line) {
        json_t* f = json_object();
        json_object_set_new(f, "text", TraceWriter::text(line));
        trace_.write("log", f);
    });
}

EngineTraceHooks::~EngineTraceHooks() { remove(); }

void EngineTraceHooks::remove()
{
    // Without this test, hooks that were never installed would wipe observers set by others when
    // destroyed.
    if (!installed_) return;
    installed_ = false;
    engine::Director::instance().setSceneObserver({});
    // The backend is looked up again because the one seen by install() may be gone or replaced by
    // now.
    if (RecordingAudioEngine* audio = RecordingAudioEngine::current()) audio->setObserver({});
    engine::Settings::instance().setObserver({});
    engine::FileSystem::instance().setWriteObserver({});
    engine::MessageBox::setObserver({});
    engine::setLogSink({});
}

} // namespace runner
