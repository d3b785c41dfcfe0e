// Any text as a message from the host, through the game's receiving path (parse, log,
// dispatch) with the main menu running and callbacks registered under both answer names and
// one more: nothing crashes, and a callback gets its parameters intact in the next frame.
#include "support/GameHarness.h"

#include "NDKHelper.h"

#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/Scene.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<pbtest::GameHarness>& harness()
{
    static std::unique_ptr<pbtest::GameHarness> h;
    return h;
}

// Walks what a callback receives: dictionaries, arrays and texts only, nothing null.
size_t walk(engine::Ref* value)
{
    if (!value) std::abort();
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(value)) {
        size_t n = 1;
        for (const auto& [key, item] : dictionary->items()) n += key.size() + walk(item);
        return n;
    }
    if (auto* array = dynamic_cast<engine::Array*>(value)) {
        size_t n = 1;
        for (engine::Ref* item : array->items()) n += walk(item);
        return n;
    }
    if (auto* text = dynamic_cast<engine::String*>(value)) return text->text().size();
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness() = std::make_unique<pbtest::GameHarness>();
    harness()->start();
    harness()->finishEntrance();
    // Settings stay in memory from here: a saved "adData" per input would only measure the disk.
    engine::Settings::instance().open("");
    // Nor is every log line kept: the run is long.
    engine::setLogSink({});

    engine::Node* probe = engine::Node::create();
    probe->setName("hostProbe");
    harness()->runningScene()->addChild(probe);
    for (const char* name : {"returnFromAD", "returnFromBanner", "probe"}) {
        NDKHelper::AddSelector(
            "fuzz", name,
            [](engine::Node*, engine::Ref* data) {
                if (data) walk(data);
            },
            probe);
    }
    std::atexit([] { harness().reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReceiveHostMessage(std::string(reinterpret_cast<const char*>(data), size));
    harness()->runFrames(1);
    harness()->clearHostMessages();
    return 0;
}
