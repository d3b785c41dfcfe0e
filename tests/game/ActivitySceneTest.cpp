// The frame every activity scene shares: where its buttons stand and lead, what it asks of
// the host and plays on arrival, when it starts taking touches, the banner room, the
// advertising overlay and its host answer, the pulse, the shake and the celebration burst.
#include "support/GameHarness.h"

#include "ActivityScene.h"
#include "GamePlaySceneBabyShopping.h"
#include "GamePlaySceneDoor.h"
#include "GamePlaySceneDrying.h"
#include "GamePlaySceneHandWash.h"
#include "GamePlaySceneHomeToMall.h"
#include "GamePlaySceneInDoor.h"
#include "GamePlaySceneMallToHome.h"
#include "GamePlayScenePressing.h"
#include "GamePlaySceneSelection.h"
#include "GamePlaySceneWashingMachine.h"
#include "MainMenu.h"
#include "Music.h"
#include "NDKHelper.h"
#include "Utils.h"

#include "director/Director.h"
#include "platform/Settings.h"
#include "scene/ImageButton.h"
#include "scene/Menu.h"
#include "scene/NodeQuery.h"
#include "scene/ParticleEmitter.h"
#include "scene/Scene.h"
#include "scene/Touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

// Host lines in the arrival lists are spelled just as the responder in the arrival test records
// them, "host " plus the message name, so a table row can be compared with the recorded events as
// it stands.
constexpr const char* kOverlay = "host loadAdMobInterstitial";
constexpr const char* kLoadAdMob = "host loadAdMob";

// What each scene is, written out independently of the game's own table.
struct SceneCase {
    // Serves three purposes: the name the running scene reports, the name of the layer node inside
    // it, and the suffix of the test's name. It must therefore be unique in the table and hold
    // only characters a test name allows.
    const char* name;
    // A function and not a finished scene: the table is filled before main runs, while a scene may
    // only be made once the test has started its game. It also lets one test make the scene twice.
    engine::Scene* (*make)();
    // Compared element by element, so the order counts: some scenes ask for the overlay first,
    // others for loadAdMob first, and a start sound may come before, between or after the two.
    std::vector<std::string> arrival; // host requests and sounds while it is set up, in order
    const char* prompt;               // after the fade-in; null when none
    engine::Vec2 home;                // design point
    const char* nextButtonName;       // the button that leads on; null when none on screen
    // Read only when nextButtonName is set, as is leadsTo; the selection's row leaves both empty.
    engine::Vec2 next;
    const char* leadsTo; // the scene that button opens
};

// Gives the text the audio observer in the arrival test builds for a played effect: the operation,
// one space, the path.
std::string effect(const char* path) { return std::string("effect ") + path; }

// clang-format off
const SceneCase kScenes[] = {
    {"GamePlaySceneHomeToMall", &GamePlaySceneHomeToMall::scene,
     {kOverlay, effect("Sounds/ambulance-scene/ambulance/when-going.mp3"), kLoadAdMob},
     "Sounds/mommy-going-for-shopping/start.mp3", {100, 500}, "nextButton", {860, 500}, "GamePlaySceneBabyShopping"},
    {"GamePlaySceneBabyShopping", &GamePlaySceneBabyShopping::scene,
     {kOverlay, effect("Sounds/shopping scene/start.mp3"), kLoadAdMob},
     "Sounds/shopping scene/turn-on-light.mp3", {100, 500}, "nextButton", {860, 55}, "GamePlaySceneMallToHome"},
    {"GamePlaySceneMallToHome", &GamePlaySceneMallToHome::scene,
     {kOverlay, effect("Sounds/coming-back-to-home/start.mp3"), kLoadAdMob},
     nullptr, {100, 500}, "nextButton", {860, 500}, "GamePlaySceneDoor"},
    {"GamePlaySceneDoor", &GamePlaySceneDoor::scene, {kOverlay, kLoadAdMob},
     "Sounds/mommy-in-front-of-home/home-lock.mp3", {100, 500}, "nextButton", {860, 500}, "GamePlaySceneInDoor"},
    {"GamePlaySceneInDoor", &GamePlaySceneInDoor::scene, {kOverlay, kLoadAdMob},
     "Sounds/drop-clothes/start.mp3", {100, 500}, "nextButton", {860, 500}, "GamePlaySceneSelection"},
    {"GamePlaySceneSelection", &GamePlaySceneSelection::scene, {kLoadAdMob, kOverlay},
     "Sounds/selection-scene/start.mp3", {100, 500}, nullptr, {}, nullptr},
    {"GamePlaySceneHandWash", &GamePlaySceneHandWash::scene, {kOverlay},
     "Sounds/hand-wash/speaking/start.mp3", {100, 500}, "nextButton", {860, 500}, "GamePlaySceneDrying"},
    {"GamePlaySceneWashingMachine", &GamePlaySceneWashingMachine::scene,
     {kLoadAdMob, kOverlay, effect("Sounds/hang-on-wire/machine-wash/speaking/start.mp3")},
     "Sounds/machine-wash/speaking/move-white-clothes.mp3", {860, 300}, "nextButton", {860, 500},
     "GamePlaySceneDrying"},
    {"GamePlaySceneDrying", &GamePlaySceneDrying::scene, {kOverlay, kLoadAdMob},
     "Sounds/hang-on-wire/start.mp3", {100, 500}, "nextButton", {860, 500}, "GamePlayScenePressing"},
    {"GamePlayScenePressing", &GamePlayScenePressing::scene, {kLoadAdMob, kOverlay},
     "Sounds/hang-in-cabinet/speaking/start.mp3", {100, 500}, "cameraButton", {907.5f, 395.5f}, "SavePhotoScene"},
};
// clang-format on

std::string caseName(const ::testing::TestParamInfo<SceneCase>& info) { return info.param.name; }

// The game on a 1280 x 800 window (so design and window points differ), started on the menu.
class StartedGame {
public:
    // Across, the 960 design points become 1280 (factor 1.333); upwards, the 640 become 800
    // (factor 1.25). As the factors differ, a value scaled along the wrong axis, or not scaled at
    // all, misses its expected number.
    explicit StartedGame(int width = 1280, int height = 800) : game(options(width, height)) { game.start(); }

    // Static because the constructor calls it while the harness member is still being initialised.
    static pbtest::GameHarness::Options options(int width, int height)
    {
        pbtest::GameHarness::Options o;
        o.width = width;
        o.height = height;
        return o;
    }

    pbtest::GameHarness game;
};

// Looks the layer up by the scene's own name, which the two share.
ActivityScene* activityLayer(pbtest::GameHarness& game, const std::string& name)
{
    return game.nodeAs<ActivityScene>(name);
}

// The layer of the scene a running fade leads to.
ActivityScene* pendingLayer(const std::string& name)
{
    // Null when the node is not found or is of another class, so callers assert the result before
    // they use it.
    return dynamic_cast<ActivityScene*>(
        engine::NodeQuery::findByName(engine::Director::instance().pendingScene(), name));
}

// The assertion for a missing node leaves only this helper, not the calling test; the test goes on
// and fails again at its next use of the button.
void expectAtDesignPoint(pbtest::GameHarness& game, const std::string& node, engine::Vec2 design)
{
    const engine::Node* n = game.node(node);
    ASSERT_NE(n, nullptr) << node;
    const engine::Vec2 want = pbtest::GameHarness::designToWindow(design.x, design.y);
    EXPECT_NEAR(n->position().x, want.x, 0.01f) << node;
    EXPECT_NEAR(n->position().y, want.y, 0.01f) << node;
}

// The fixture holds nothing but the parameter. Each test body starts a game of its own, so no
// scene, setting or log line carries over from one row to the next.
class EveryActivityScene : public ::testing::TestWithParam<SceneCase> {};

// Nothing of the activity is done first: the buttons move on from the first moment.
TEST_P(EveryActivityScene, HomeAndNextLeadWhereTheTableSays)
{
    const SceneCase& c = GetParam();
    StartedGame started;
    pbtest::GameHarness& game = started.game;

    ASSERT_TRUE(game.showScene(c.make()));
    ASSERT_EQ(game.runningSceneName(), c.name);
    expectAtDesignPoint(game, "homeButton", c.home);
    ASSERT_TRUE(game.tapNode("homeButton"));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "MainMenu");

    // The tap on the home button has replaced the first scene, so a second one is made for the way
    // onward.
    ASSERT_TRUE(game.showScene(c.make()));
    if (!c.nextButtonName) {
        EXPECT_EQ(game.node("nextButton"), nullptr) << "the choice itself leads on";
        // Stricter than the check on screen: the selection does not even create the button. The
        // pressing scene, by contrast, creates one and leaves it out of the tree.
        EXPECT_EQ(activityLayer(game, c.name)->nextButton, nullptr);
        return;
    }
    expectAtDesignPoint(game, c.nextButtonName, c.next);
    ASSERT_TRUE(game.tapNode(c.nextButtonName));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), c.leadsTo);
}

TEST_P(EveryActivityScene, ArrivalRequestsAndSoundsInTheirOrderThenThePromptAndTouches)
{
    const SceneCase& c = GetParam();
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    // The menu's own entrance has to be over before recording starts, or what it plays and asks
    // would mix with the events of the scene under test.
    ASSERT_TRUE(game.finishEntrance());

    // Host requests and sounds go into one list, because two lists would lose the order between
    // them, such as a start sound that falls between two requests.
    std::vector<std::string> events;
    // The responder runs inside each send, after the harness has read the message.
    game.setHostResponder([&](const std::string&) { events.push_back("host " + game.hostMessages().back().name); });
    game.audio().setObserver(
        [&](const std::string& op, const std::string& path) { events.push_back(op + " " + path); });

    // Making the scene is enough to trigger the arrival events. It is not shown yet, so what is
    // recorded here belongs to set-up alone.
    engine::Scene* scene = c.make();
    EXPECT_EQ(events, c.arrival) << "set-up";
    events.clear();

    // Starts the fade by hand, since the checks that follow need a moment in the middle of it,
    // when the new layer exists but is still only pending.
    engine::Director::instance().replaceScene(scene, ActivityScene::kFadeSeconds);
    ActivityScene* layer = pendingLayer(c.name);
    ASSERT_NE(layer, nullptr);
    // Half a second has to stay shorter than kFadeSeconds. If the fade were cut below that, the
    // prompt and the touch registration would already be there and the next checks would fail.
    game.advance(0.5);
    EXPECT_TRUE(events.empty()) << "nothing is said during the fade-in";
    EXPECT_FALSE(layer->isTouchRegistered());
    ASSERT_TRUE(game.finishEntrance());
    // A row without a prompt expects an empty list, so silence is checked as strictly as a sound;
    // a prompt played twice fails as well.
    EXPECT_EQ(events, c.prompt ? std::vector<std::string>{effect(c.prompt)} : std::vector<std::string>{});
    EXPECT_TRUE(layer->isTouchRegistered());
    // The layer's own flag and the dispatcher's list are checked separately, as either could
    // change without the other.
    EXPECT_TRUE(engine::Director::instance().touchDispatcher().hasHandler(layer));
    game.audio().setObserver({});

    // The menu is at z 6 and the overlay above everything, with its tag.
    EXPECT_EQ(game.state("buttonMenu").zOrder, ActivityScene::kMenuZ);
    engine::Node* overlay = layer->getChildByTag(ActivityScene::kOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->zOrder(), ActivityScene::kOverlayZ);
    EXPECT_EQ(overlay->texturePath(), "AdLoad.png");
}

// Every touch begin writes the location first, window points, whatever the scene does with it.
TEST_P(EveryActivityScene, TouchBeginWritesTheLocationFirst)
{
    const SceneCase& c = GetParam();
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.showScene(c.make()));

    const std::size_t before = game.logLines().size();
    // Two unequal numbers, one with a fraction, show up swapped axes and lost decimals. Turned
    // into design points they would read 3.75 and 6 (5 * 960 / 1280 and 7.5 * 640 / 800), so the
    // log also proves that no conversion took place.
    game.tapWindow(engine::Vec2(5.f, 7.5f));
    // At least two and not exactly two, because a scene may log more of its own after the
    // location. The assertion also keeps the two index reads below within range.
    ASSERT_GE(game.logLines().size(), before + 2);
    EXPECT_EQ(game.logLines()[before], "x...5.000000");
    EXPECT_EQ(game.logLines()[before + 1], "y...7.500000");
    EXPECT_EQ(game.runningSceneName(), c.name);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryActivityScene, ::testing::ValuesIn(kScenes), caseName);

TEST(ActivityScene, ButtonPressStopsPromptsAndLoopsBeforeTheClick)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.showScene(GamePlaySceneDoor::scene()));
    // Gives the button press a loop to stop; the assertion after it makes sure the loop really
    // runs before the first tap.
    Music::playEffectInLoop("Sounds/mommy-going-for-shopping/car-running.mp3", true);
    ASSERT_TRUE(game.audio().isAnyEffectLooping());

    // The two taps happen in different scenes: next leads from the door to the room behind it, and
    // home is then pressed there. On the second pass no loop is started by the test, yet the stop
    // must still come first.
    for (const char* button : {"nextButton", "homeButton"}) {
        // Drops the calls made so far, so that index 0 is the first thing the press itself does.
        game.audio().clearCalls();
        ASSERT_TRUE(game.tapNode(button));
        const std::vector<std::string> ops = game.audio().ops();
        ASSERT_GE(ops.size(), 2u) << button;
        EXPECT_EQ(ops[0], RecordingAudioEngine::kStopEffects) << button;
        EXPECT_EQ(ops[1], RecordingAudioEngine::kEffect) << button;
        EXPECT_EQ(game.audio().calls()[1].path, ActivityScene::kClickSound) << button;
        EXPECT_FALSE(game.audio().isAnyEffectLooping()) << button;
        ASSERT_TRUE(game.finishEntrance());
    }
    EXPECT_EQ(game.runningSceneName(), "MainMenu");
}

// The scene and its buttons only start listening when the fade-in has ended.
TEST(ActivityScene, TouchesDuringTheFadeInDoNothing)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.finishEntrance());
    engine::Director::instance().replaceScene(GamePlaySceneDoor::scene(), ActivityScene::kFadeSeconds);
    ActivityScene* door = pendingLayer("GamePlaySceneDoor");
    ASSERT_NE(door, nullptr);

    // Counts every click since the game started, so the test compares with an earlier count and
    // not with zero.
    auto clicks = [&] {
        const std::vector<std::string> effects = game.sounds(RecordingAudioEngine::kEffect);
        return std::count(effects.begin(), effects.end(), ActivityScene::kClickSound);
    };
    // A few frames bring the game inside the fade; they must not add up to the whole of it, which
    // the isTransitioning check after the taps confirms.
    game.runFrames(10);
    const std::size_t located = game.logLinesStartingWith("x...").size();
    const auto clicked = clicks();
    game.tapWindow(pbtest::GameHarness::designToWindow(860, 500)); // the next button
    // The centre of the 960 x 640 design area: a touch aimed at the scene itself, after the one
    // aimed at a button.
    game.tapWindow(pbtest::GameHarness::designToWindow(480, 320));
    EXPECT_TRUE(engine::Director::instance().isTransitioning());
    // The destination is still the door's scene, so the press did not start another change on top
    // of the running one.
    EXPECT_EQ(engine::Director::instance().pendingScene(), door->parent());
    EXPECT_EQ(game.logLinesStartingWith("x...").size(), located) << "no touch reached the scene";
    EXPECT_EQ(clicks(), clicked) << "no button reacted";

    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneDoor");
    // The same button leads on once the fade is over, which shows that the earlier tap failed
    // because of its moment and not because the button was dead.
    ASSERT_TRUE(game.tapNode("nextButton"));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneInDoor");
}

struct BannerCase {
    const char* what;
    // The stored flag that says whether a banner is known, not a scale; the scale the layer should
    // end up with is wantScaleY.
    bool scaleY;
    int adData;
    float wantScaleY;
    bool logs;
};

const BannerCase kBannerCases[] = {
    {"banner known: squeezed by 1 - 100/720", true, 100, 0.86111f, true},
    {"no banner yet: a stored height changes nothing", false, 100, 1.f, false},
};

class BannerRoom : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerRoom, SqueezesTheSceneTowardsTheBottomEdge)
{
    const BannerCase& c = GetParam();
    // A window 960 wide leaves horizontal design points unchanged, and its height of 720 gives the
    // expected factor: (720 - 100) / 720 = 0.86111.
    StartedGame started(960, 720);
    pbtest::GameHarness& game = started.game;
    // Both settings are stored before the scenes are made, so each scene finds them in place.
    game.settings().setBool("scaleY", c.scaleY);
    game.settings().setInt("adData", c.adData);

    for (engine::Scene* (*make)() : {&GamePlaySceneDrying::scene, &GamePlaySceneSelection::scene}) {
        // Marks where this scene's log lines begin; without it the second scene's slice would also
        // hold the lines of the first.
        const std::size_t before = game.logLines().size();
        ASSERT_TRUE(game.showScene(make()));
        const std::string name = game.runningSceneName();
        const engine::Node* layer = game.node(name);
        EXPECT_NEAR(layer->scaleY(), c.wantScaleY, 1e-4f) << name;
        EXPECT_FLOAT_EQ(layer->scaleX(), 1.f) << name;
        const std::vector<std::string> lines(game.logLines().begin() + static_cast<long>(before),
                                             game.logLines().end());
        // The full text is compared, so the number formats count too: the banner height with six
        // decimals, the window height as a whole number, the factor with six decimals.
        const std::vector<std::string> banner = {"ad size form java 100.000000", "device scene height 720",
                                                 "scale of scene 0.861111"};
        EXPECT_EQ(lines, c.logs ? banner : std::vector<std::string>{}) << name;
        if (c.scaleY) {
            EXPECT_EQ(layer->anchorPoint(), engine::Vec2(0.f, 0.f)) << name;
            // The squeeze pivots on the bottom-left corner: the top edge comes down by 100.
            EXPECT_NEAR(engine::NodeQuery::worldBox(game.node("homeButton")).center().y,
                        500.f / 640.f * 720.f * c.wantScaleY, 0.05f);
        }
    }
}

// The name comes from the flag alone, so a further case with the same flag would need another
// naming rule, as test names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(Settings, BannerRoom, ::testing::ValuesIn(kBannerCases),
                         [](const auto& info) { return std::string(info.param.scaleY ? "Known" : "NotYet"); });

// With the banner room the scene is drawn squeezed towards the bottom; a child taps a picture
// where it is drawn. The first shop item stands high enough that its drawn centre lies below
// its unsqueezed box, so a touch left in window points would miss it.
TEST(ActivityScene, UnderTheBannerATapWherePicturesAreDrawnHitsThem)
{
    StartedGame started(960, 720);
    pbtest::GameHarness& game = started.game;
    game.settings().setBool("scaleY", true);
    game.settings().setInt("adData", 100);
    ASSERT_TRUE(game.showScene(GamePlaySceneBabyShopping::scene()));
    auto* shop = game.nodeAs<GamePlaySceneBabyShopping>("GamePlaySceneBabyShopping");
    ASSERT_NE(shop, nullptr);

    const engine::Node* item = game.node("shopItems[1]");
    const engine::Rect unsqueezed = item->boundingBox();
    const engine::Vec2 drawn = engine::NodeQuery::worldBox(item).center();
    // A condition for the test to mean anything: if a new layout put the drawn centre inside the
    // unsqueezed box, the tap would hit even without a conversion, and the test would pass for
    // nothing.
    ASSERT_FALSE(unsqueezed.containsPoint(drawn)) << "the case must tell the two spaces apart";

    ASSERT_TRUE(game.tapNode("switchKnob"));
    EXPECT_TRUE(shop->lightsOn);
    game.advance(1.6);
    // Forgets the sounds of the light switch, so the sound looked for below can only come from the
    // tap on the item.
    game.audio().clearCalls();
    game.tapWindow(drawn);
    const std::vector<std::string> effects = game.sounds(engine::RecordingAudioEngine::kEffect);
    EXPECT_NE(std::find(effects.begin(), effects.end(), "Sounds/select-2.mp3"), effects.end())
        << "the tap on the drawn item buys it";
}

// Counts the entries instead of reporting whether there is one, so a registration left behind by
// an older scene shows up as 2.
std::size_t registrationsNamed(const char* name)
{
    std::size_t n = 0;
    for (const NDKCallbackNode& entry : NDKHelper::selectorList()) n += entry.getName() == name;
    return n;
}

TEST(ActivityScene, SecondReturnFromAdIsHarmless)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.showScene(GamePlaySceneInDoor::scene()));
    ActivityScene* layer = activityLayer(game, "GamePlaySceneInDoor");
    ASSERT_NE(layer->getChildByTag(ActivityScene::kOverlayTag), nullptr);
    const std::size_t children = layer->children().size();

    game.answerHost("{\"calling_method_name\":\"returnFromAD\"}");
    EXPECT_NE(layer->getChildByTag(ActivityScene::kOverlayTag), nullptr) << "it runs at the next frame";
    game.runFrames(1);
    EXPECT_EQ(layer->getChildByTag(ActivityScene::kOverlayTag), nullptr);
    EXPECT_EQ(layer->children().size(), children - 1);

    // The overlay is already gone, so this second answer finds nothing under its tag. The
    // unchanged number of children shows that no other node was removed in its place.
    game.answerHost("{\"calling_method_name\":\"returnFromAD\"}");
    game.runFrames(2);
    EXPECT_EQ(layer->children().size(), children - 1) << "nothing else is removed";
    ASSERT_TRUE(game.tapNode("nextButton"));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneSelection");
}

TEST(ActivityScene, TwoScenesInARowLeaveOneRegistrationForTheNewer)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.showScene(GamePlaySceneDoor::scene()));
    ASSERT_TRUE(game.tapNode("nextButton"));
    // During the fade both scenes exist; the group already points at the newer one.
    ActivityScene* inDoor = pendingLayer("GamePlaySceneInDoor");
    ASSERT_NE(inDoor, nullptr);
    // The door's layer and the newer one are both alive here, so a count of 2 would mean that the
    // newer registration was added beside the older one instead of replacing it.
    ASSERT_EQ(registrationsNamed(ActivityScene::kAdCallback), 1u);
    ASSERT_TRUE(game.finishEntrance());

    ASSERT_EQ(registrationsNamed(ActivityScene::kAdCallback), 1u);
    const NDKCallbackNode* entry = nullptr;
    for (const NDKCallbackNode& e : NDKHelper::selectorList()) {
        // The loop runs to the end and would keep the last match, but the count of 1 asserted
        // above makes it the only one.
        if (e.getName() == ActivityScene::kAdCallback) entry = &e;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getTarget(), inDoor);
    EXPECT_EQ(entry->getGroup(), ActivityScene::kAdGroup);

    game.answerHost("{\"calling_method_name\":\"returnFromAD\"}");
    game.runFrames(1);
    EXPECT_EQ(inDoor->getChildByTag(ActivityScene::kOverlayTag), nullptr);
}

// A scene that is gone withdraws its registration, so a late answer reaches nothing.
TEST(ActivityScene, LateReturnFromAdForAGoneSceneReachesNothing)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.showScene(GamePlaySceneDrying::scene()));
    ASSERT_EQ(registrationsNamed(ActivityScene::kAdCallback), 1u);
    ASSERT_TRUE(game.tapNode("homeButton"));
    ASSERT_TRUE(game.finishEntrance());
    // One more frame after the fade lets the replaced scene go before the registrations are
    // counted.
    game.runFrames(1);
    EXPECT_EQ(registrationsNamed(ActivityScene::kAdCallback), 0u);
    game.answerHost("{\"calling_method_name\":\"returnFromAD\"}");
    game.runFrames(2);
    EXPECT_EQ(game.runningSceneName(), "MainMenu");
}

struct LeavingCase {
    const char* name;
    engine::Scene* (*make)();
    // The two rows differ here: leaving the door disables its menu, while leaving the selection
    // does not.
    bool menuEnabledAfter;
};

const LeavingCase kLeavingCases[] = {
    {"GamePlaySceneDoor", &GamePlaySceneDoor::scene, false},
    // The selection only unregisters its touches.
    {"GamePlaySceneSelection", &GamePlaySceneSelection::scene, true},
};

class LeavingTheStage : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingTheStage, UnregistersAndDisablesTheMenu)
{
    const LeavingCase& c = GetParam();
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.showScene(c.make()));
    ActivityScene* layer = activityLayer(game, c.name);
    // Holds the layer beyond the life of its scene. The checks after the fade read its members,
    // which would be gone with the replaced scene; the release at the end gives this hold back.
    layer->retain();
    ASSERT_TRUE(game.tapNode("homeButton"));
    // The menu is switched off when the layer leaves the stage, not when the button is pressed.
    EXPECT_TRUE(layer->buttonMenu->isEnabled()) << "still enabled while the fade runs";
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_FALSE(layer->isTouchRegistered());
    EXPECT_FALSE(engine::Director::instance().touchDispatcher().hasHandler(layer));
    EXPECT_EQ(layer->buttonMenu->isEnabled(), c.menuEnabledAfter);
    layer->release();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LeavingTheStage, ::testing::ValuesIn(kLeavingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActivityScene, PressingMakesANextButtonButKeepsItOffScreen)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    ASSERT_TRUE(game.showScene(GamePlayScenePressing::scene()));
    ActivityScene* layer = activityLayer(game, "GamePlayScenePressing");
    ASSERT_NE(layer->nextButton, nullptr);
    // The button exists but has no parent, which is why the search by name below does not find it.
    EXPECT_EQ(layer->nextButton->parent(), nullptr);
    EXPECT_EQ(game.node("nextButton"), nullptr);
    ASSERT_EQ(layer->buttonMenu->children().size(), 2u);
    EXPECT_EQ(layer->buttonMenu->children()[0], layer->homeButton);
    EXPECT_EQ(layer->buttonMenu->children()[1], layer->cameraButton);
    EXPECT_EQ(layer->cameraButton->texturePath(), "camera.png");
}

// The scenes that add their own elements reach the shared animations and the burst through a
// scene of their own; this one stands in for them.
class AnimatedScene : public GamePlaySceneBabyShopping {
public:
    static AnimatedScene* create() { return setUp(new AnimatedScene()); }
    using ActivityScene::addCelebrationBurst;
};

// Hands out both the scene to show and the typed layer inside it. The layer belongs to the scene,
// so the pointer may be used only while that scene lives.
engine::Scene* animatedScene(AnimatedScene** layer)
{
    *layer = AnimatedScene::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(*layer);
    return scene;
}

TEST(ActivityScene, PulseRunsBetweenTwoDesignScalesWithPauses)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    AnimatedScene* layer = nullptr;
    ASSERT_TRUE(game.showScene(animatedScene(&layer)));
    engine::Node* node = layer->nextButton;
    layer->animateNode(node, 0.3, 1.04f, 1.f);

    struct Moment {
        double at; // seconds since the pulse started
        float design;
    };
    // Wait 0.3, grow 0.3, wait 0.3, shrink 0.3, and again.
    const Moment moments[] = {{0.3, 1.f}, {0.6, 1.04f}, {0.9, 1.04f}, {1.2, 1.f}, {1.8, 1.04f}, {2.4, 1.f}};
    // The last two moments lie in the second round, which starts at 1.2: it has grown by 1.2 + 0.6
    // = 1.8 and shrunk again by 2.4.
    double now = 0;
    for (const Moment& m : moments) {
        // Advances only by the difference from the moment before. The tiny extra makes up for
        // rounding: 1.2 - 0.9 comes out just below 0.3 in a double, which could leave a step
        // unfinished.
        game.advance(m.at - now + 1e-9);
        now = m.at;
        // Each axis has its own expected scale, since the window stretches the design differently
        // across and upwards.
        EXPECT_NEAR(node->scaleX(), Utils::getWidth(m.design), 2e-3f) << m.at;
        EXPECT_NEAR(node->scaleY(), Utils::getHeight(m.design), 2e-3f) << m.at;
    }
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "forever";
}

TEST(ActivityScene, ShakeMovesByWindowPointsAndBack)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    AnimatedScene* layer = nullptr;
    ASSERT_TRUE(game.showScene(animatedScene(&layer)));
    engine::Node* node = layer->homeButton;
    const engine::Vec2 start = node->position();
    layer->shakeNode(node, 6.f, -3.f, 0.5f);
    game.advance(0.5);
    // Scaled as design points, the 6 would become 6 * 1280 / 960 = 8, far outside the tolerance.
    EXPECT_NEAR(node->position().x, start.x + 6.f, 0.05f);
    EXPECT_NEAR(node->position().y, start.y - 3.f, 0.05f);
    game.advance(0.5);
    EXPECT_NEAR(node->position().x, start.x, 0.05f);
    EXPECT_NEAR(node->position().y, start.y, 0.05f);
    // One cycle takes a second, half out and half back. After 5.25 more seconds, five cycles are
    // complete and the sixth is halfway out: 6 * 0.25 / 0.5 = 3.
    game.advance(5.25);
    EXPECT_NEAR(node->position().x, start.x + 3.f, 0.05f) << "still shaking";
}

TEST(ActivityScene, CelebrationBurstWaitsStoppedUntilReset)
{
    StartedGame started;
    pbtest::GameHarness& game = started.game;
    AnimatedScene* layer = nullptr;
    ASSERT_TRUE(game.showScene(animatedScene(&layer)));
    engine::ParticleEmitter* burst = layer->addCelebrationBurst();
    const engine::ParticleConfig& c = burst->config();
    // The horizontal factor, 1.333, is used for every scaled value of the burst, whatever its
    // direction.
    const float w = 1280.f / 960.f;

    EXPECT_EQ(burst->name(), "celebrationBurst");
    EXPECT_EQ(burst->zOrder(), ActivityScene::kCelebrationZ);
    // The cast cuts the fraction off: 500 * 1.333 = 666.67 gives 666 particles.
    EXPECT_EQ(c.totalParticles, static_cast<unsigned>(500 * w));
    EXPECT_NEAR(c.radialAcceleration, -460 * w, 0.01f);
    EXPECT_NEAR(c.radialAccelerationVariance, 740 * w, 0.01f);
    EXPECT_NEAR(c.speed, 250 * w, 0.01f);
    EXPECT_NEAR(c.speedVariance, 445 * w, 0.01f);
    EXPECT_NEAR(c.tangentialAcceleration, -460 * w, 0.01f);
    // Even the time is scaled: particles live 0.667 s on this window, give or take as much again.
    EXPECT_NEAR(c.life, 0.5f * w, 1e-4f);
    EXPECT_NEAR(c.lifeVariance, 0.5f * w, 1e-4f);
    // The start and end sizes stay as they are on any window, and only their variances are scaled,
    // here from 30 to 40.
    EXPECT_FLOAT_EQ(c.startSize, 70);
    EXPECT_NEAR(c.startSizeVariance, 30 * w, 0.01f);
    EXPECT_FLOAT_EQ(c.endSize, 50);
    EXPECT_NEAR(c.endSizeVariance, 30 * w, 0.01f);
    EXPECT_FLOAT_EQ(c.startColour.r, 105);
    EXPECT_FLOAT_EQ(c.startColour.b, 255);
    EXPECT_FLOAT_EQ(c.startColourVariance.g, 105);
    EXPECT_FLOAT_EQ(c.endColourVariance.b, 255);
    EXPECT_EQ(c.blend, engine::BlendMode::Additive);
    // From the explosion preset: all directions, no gravity, a 0.1 s burst from the centre.
    EXPECT_FLOAT_EQ(c.angleVariance, 360);
    EXPECT_FLOAT_EQ(c.duration, 0.1f);
    EXPECT_EQ(c.gravity, engine::Vec2(0, 0));
    EXPECT_NEAR(burst->position().x, 640.f, 0.01f);
    EXPECT_NEAR(burst->position().y, 400.f, 0.01f);

    // A second is far longer than the 0.1 s in which the burst emits, so an emitter that had
    // started by itself would have shown particles or run out, and the zero is checked before any
    // reset.
    game.advance(1.0);
    EXPECT_EQ(burst->particleCount(), 0u) << "nothing shows before the reset";
    burst->reset();
    game.advance(0.1);
    EXPECT_GT(burst->particleCount(), 0u);
    // Longer than the last particle can live: 0.1 s of emission plus at most 0.667 + 0.667 s of
    // life is about 1.43 s.
    game.advance(3.0);
    EXPECT_EQ(burst->particleCount(), 0u) << "one burst, then it is over";
    burst->reset();
    game.advance(0.1);
    EXPECT_GT(burst->particleCount(), 0u) << "each reset fires again";

    // The optional argument replaces the particle picture; a second burst can stand beside the
    // first in the same layer.
    engine::ParticleEmitter* stars = layer->addCelebrationBurst("star.png");
    EXPECT_EQ(stars->texturePath(), "star.png");
}

} // namespace
