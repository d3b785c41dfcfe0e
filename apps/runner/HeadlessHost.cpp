#include "runner/HeadlessHost.h"

#include <jansson.h>

namespace runner {

namespace {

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

HeadlessHost::Answer HeadlessHost::answerFor(const std::string& wireText, int bannerHeight)
{
    const std::string name = messageName(wireText);
    if (name == "loadAdMobBanner") {
        // The banner's height comes back as the payload, as decimal text.
        return {"{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"" +
                    std::to_string(bannerHeight) + "\"}}",
                kBannerDelay};
    }
    // The interstitial is shown and closed about a second later.
    if (name == "loadAdMobInterstitial") return {"{\"calling_method_name\":\"returnFromAD\"}", kInterstitialDelay};
    return {};
}

void HeadlessHost::receive(const std::string& wireText, double now)
{
    if (observer_) observer_(wireText);
    if (!autoAnswer_) return;
    Answer a = answerFor(wireText, bannerHeight_);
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
