// The headless host: it hears every message and, when asked to, answers like our hosts after
// a delay of game time, never from inside the request: no banner (height 0) unless a test of
// the banner room gives it one.
#include "runner/HeadlessHost.h"

#include <gtest/gtest.h>

using runner::HeadlessHost;

namespace {

// Hands request texts to the headless host and checks what it answers and when. A table tests
// answerFor alone, which turns a request and a banner height into a text and a delay. The other
// tests drive a host object: receive takes a request with the current game time, and
// takeDueAnswers later hands out what has come due. No clock runs here, as game time is just the
// number passed to each call. The answer texts are compared character for character, so their
// member order and spacing matter.
const char* kBannerRequest =
    "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}";
const char* kInterstitialRequest =
    "{\"calling_method_name\":\"loadAdMobInterstitial\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}";
const char* kNoBanner = "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"0\"}}";
// The banner's height travels as text in bundleid, so this matches only a height of 100.
const char* kBannerAnswer =
    "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"100\"}}";
const char* kAdAnswer = "{\"calling_method_name\":\"returnFromAD\"}";

TEST(HeadlessHost, DeviceAnswersByMessage)
{
    const struct {
        const char* request;
        int banner;
        const char* answer; // "" for none
        double delay;
    } cases[] = {
        {kBannerRequest, 0, kNoBanner, 0.5},
        {kBannerRequest, 100, kBannerAnswer, 0.5},
        {kInterstitialRequest, 0, kAdAnswer, 1.0},
        {kInterstitialRequest, 100, kAdAnswer, 1.0},
        // Member order is not significant.
        {"{\"calling_method_params\":{},\"calling_method_name\":\"loadAdMobBanner\"}", 100, kBannerAnswer, 0.5},
        {"{\"calling_method_name\":\"loadAdMob\"}", 0, "", 0},
        {"{\"calling_method_name\":\"loadMoreApp\",\"calling_method_params\":{\"bundleid\":\"https://x\"}}", 0, "", 0},
        {"{\"calling_method_name\":\"savePhoto\"}", 0, "", 0},
        {"{\"calling_method_name\":\"LOADADMOBBANNER\"}", 100, "", 0},
        {"{\"calling_method_name\":42}", 0, "", 0},
        {"not json", 0, "", 0},
        {"", 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const HeadlessHost::Answer a = HeadlessHost::answerFor(c.request, c.banner);
        EXPECT_EQ(a.wireText, c.answer);
        // The delay means something only when there is an answer; the 0 in the other rows is not
        // checked.
        if (*c.answer) {
            EXPECT_DOUBLE_EQ(a.delay, c.delay);
        }
    }
}

TEST(HeadlessHost, AnswersWaitForTheirGameTimeInOrder)
{
    HeadlessHost host;
    std::vector<std::string> heard;
    host.setOutgoingObserver([&](const std::string& t) { heard.push_back(t); });
    host.setAutoAnswer(true);
    host.setBannerHeight(100);

    // Asked first but answered last: 0.0 + 1.0 comes after 0.25 + 0.5, so answers must leave by
    // due time and not by arrival.
    host.receive(kInterstitialRequest, 0.0); // due at 1.0
    host.receive(kBannerRequest, 0.25);      // due at 0.75
    host.receive("{\"calling_method_name\":\"loadAdMob\"}", 0.25);
    // The observer hears all three requests, though only two of them have an answer waiting.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(host.pendingAnswers(), 2u);

    EXPECT_TRUE(host.takeDueAnswers(0.25).empty());
    // Frame times are sums of 1/60: 45 frames land on 0.75 only to within rounding.
    const std::vector<std::string> first = host.takeDueAnswers(45 * (1.0f / 60.0f) - 1e-7);
    // The time passed falls just short of 0.75, so the comparison with the due time has to allow a
    // small tolerance; an exact one would hold the answer back for another frame.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], kBannerAnswer);
    EXPECT_TRUE(host.takeDueAnswers(0.9).empty());
    // Far past the due time of 1.0: a late answer is still handed out, and the one taken before
    // does not come again.
    const std::vector<std::string> second = host.takeDueAnswers(5.0);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], kAdAnswer);
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

TEST(HeadlessHost, WithoutAutoAnswersOnlyListens)
{
    // Answering is off until setAutoAnswer(true) is called.
    HeadlessHost host;
    int heard = 0;
    host.setOutgoingObserver([&](const std::string&) { ++heard; });
    host.receive(kBannerRequest, 0.0);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(host.pendingAnswers(), 0u);
    // Well beyond the longest delay of 1.0, so an answer that had been stored would show up here.
    EXPECT_TRUE(host.takeDueAnswers(100.0).empty());
}

} // namespace
