#include "runner/HeadlessHost.h"

#include <jansson.h>

namespace runner {

namespace {

struct AnswerRule {
    const char* request;
    const char* answer; // the whole wire text
    double delay;
};

const AnswerRule kRules[] = {
    // The banner is shown; its height, 100 window pixels, comes back as the payload.
    {"loadAdMobBanner",
     "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"100\"}}",
     HeadlessHost::kBannerDelay},
    // The interstitial is shown and closed about a second later.
    {"loadAdMobInterstitial", "{\"calling_method_name\":\"returnFromAD\"}", HeadlessHost::kInterstitialDelay},
};

// The message's name, or empty when the text is not a wire message.
std::string messageName(const std::string& wireText)
{
    json_error_t err;
    json_t* root = json_loadb(wireText.data(), wireText.size(), 0, &err);
    if (!root) return {};
    std::string name;
    const json_t* n = json_object_get(root, "calling_method_name");
    if (json_is_string(n)) name.assign(json_string_value(n), json_string_length(n));
    json_decref(root);
    return name;
}

} // namespace

HeadlessHost::Answer HeadlessHost::answerFor(const std::string& wireText)
{
    const std::string name = messageName(wireText);
    for (const AnswerRule& rule : kRules) {
        if (name == rule.request) return {rule.answer, rule.delay};
    }
    return {};
}

void HeadlessHost::receive(const std::string& wireText, double now)
{
    if (observer_) observer_(wireText);
    if (!autoAnswer_) return;
    Answer a = answerFor(wireText);
    if (a.wireText.empty()) return;
    pending_.push_back({now + a.delay, std::move(a.wireText)});
}

std::vector<std::string> HeadlessHost::takeDueAnswers(double now)
{
    std::vector<std::string> due;
    // Half a microsecond of slack: game time is a sum of frame lengths.
    constexpr double kSlack = 5e-7;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + kSlack) {
            due.push_back(std::move(it->wireText));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

} // namespace runner
