// The main menu: its pictures, buttons and notice, its music, and the banner room.
#include "support/GameHarness.h"

#include "GameConfig.h"
#include "MainMenu.h"
#include "NDKHelper.h"
#include "Utils.h"

#include "director/Director.h"
#include "platform/Settings.h"
#include "scene/ImageButton.h"
#include "scene/Menu.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticlePresets.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ops = std::vector<std::string>;
using Paths = std::vector<std::string>;

// Compared with the sent text as a whole, so key order and the lack of spaces count as much as the
// values.
const char* const kBannerRequest =
    R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})";

pbtest::GameHarness::Options window(int width, int height)
{
    pbtest::GameHarness::Options options;
    options.width = width;
    options.height = height;
    return options;
}

// --- the picture table ---

enum class Fit { Stretched, Uniform, FullSize };

// One expected picture. Positions are relative to the parent node, which is why privacyButton is
// at 0, 0: its menu carries the place 880, 550. The fit picks the size check: Stretched takes the
// width ratio across and the height ratio up, Uniform takes the width ratio on both axes, and
// FullSize is judged by its bounding box instead of its scale.
struct Element {
    const char* name;
    const char* texture;
    float x, y; // design point
    int z;
    Fit fit;
    float degreesPerSecond; // of an endless turn, 0 for none
};

// Turning speeds are written as degrees over the seconds they take: 720 / 12 is 60 degrees a
// second for the rays, 720 / 4 is 180 for doorIn and 720 / 8 is 90 for playRing.
const Element kElements[] = {
    {"sky", "MainMenu/sky.png", 480, 409, -1, Fit::Stretched, 0},
    {"rays", "MainMenu/ray.png", 480, 409, -1, Fit::Stretched, 720.f / 12},
    {"background", "MainMenu/bg.png", 480, 320, 0, Fit::FullSize, 0},
    {"title", "MainMenu/text.png", 276, 476, 1, Fit::Stretched, 0},
    {"doorIn", "MainMenu/door-in.png", 210, 168.5f, 1, Fit::Stretched, 720.f / 4},
    {"doorOut", "MainMenu/door-out.png", 211.5f, 164, 1, Fit::Stretched, 0},
    {"decorations", "MainMenu/elements.png", 97.5f, 386.5f, 1, Fit::Stretched, 0},
    {"washingMachine", "MainMenu/mechine.png", 187.5f, 194.5f, 0, Fit::Stretched, 0},
    {"basket", "MainMenu/basket.png", 534, 154, 0, Fit::Stretched, 0},
    {"girl", "MainMenu/girl.png", 817.5f, 214, 0, Fit::Stretched, 0},
    {"sunIn", "MainMenu/sun-in.png", 796.5f, 556, -1, Fit::Stretched, 0},
    {"sunOut", "MainMenu/sun-out.png", 799.5f, 556, -1, Fit::Uniform, 0},
    {"playRing", "MainMenu/playb-in.png", 625.5f, 338.5f, 12, Fit::Uniform, 720.f / 8},
    {"playButton", "MainMenu/play-out.png", 622.5f, 335.5f, 0, Fit::Uniform, 0},
    {"moreGamesButton", "MainMenu/more-fun.png", 79.5f, 65, 0, Fit::Stretched, 0},
    {"closeButton", "policy/cross.png", 892, 593, 0, Fit::Stretched, 0},
    {"linkButton", "policy/link_land.png", 30, 365, 0, Fit::Stretched, 0},
    {"okButton", "policy/btnOk.png", 480, 110, 0, Fit::Stretched, 0},
    {"noticePanel", "policy/modal_land.png", 0, 0, 50, Fit::Stretched, 0},
    {"privacyButton", "policy/privacyBtn.png", 0, 0, 0, Fit::Stretched, 0},
};

// On a window that is not 3:2, so stretched and uniform fits differ.
TEST(MainMenuLayout, EveryPictureWhereTheTableSays)
{
    pbtest::GameHarness game(window(1280, 720));
    game.start();
    // Here wx is 1.3333 and wy is 1.125, so a picture fitted the wrong way misses by about 0.21,
    // far beyond the 1e-4 tolerance below.
    const float wx = 1280.f / 960, wy = 720.f / 640;
    for (const Element& e : kElements) {
        SCOPED_TRACE(e.name);
        engine::Node* node = game.node(e.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->texturePath(), e.texture);
        EXPECT_NEAR(node->position().x, Utils::getWidth(e.x), 1e-3);
        EXPECT_NEAR(node->position().y, Utils::getHeight(e.y), 1e-3);
        EXPECT_EQ(node->zOrder(), e.z);
        if (e.fit == Fit::FullSize) {
            EXPECT_NEAR(node->boundingBox().size.width, 1280, 1e-2);
            EXPECT_NEAR(node->boundingBox().size.height, 720, 1e-2);
        } else {
            EXPECT_NEAR(node->scaleX(), wx, 1e-4);
            EXPECT_NEAR(node->scaleY(), e.fit == Fit::Uniform ? wx : wy, 1e-4);
        }
        // moreGamesButton runs one action although its turning speed is 0; the rotation check
        // below makes sure that this action doesn't turn it.
        EXPECT_EQ(node->numberOfRunningActions(),
                  e.degreesPerSecond > 0 || node == game.node("moreGamesButton") ? 1u : 0u);
    }

    // Two seconds of endless turning.
    std::vector<float> before;
    // The starting angles are kept in table order, so before[i] belongs to kElements[i] in the
    // loop below.
    for (const Element& e : kElements) before.push_back(game.node(e.name)->rotation());
    game.advance(2.0);
    for (std::size_t i = 0; i < std::size(kElements); ++i) {
        // In 2 s the rays gain 120 degrees, playRing 180 and doorIn 360. The full turn of doorIn
        // counts only because rotation() keeps growing instead of wrapping at 360; a picture with
        // speed 0 must not have turned.
        EXPECT_NEAR(game.node(kElements[i].name)->rotation() - before[i], 2 * kElements[i].degreesPerSecond, 0.05)
            << kElements[i].name;
    }
}

TEST(MainMenuLayout, MenusAndTheirStartingState)
{
    pbtest::GameHarness game;
    game.start();
    struct MenuState {
        const char* name;
        int z;
        float x, y;
        bool visible, enabled;
        Paths items;
    };
    // The z values rank noticeMenu at 51 just above noticePanel, which the picture table puts at
    // 50, and both above buttonMenu at 12 and privacyMenu at 15.
    const MenuState menus[] = {
        {"buttonMenu", 12, 0, 0, true, true, {"moreGamesButton", "playButton"}},
        {"privacyMenu", 15, 880, 550, true, true, {"privacyButton"}},
        {"noticeMenu", 51, 0, 0, false, false, {"closeButton", "linkButton", "okButton"}},
    };
    for (const MenuState& m : menus) {
        SCOPED_TRACE(m.name);
        auto* menu = game.nodeAs<engine::Menu>(m.name);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->zOrder(), m.z);
        EXPECT_NEAR(menu->position().x, Utils::getWidth(m.x), 1e-3);
        EXPECT_NEAR(menu->position().y, Utils::getHeight(m.y), 1e-3);
        EXPECT_EQ(menu->isVisible(), m.visible);
        // Visibility and enabling are separate flags, so the notice menu must start disabled as
        // well as hidden.
        EXPECT_EQ(menu->isEnabled(), m.enabled);
        Paths items;
        for (engine::Node* child : menu->children()) items.push_back(child->name());
        // Compares the order of the children as well as their names: moreGamesButton has to come
        // before playButton.
        EXPECT_EQ(items, m.items);
    }
    EXPECT_FALSE(game.state("noticePanel").visible);
    // With its anchor in the lower left corner the panel spreads up and right from 0, 0.
    // linkButton is placed by the middle of its left edge, so its x of 30 is where the picture
    // begins.
    EXPECT_EQ(game.node("noticePanel")->anchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(game.node("linkButton")->anchorPoint(), engine::Vec2(0, 0.5f));
}

TEST(MainMenuLayout, BubblesFromTheSnowPresetWithTheirOwnSettings)
{
    pbtest::GameHarness game(window(1920, 1080));
    game.start();
    auto* bubbles = game.nodeAs<engine::ParticleEmitter>("bubbles");
    ASSERT_NE(bubbles, nullptr);
    const engine::ParticleConfig& c = bubbles->config();
    // Built for the same window size as the menu, so the values the menu leaves alone can be
    // compared directly.
    const engine::ParticleConfig snow = engine::snowPreset(engine::Size(1920, 1080));
    EXPECT_EQ(bubbles->zOrder(), 7);
    EXPECT_EQ(bubbles->texturePath(), "MainMenu/bubble.png");
    EXPECT_EQ(c.totalParticles, 20u);
    EXPECT_EQ(c.life, 10.f);
    EXPECT_FLOAT_EQ(c.startSize, 100.f);
    EXPECT_FLOAT_EQ(c.endSize, 140.f);
    EXPECT_EQ(c.gravity, engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(c.speed, 20.f);
    EXPECT_FLOAT_EQ(c.startSpin, -160.f);
    EXPECT_FLOAT_EQ(c.startSpinVariance, 80.f);
    EXPECT_EQ(c.angle, 360.f);
    EXPECT_EQ(c.angleVariance, 360.f);
    EXPECT_EQ(c.startColour.r, 225.f);
    EXPECT_EQ(c.endColour.g, 225.f);
    EXPECT_FLOAT_EQ(c.endColour.a, 0.7f);
    // The position follows both ratios of this window: 210 x 2 = 420 across and 197.5 x 1.6875 =
    // 333.28125 up.
    EXPECT_NEAR(bubbles->position().x, 420.f, 1e-3);
    EXPECT_NEAR(bubbles->position().y, 333.28125f, 1e-3);
    EXPECT_FLOAT_EQ(c.positionVariance.x, 340.f);
    // The height ratio would give 10 x 1.6875 = 16.875 here instead of 20.
    EXPECT_FLOAT_EQ(c.positionVariance.y, 20.f); // the width ratio on both axes
    // What the menu does not set stays the preset's.
    EXPECT_EQ(c.emissionRate, snow.emissionRate);
    EXPECT_EQ(c.duration, snow.duration);
    EXPECT_EQ(c.radialAcceleration, snow.radialAcceleration);
    EXPECT_EQ(c.endSpin, snow.endSpin);
    EXPECT_TRUE(bubbles->isVisible());
    game.advance(3.0);
    EXPECT_GT(bubbles->particleCount(), 0u);
    EXPECT_LE(bubbles->particleCount(), 20u);
}

// --- music and prompts ---

TEST(MainMenuSound, MusicRestartsOnEverySetUpAndWelcomeFollowsTheFade)
{
    pbtest::GameHarness game;
    game.start();
    // At launch there is no fade to wait for: start() returns with the welcome already played, and
    // effects are stopped just before it.
    EXPECT_EQ(game.audio().ops(), (Ops{"stop-music", "music", "stop-effects", "effect"}));
    EXPECT_EQ(game.sounds("music"), (Paths{"Sounds/bg.mp3"}));
    EXPECT_EQ(game.sounds("effect"), (Paths{"Sounds/main-page/welcome.mp3"}));

    // Home from another scene: a new menu restarts the track at once and greets after the fade.
    game.showScene(engine::Scene::create());
    game.audio().clearCalls();
    engine::Director::instance().replaceScene(MainMenu::scene(), 0.8f);
    EXPECT_EQ(game.audio().ops(), (Ops{"stop-music", "music"}));
    // This is 0.7 s of the 0.8 s fade, so the entrance is still under way: the track has restarted
    // but the welcome must not be heard yet.
    game.advance(0.7);
    EXPECT_TRUE(game.sounds("effect").empty());
    ASSERT_TRUE(game.finishEntrance());
    // The list is compared whole again, so the end of the fade may add just the welcome and its
    // stop, and must not restart the track.
    EXPECT_EQ(game.audio().ops(), (Ops{"stop-music", "music", "stop-effects", "effect"}));
    EXPECT_EQ(game.audio().musicState(), engine::RecordingAudioEngine::MusicState::Playing);
}

TEST(MainMenuSound, MutedMusicNeitherStopsNorStarts)
{
    pbtest::GameHarness game;
    game.start();
    // Set after start(), so the first menu's track is already playing when the second menu is
    // built. The setting has to hold back the stop as well as the start, because a stop on its own
    // would leave silence.
    game.settings().setBool("isMuteOnOff", true);
    game.audio().clearCalls();
    game.showScene(MainMenu::scene());
    EXPECT_TRUE(game.sounds("music").empty());
    EXPECT_TRUE(game.sounds("stop-music").empty());
    // The track of the earlier visit goes on.
    EXPECT_EQ(game.audio().musicState(), engine::RecordingAudioEngine::MusicState::Playing);
}

// --- buttons and notice ---

TEST(MainMenuButtons, PlayLeadsToTheDriveToTheMall)
{
    pbtest::GameHarness game;
    game.start();
    game.audio().clearCalls();
    ASSERT_TRUE(game.tapNode("playButton"));
    // The click, then the play sound; what follows is the new scene's.
    const auto& calls = game.audio().calls();
    // A lower bound, because the next scene may add calls of its own; it also guards the three
    // indexes below.
    ASSERT_GE(calls.size(), 3u);
    // Effects are stopped once, before the click, and not again between the click and the play
    // sound, where a second stop would cut the click short.
    EXPECT_EQ(calls[0].op, "stop-effects");
    EXPECT_EQ(calls[1].path, "Sounds/Selection.mp3");
    EXPECT_EQ(calls[2].path, "Sounds/select-2.mp3");
    EXPECT_TRUE(engine::Director::instance().isTransitioning());
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneHomeToMall");
}

TEST(MainMenuButtons, MoreGamesSendsTheStoreLinkEveryTimeAndStays)
{
    pbtest::GameHarness game;
    game.start();
    game.clearHostMessages();
    // Three taps in a row must give three messages, so the button may not disable itself after its
    // first use.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.tapNode("moreGamesButton"));
    const auto sent = game.hostMessagesNamed("loadMoreApp");
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& m : sent) EXPECT_EQ(m.bundleid, GameConfig::kMoreGamesLink);
    // This counts messages of any name, so a tap may send nothing besides its loadMoreApp.
    EXPECT_EQ(game.hostMessages().size(), 3u);
    EXPECT_EQ(game.sounds("effect").back(), "Sounds/Selection.mp3");
    EXPECT_FALSE(engine::Director::instance().isTransitioning());
    EXPECT_EQ(game.runningSceneName(), "MainMenu");
}

// A snapshot of the flags that opening and closing the notice switches. Comparing it whole means
// that a flag left behind in either direction fails the test.
struct NoticeView {
    bool panel, noticeMenu, noticeEnabled, privacyMenu, privacyEnabled, play, moreGames;
    bool operator==(const NoticeView& o) const
    {
        return panel == o.panel && noticeMenu == o.noticeMenu && noticeEnabled == o.noticeEnabled &&
               privacyMenu == o.privacyMenu && privacyEnabled == o.privacyEnabled && play == o.play &&
               moreGames == o.moreGames;
    }
};

// GoogleTest picks this operator up when a comparison of two views fails and prints the flags by
// name; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const NoticeView& v)
{
    return os << "panel " << v.panel << " notice " << v.noticeMenu << "/" << v.noticeEnabled << " privacy "
              << v.privacyMenu << "/" << v.privacyEnabled << " play " << v.play << " more " << v.moreGames;
}

// Needs a main menu on screen, since the nodes are looked up by name and dereferenced at once.
NoticeView noticeView(const pbtest::GameHarness& game)
{
    auto* notice = game.nodeAs<engine::Menu>("noticeMenu");
    auto* privacy = game.nodeAs<engine::Menu>("privacyMenu");
    return {game.node("noticePanel")->isVisible(),
            notice->isVisible(),
            notice->isEnabled(),
            privacy->isVisible(),
            privacy->isEnabled(),
            game.nodeAs<engine::ImageButton>("playButton")->isEnabled(),
            game.nodeAs<engine::ImageButton>("moreGamesButton")->isEnabled()};
}

// The values stand in field order. The two states are exact opposites: opening shows the panel and
// the notice menu, hides and disables the privacy menu and disables play and more-games, and
// closing reverses each of these.
const NoticeView kClosed{false, false, false, true, true, true, true};
const NoticeView kOpen{true, true, true, false, false, false, false};

TEST(MainMenuNotice, OpensAndClosesByEitherButton)
{
    pbtest::GameHarness game;
    game.start();
    EXPECT_EQ(noticeView(game), kClosed);
    // The second pass opens the notice again after closeButton has closed it, so the loop also
    // covers reopening.
    for (const char* closer : {"closeButton", "okButton"}) {
        SCOPED_TRACE(closer);
        game.audio().clearCalls();
        ASSERT_TRUE(game.tapNode("privacyButton"));
        EXPECT_EQ(noticeView(game), kOpen);
        ASSERT_TRUE(game.tapNode(closer));
        EXPECT_EQ(noticeView(game), kClosed);
        EXPECT_TRUE(game.audio().calls().empty()) << "the notice buttons make no click";
    }
}

TEST(MainMenuNotice, WhileOpenPlayAndMoreGamesDoNothingAndTheLinkSendsThePolicy)
{
    pbtest::GameHarness game;
    game.start();
    ASSERT_TRUE(game.tapNode("privacyButton"));
    game.clearHostMessages();
    game.audio().clearCalls();

    // The design points of play and more-games: the notice panel covers them, its menu has
    // nothing there, and the two buttons are disabled.
    game.tap(622.5f, 335.5f);
    game.tap(79.5f, 65);
    EXPECT_TRUE(game.hostMessages().empty());
    EXPECT_TRUE(game.audio().calls().empty());
    EXPECT_FALSE(engine::Director::instance().isTransitioning());

    for (int i = 0; i < 2; ++i) ASSERT_TRUE(game.tapNode("linkButton"));
    const auto sent = game.hostMessagesNamed("loadMoreApp");
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& m : sent) EXPECT_EQ(m.bundleid, GameConfig::kPrivacyPolicyLink);
    // Following the link leaves the notice open, which is why okButton has to be tapped before
    // play can work.
    EXPECT_EQ(noticeView(game), kOpen);

    ASSERT_TRUE(game.tapNode("okButton"));
    // A real tap shows that closing the notice brings playButton back into use, beyond the flag
    // that NoticeView reads.
    ASSERT_TRUE(game.tapNode("playButton"));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneHomeToMall");
}

TEST(MainMenuTouches, LoggedAndNeverClaimed)
{
    pbtest::GameHarness game;
    game.start();
    // Outside every button.
    game.tapWindow(engine::Vec2(400, 300));
    const auto xs = game.logLinesStartingWith("x...");
    const auto ys = game.logLinesStartingWith("y...");
    // One tap leaves one line for each axis, and the number carries the six decimals of a plain
    // %f.
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_EQ(xs[0], "x...400.000000");
    EXPECT_EQ(ys, (Paths{"y...300.000000"}));
    // A touch that begins on a button still reaches the menu under the scene's handler.
    game.clearHostMessages();
    ASSERT_TRUE(game.tapNode("moreGamesButton"));
    EXPECT_EQ(game.hostMessages().size(), 1u);
    // The count includes the earlier tap outside the buttons, so 2 means that the tap on the
    // button was logged by the scene and handled by the menu as well.
    EXPECT_EQ(game.logLinesStartingWith("x...").size(), 2u);
}

// --- the banner room ---

TEST(MainMenuBanner, FirstLaunchAsksAndTheAnswerSqueezesTheMenu)
{
    pbtest::GameHarness game(window(1280, 720));
    game.start();
    const auto requests = game.hostMessagesNamed("loadAdMobBanner");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, kBannerRequest);

    game.answerHost("returnFromBanner", "100");
    engine::Node* menu = game.node("MainMenu");
    EXPECT_EQ(menu->scaleY(), 1.f) << "the answer runs at the next frame";
    game.runFrames(1);
    // Despite its name, scaleY is stored as a flag that an answer has come. The height itself goes
    // into adData, and the scale is worked out from it.
    EXPECT_TRUE(game.settings().getBool("scaleY"));
    EXPECT_EQ(game.settings().getInt("adData"), 100);
    // 1 - 100 / 720 = 0.861111 is the share of the window height left for the menu; the width
    // keeps its full scale.
    EXPECT_NEAR(menu->scaleY(), 1.0 - 100.0 / 720.0, 1e-6);
    EXPECT_EQ(menu->scaleX(), 1.f);
    // The anchor decides where the free strip lies: scaling about the centre would leave 50 points
    // at the top and 50 at the bottom instead of 100 at the top.
    EXPECT_EQ(menu->anchorPoint(), engine::Vec2(0, 0));
    // Squeezed towards the bottom edge: a strip of 100 points stays free at the top.
    const engine::Rect box = engine::NodeQuery::worldBox(menu);
    EXPECT_NEAR(box.minY(), 0.f, 1e-3);
    EXPECT_NEAR(box.maxY(), 620.f, 1e-2);
    EXPECT_NEAR(box.minX(), 0.f, 1e-3);
    EXPECT_NEAR(box.maxX(), 1280.f, 1e-3);
    EXPECT_EQ(game.logLinesStartingWith("ad size form java"), (Paths{"ad size form java 100.000000"}));
    EXPECT_EQ(game.logLinesStartingWith("device scene height"), (Paths{"device scene height 720"}));
    EXPECT_EQ(game.logLinesStartingWith("scale of scene"), (Paths{"scale of scene 0.861111"}));
}

TEST(MainMenuBanner, LaterLaunchesApplyTheStoredRoomWithoutAsking)
{
    pbtest::GameHarness game(window(1280, 720));
    game.start();
    // This answer puts the flag and the height into the settings, from where the launches below
    // take them.
    game.answerHost("returnFromBanner", "100");
    game.runFrames(1);

    // The second relaunch shows that applying the stored height doesn't use it up.
    for (int launch = 0; launch < 2; ++launch) {
        game.relaunch();
        game.start();
        EXPECT_TRUE(game.hostMessagesNamed("loadAdMobBanner").empty());
        EXPECT_NEAR(game.node("MainMenu")->scaleY(), 1.0 - 100.0 / 720.0, 1e-6);
        EXPECT_TRUE(NDKHelper::selectorList().empty()) << "nothing waits for a banner";
    }
    // A menu built again within the same launch does the same.
    game.clearHostMessages();
    game.showScene(MainMenu::scene());
    EXPECT_TRUE(game.hostMessagesNamed("loadAdMobBanner").empty());
    EXPECT_NEAR(game.node("MainMenu")->scaleY(), 1.0 - 100.0 / 720.0, 1e-6);
}

TEST(MainMenuBanner, AStoredHeightWithoutTheFlagIsNotApplied)
{
    pbtest::GameHarness game(window(1280, 720));
    // Only the height is stored, not the flag. If it were applied the scale would be 1 - 150 / 720
    // = 0.7917; instead the menu keeps its full height and sends its request as on a first launch.
    game.settings().setInt("adData", 150);
    game.start();
    EXPECT_EQ(game.node("MainMenu")->scaleY(), 1.f);
    EXPECT_EQ(game.hostMessagesNamed("loadAdMobBanner").size(), 1u);
    EXPECT_TRUE(game.logLinesStartingWith("scale of scene").empty());
}

TEST(MainMenuBanner, EveryMenuAsksUntilAnAnswerCameAndOnlyTheNewestWaits)
{
    pbtest::GameHarness game(window(1280, 720));
    game.start();
    engine::Node* first = game.node("MainMenu");
    game.showScene(MainMenu::scene());
    engine::Node* second = game.node("MainMenu");
    ASSERT_NE(first, second);
    EXPECT_EQ(game.hostMessagesNamed("loadAdMobBanner").size(), 2u);
    // Registering the second menu replaces the entry of the first, so the answer can't run on a
    // menu that has already been replaced.
    ASSERT_EQ(NDKHelper::selectorList().size(), 1u);
    EXPECT_EQ(NDKHelper::selectorList()[0].getTarget(), second);
    EXPECT_EQ(NDKHelper::selectorList()[0].getGroup(), "bannerSel");

    game.answerHost("returnFromBanner", "90");
    game.runFrames(1);
    // 1 - 90 / 720 = 0.875.
    EXPECT_NEAR(second->scaleY(), 1.0 - 90.0 / 720.0, 1e-6);
}

TEST(MainMenuBanner, AnAnswerFromInsideTheRequestFindsNoRegistration)
{
    pbtest::GameHarness game(window(1280, 720));
    // The responder answers while the request is still being sent. The menu registers its callback
    // after the request, so at that moment there is nobody to take the answer.
    game.setHostResponder([&](const std::string& text) {
        if (text.find("loadAdMobBanner") != std::string::npos) game.answerHost("returnFromBanner", "100");
    });
    game.start();
    // A delivered answer takes effect at the next frame; five frames leave room for one that was
    // merely late.
    game.runFrames(5);
    EXPECT_FALSE(game.settings().getBool("scaleY"));
    EXPECT_EQ(game.node("MainMenu")->scaleY(), 1.f);
    // The registration made after the request still takes a later answer.
    game.setHostResponder({});
    game.answerHost("returnFromBanner", "100");
    game.runFrames(1);
    EXPECT_TRUE(game.settings().getBool("scaleY"));
    EXPECT_NEAR(game.node("MainMenu")->scaleY(), 1.0 - 100.0 / 720.0, 1e-6);
}

TEST(MainMenuBanner, AnAnswerAfterTheMenuIsGoneReachesNothing)
{
    pbtest::GameHarness game(window(1280, 720));
    game.start();
    // Kept for its address alone: after the scene change it is compared with the registered
    // targets and not dereferenced.
    engine::Node* menu = game.node("MainMenu");
    ASSERT_TRUE(game.tapNode("playButton"));
    ASSERT_TRUE(game.finishEntrance());
    game.runFrames(2);
    // The next scene may have registrations of its own, so the list need not be empty; it just may
    // not hold the menu's callback or the menu as a target.
    for (const NDKCallbackNode& entry : NDKHelper::selectorList()) {
        EXPECT_NE(entry.getName(), "returnFromBanner");
        EXPECT_NE(entry.getTarget(), menu);
    }
    game.answerHost("returnFromBanner", "100");
    game.runFrames(2);
    // The unclaimed answer stores nothing, so the flag stays unset and a menu built later would
    // send the request again.
    EXPECT_FALSE(game.settings().getBool("scaleY"));
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneHomeToMall");
}

} // namespace
