// The registry of host callbacks: which registration an answer reaches, when it runs, what
// "bundleid" stores, group and target removal, and answers for scenes that are gone.
#include "BridgeFixture.h"

#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>

using testing_support::LogCapture;

namespace {

using CallbackRegistry = BridgeFixture;

// "name/group" of every registration, in registry order.
std::vector<std::string> registrations()
{
    std::vector<std::string> out;
    for (const auto& entry : NDKHelper::selectorList()) out.push_back(entry.getName() + "/" + entry.getGroup());
    return out;
}

TEST_F(CallbackRegistry, TheFirstRegistrationOfTheNameRunsAtTheNextFrame)
{
    WaitingLayer* first = addLayer("first");
    WaitingLayer* second = addLayer("second");
    WaitingLayer* other = addLayer("other");
    other->waitFor("bannerSel", "returnFromBanner");
    first->waitFor("AdSelectors", "returnFromAD");
    second->waitFor("otherGroup", "returnFromAD");

    answer("returnFromAD", R"({"i": 1, "r": 2.5, "t": true, "s": "x"})");
    EXPECT_TRUE(answers_.empty()) << "the callback must not run inside the host's call";
    frame();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].layer, "first");
    EXPECT_EQ(answers_[0].node, first);
    // The converted parameters are still alive when the callback runs, a frame later.
    EXPECT_EQ(answers_[0].params, "i=1 r=2.5 s=x t=1");
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(answers_.size(), 1u) << "one answer, one call";
    EXPECT_EQ(NDKHelper::selectorList().size(), 3u) << "answering removes no registration";

    // Names match exactly and case-sensitively; no match has no effect at all.
    for (const char* name : {"returnfromad", "returnFromAD ", "", "returnFrom"}) {
        answer(name, R"({"bundleid": "5"})");
    }
    frame();
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_EQ(adData(), 0);
}

TEST_F(CallbackRegistry, BundleidIsStoredAsAdDataWhateverTheCallback)
{
    WaitingLayer* scene = addLayer("scene");
    scene->waitFor("AdSelectors", "returnFromAD");
    scene->waitFor("bannerSel", "returnFromBanner");
    struct Case {
        const char* callback;
        const char* bundleid;
        int stored;
    };
    const Case cases[] = {
        {"returnFromBanner", "100", 100},
        {"returnFromAD", "50", 50},
        {"returnFromBanner", "12px", 12},
        {"returnFromAD", "abc", 0},
        {"returnFromBanner", "  -3", -3},
        {"returnFromBanner", "+8", 8},
        {"returnFromBanner", "", 0},
        {"returnFromBanner", "0050", 50},
        {"returnFromBanner", "99999999999", INT_MAX},
        {"returnFromBanner", "-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        engine::Settings::instance().setInt("adData", 777);
        answer(c.callback, std::string("{\"bundleid\": \"") + c.bundleid + "\"}");
        // Stored by the dispatch itself, before the callback runs.
        EXPECT_EQ(adData(), c.stored) << c.callback << " " << c.bundleid;
    }
    frame();
    EXPECT_EQ(answers_.size(), std::size(cases));
}

TEST_F(CallbackRegistry, GroupRemovalTakesEveryEntryOfTheGroupWhereverItStands)
{
    WaitingLayer* layer = addLayer("layer");
    struct Case {
        std::vector<std::pair<const char*, const char*>> entries; // name, group
        const char* removed;
        std::vector<std::string> left; // sorted
    };
    const Case cases[] = {
        {{{"a", "g"}, {"b", "h"}, {"c", "g"}, {"d", "h"}, {"e", "g"}}, "g", {"b/h", "d/h"}},
        {{{"a", "g"}, {"b", "g"}, {"c", "h"}, {"d", "g"}, {"e", "g"}}, "g", {"c/h"}},
        {{{"a", "h"}, {"b", "g"}, {"c", "g"}}, "g", {"a/h"}},
        {{{"a", "g"}, {"b", "g"}}, "g", {}},
        {{{"a", "G"}, {"b", "g "}, {"c", "h"}}, "g", {"a/G", "b/g ", "c/h"}},
        {{}, "g", {}},
    };
    for (const Case& c : cases) {
        NDKHelper::selectorList().clear();
        for (const auto& [name, group] : c.entries) layer->waitFor(group, name);
        NDKHelper::RemoveSelectorsInGroup(c.removed);
        std::vector<std::string> left = registrations();
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << "removing " << c.removed << " from " << c.entries.size() << " entries";
    }
    NDKHelper::selectorList().clear();
}

TEST_F(CallbackRegistry, ConsecutiveScenesSharingAGroupKeepTheNewerRegistration)
{
    // The older scene waits for its interstitial; the newer one, built while the older is
    // still on stage, empties the shared group and registers; then the older is destroyed.
    WaitingLayer* older = addLayer("older");
    older->waitFor("bannerSel", "returnFromBanner");
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    older->waitFor("AdSelectors", "returnFromAD");

    engine::Scene* next = engine::Scene::create();
    WaitingLayer* newer = WaitingLayer::create("newer", &answers_);
    next->addChild(newer);
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    newer->waitFor("AdSelectors", "returnFromAD");
    engine::Director::instance().replaceScene(next, 0.8f);
    for (int i = 0; i < 60; ++i) frame();
    ASSERT_EQ(engine::Director::instance().runningScene(), next);

    EXPECT_EQ(registrations(), std::vector<std::string>{"returnFromAD/AdSelectors"});
    answer("returnFromAD");
    answer("returnFromBanner", R"({"bundleid": "90"})");
    frame();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].layer, "newer");
    EXPECT_EQ(adData(), 0) << "the menu that asked for the banner is gone: nothing matched";
}

TEST_F(CallbackRegistry, AnAnswerForADestroyedSceneIsNeverDelivered)
{
    WaitingLayer* doomed = addLayer("doomed");
    WaitingLayer* staying = addLayer("staying");
    doomed->waitFor("AdSelectors", "returnFromAD");
    staying->waitFor("bannerSel", "returnFromBanner");
    doomed->waitFor("more", "returnFromBanner");

    // Destroyed before the answer comes: its registrations went with it, the rest in order.
    doomed->removeFromParent();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(registrations(), std::vector<std::string>{"returnFromBanner/bannerSel"});
    answer("returnFromAD");
    frame();
    EXPECT_TRUE(answers_.empty());

    // Taken off the stage after the answer was dispatched but before it ran: the pending
    // call ends with the node's actions and never reaches it.
    WaitingLayer* leaving = addLayer("leaving");
    leaving->waitFor("AdSelectors", "returnFromAD");
    answer("returnFromAD");
    leaving->removeFromParent();
    frame();
    frame();
    EXPECT_TRUE(answers_.empty());
}

TEST_F(CallbackRegistry, AnAnswerWithdrawnBeforeItRunsIsDropped)
{
    WaitingLayer* scene = addLayer("scene");
    scene->waitFor("AdSelectors", "returnFromAD");
    answer("returnFromAD");
    // The scene gives up waiting before the next frame (it asks again elsewhere).
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    LogCapture log;
    frame();
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(log.count("host: "), 1);

    // Registered again under the same name: answers reach it once more.
    scene->waitFor("AdSelectors", "returnFromAD");
    answer("returnFromAD");
    frame();
    EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(CallbackRegistry, ACallbackMayRegisterAndAskAgain)
{
    // An answer that re-registers and sends the next request from inside its callback.
    WaitingLayer* scene = addLayer("scene");
    int calls = 0;
    NDKHelper::AddSelector(
        "AdSelectors", "returnFromAD",
        [&](engine::Node* node, engine::Ref*) {
            ++calls;
            NDKHelper::RemoveSelectorsInGroup("AdSelectors");
            NDKHelper::AddSelector(
                "AdSelectors", "returnFromAD", [&](engine::Node*, engine::Ref*) { calls += 10; }, node);
            SendMessageWithParams("loadAdMobInterstitial", nullptr);
        },
        scene);
    answer("returnFromAD");
    frame();
    answer("returnFromAD");
    frame();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(sent_.size(), 1u);
}

} // namespace
