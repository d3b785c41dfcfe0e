// The wire side of the host messages: printing what the game sends and reading what the host
// answers. Both directions carry {"calling_method_name": ..., "calling_method_params": ...}.
#include "NDKHelper.h"

#include "platform/HostChannel.h"
#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct JsonRelease {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonHandle = std::unique_ptr<json_t, JsonRelease>;

struct TextRelease {
    void operator()(char* text) const { std::free(text); }
};

// Compact and every non-ASCII character escaped as \uXXXX, so the host gets plain ASCII.
constexpr size_t kWireFlags = JSON_COMPACT | JSON_ENSURE_ASCII;

} // namespace

void SendMessageWithParams(const std::string& name, engine::Ref* params)
{
    if (name.empty()) return;
    JsonHandle message(json_object());
    json_t* nameValue = json_stringn(name.data(), name.size());
    if (!nameValue) {
        engine::log("host: not sending a message whose name is not UTF-8 text");
        return;
    }
    json_object_set_new(message.get(), "calling_method_name", nameValue);
    if (params) {
        if (json_t* converted = NDKHelper::GetJsonFromObject(params)) {
            json_object_set_new(message.get(), "calling_method_params", converted);
        }
    }
    std::unique_ptr<char, TextRelease> text(json_dumps(message.get(), kWireFlags));
    if (!text) return;
    // No installed host (or no host class on the device) drops the message without notice.
    engine::HostChannel::send(text.get());
}

void ReceiveHostMessage(const std::string& wireText)
{
    json_error_t error;
    JsonHandle document(json_loadb(wireText.data(), wireText.size(), 0, &error));
    if (!document) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    json_t* name = json_object_get(document.get(), "calling_method_name");
    json_t* params = json_object_get(document.get(), "calling_method_params");
    engine::platformLog(engine::LogLevel::Debug, "Project", wireText);
    NDKHelper::HandleMessage(name, params);
}
