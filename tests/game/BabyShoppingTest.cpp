// The baby shop: nothing can be bought in the dark; the switch turns the light on once; the
// seven items are bought strictly one after another, each with its sounds, bubble, trip into
// the cart and burst; the next button pulses from the tap on the last item.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneBabyShopping.h"
#include "Utils.h"

#include "scene/ImageButton.h"
#include "scene/ParticleEmitter.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kSelect = "Sounds/select-2.mp3";
constexpr const char* kIntoCart = "Sounds/tinytots-playpen/tinytots-playpen/baby-shopping/speaking/blocks.mp3";
constexpr const char* kDress = "Sounds/shopping scene/lovely-dress.mp3";
constexpr const char* kBuyThis = "Sounds/shopping scene/should-buy-this.mp3";
constexpr double kFrame = 1.0 / 60.0;

// What buying each item shows and says, written out apart from the game's own table.
struct ItemCase {
    int k;
    const char* bubble; // the picture of the bubble shown while it is offered
    const char* voice;
};

// clang-format off
const ItemCase kItems[] = {
    {1, "BabyShopping/pop-1.png", kDress}, {2, "BabyShopping/pop-2.png", kDress},
    {3, "BabyShopping/pop3.png", kDress},  {4, "BabyShopping/pop-4.png", kDress},
    {5, "BabyShopping/pop-5.png", kDress}, {6, "BabyShopping/pop-7.png", kBuyThis},
    {7, "BabyShopping/pop-6.png", kBuyThis},
};
// clang-format on

std::string item(int k) { return "shopItems[" + std::to_string(k) + "]"; }
std::string bubble(int k) { return "itemBubbles[" + std::to_string(k) + "]"; }

class BabyShopping : public ::testing::Test {
protected:
    // Not the design size, so that a position or scale that skips the design mapping shows.
    BabyShopping() : game(pbtest::windowOf(1280, 720)) { game.start(); }

    void SetUp() override
    {
        pbtest::showLayer(game, GamePlaySceneBabyShopping::scene(), "GamePlaySceneBabyShopping", shop);
    }

    std::vector<std::string> effects() const { return game.sounds(RecordingAudioEngine::kEffect); }

    // Runs frame by frame for the seconds given, counting the bursts that start meanwhile.
    int runCountingBursts(double seconds)
    {
        int bursts = 0;
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            const bool wasActive = shop->celebrationBurst->isActive();
            game.runFrames(1);
            if (!wasActive && shop->celebrationBurst->isActive()) ++bursts;
        }
        return bursts;
    }

    void lightOn()
    {
        ASSERT_TRUE(game.tapNode("switchKnob"));
        game.audio().clearCalls();
    }

    // Buys the items 1 to last, each once it is offered, letting each arrive.
    void buyUpTo(int last)
    {
        for (int k = 1; k <= last; ++k) {
            ASSERT_TRUE(game.tapNode(item(k)));
            game.advance(2.1);
        }
        game.audio().clearCalls();
    }

    bool pulsing(const std::string& name) const { return game.state(name).runningActions > 0; }

    pbtest::GameHarness game;
    GamePlaySceneBabyShopping* shop = nullptr;
};

TEST_F(BabyShopping, InTheDarkTheItemsDoNothingAndTheDarknessCoversThem)
{
    for (const ItemCase& c : kItems) ASSERT_TRUE(game.tapNode(item(c.k))) << c.k;
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(shop->firstItemBought);
    for (const ItemCase& c : kItems) {
        EXPECT_FALSE(pulsing(item(c.k))) << c.k;
        EXPECT_EQ(game.state(item(c.k)).zOrder, 1) << c.k;
        EXPECT_FALSE(game.state(bubble(c.k)).visible) << c.k;
    }
    // Equal z: the darkness, made after the items, is drawn over them.
    const std::vector<engine::Node*>& order = shop->children();
    const auto darknessAt = std::find(order.begin(), order.end(), shop->darkness);
    for (const ItemCase& c : kItems) {
        EXPECT_LT(std::find(order.begin(), order.end(), shop->shopItems[c.k]), darknessAt) << c.k;
    }
    EXPECT_TRUE(shop->darkness->isVisible());
    EXPECT_TRUE(shop->hintHand->isVisible());
}

TEST_F(BabyShopping, TheSwitchTurnsTheLightOnOnceAndOffersItemOne)
{
    ASSERT_TRUE(game.tapNode("switchKnob"));
    EXPECT_TRUE(shop->lightsOn);
    EXPECT_TRUE(effects().empty()) << "the switch is silent";
    EXPECT_EQ(game.state("switchKnob").texturePath, "BabyShopping/b-1.png");
    EXPECT_FALSE(shop->darkness->isVisible());
    EXPECT_FALSE(shop->hintHand->isVisible());
    EXPECT_TRUE(shop->introBubble->isVisible());
    EXPECT_FALSE(shop->itemBubbles[1]->isVisible());
    EXPECT_TRUE(pulsing(item(1)));
    for (int k = 2; k <= 7; ++k) EXPECT_FALSE(pulsing(item(k))) << k;

    // Again: nothing more is started, the knob keeps its picture of the same size.
    const engine::NodeState knob = game.state("switchKnob");
    ASSERT_TRUE(game.tapNode("switchKnob"));
    EXPECT_EQ(game.state("introBubble").runningActions, 1u);
    EXPECT_EQ(game.state(item(1)).runningActions, 1u);
    EXPECT_EQ(game.state("switchKnob").box.size.width, knob.box.size.width);

    // 1.5 s after the switch the first bubble gives way to item 1's.
    game.advance(1.35);
    EXPECT_TRUE(shop->introBubble->isVisible());
    game.advance(0.2);
    EXPECT_FALSE(shop->introBubble->isVisible());
    EXPECT_TRUE(shop->itemBubbles[1]->isVisible());
    EXPECT_EQ(game.state(bubble(1)).texturePath, "BabyShopping/pop-1.png");
}

// One item at a time: every other item still on the shelf refuses; the offered one says its
// three sounds, loses its bubble and pulse, and travels into the cart between its two halves;
// a tap on the next item during the trip does nothing; on arrival the burst fires and the next
// item is offered with its own bubble.
TEST_F(BabyShopping, TheItemsAreBoughtStrictlyInOrder)
{
    lightOn();
    game.advance(1.6);
    const engine::Vec2 cartLow = game.designToWindow(560, 110), cartHigh = game.designToWindow(635, 145);

    for (const ItemCase& c : kItems) {
        SCOPED_TRACE("item " + std::to_string(c.k));
        game.audio().clearCalls();
        for (int j = c.k + 1; j <= 7; ++j) ASSERT_TRUE(game.tapNode(item(j)));
        EXPECT_TRUE(effects().empty());

        EXPECT_TRUE(pulsing(item(c.k)));
        EXPECT_TRUE(game.state(bubble(c.k)).visible);
        EXPECT_EQ(game.state(bubble(c.k)).texturePath, c.bubble);
        ASSERT_TRUE(game.tapNode(item(c.k)));
        EXPECT_EQ(effects(), (std::vector<std::string>{kSelect, c.voice, kIntoCart}));
        EXPECT_FALSE(game.state(bubble(c.k)).visible);
        EXPECT_EQ(game.state(item(c.k)).zOrder, 2);
        EXPECT_EQ(game.state(item(c.k)).runningActions, 1u) << "the pulse gave way to the trip";
        if (c.k > 1) {
            EXPECT_FALSE(shop->itemOffered[c.k]);
        }

        game.audio().clearCalls();
        EXPECT_EQ(runCountingBursts(1.0), 0);
        if (c.k < 7) {
            ASSERT_TRUE(game.tapNode(item(c.k + 1)));
            EXPECT_TRUE(effects().empty()) << "the next item waits for this one to arrive";
            EXPECT_FALSE(pulsing(item(c.k + 1)));
        }
        EXPECT_EQ(runCountingBursts(1.1), 1);

        const engine::Vec2 at = engine::NodeQuery::worldBox(shop->shopItems[c.k]).center();
        EXPECT_GE(at.x, cartLow.x - 1);
        EXPECT_LE(at.x, cartHigh.x + 1);
        EXPECT_GE(at.y, cartLow.y - 1);
        EXPECT_LE(at.y, cartHigh.y + 1);
        if (c.k < 7) {
            EXPECT_TRUE(shop->itemOffered[c.k + 1]);
            EXPECT_TRUE(pulsing(item(c.k + 1)));
            EXPECT_TRUE(game.state(bubble(c.k + 1)).visible);
        }
    }

    // In the cart every item stays put, item 1 included.
    game.audio().clearCalls();
    for (const ItemCase& c : kItems) ASSERT_TRUE(game.tapNode(item(c.k)));
    EXPECT_TRUE(effects().empty());
}

TEST_F(BabyShopping, TheNextButtonPulsesFromTheTapOnTheLastItemBeforeItsBurst)
{
    lightOn();
    buyUpTo(6);
    EXPECT_FALSE(pulsing("nextButton"));
    EXPECT_EQ(runCountingBursts(0.5), 0);

    ASSERT_TRUE(game.tapNode(item(7)));
    EXPECT_TRUE(pulsing("nextButton"));
    // The pulse: a 0.3 s wait, then 0.3 s growing to 104 % of the design size.
    EXPECT_EQ(runCountingBursts(0.6), 0);
    EXPECT_NEAR(shop->nextButton->scaleX(), Utils::getWidth(1.04f), 0.005f);
    EXPECT_NEAR(shop->nextButton->scaleY(), Utils::getHeight(1.04f), 0.005f);
    // The last burst waits for the item to reach the cart, 2 s after the tap.
    EXPECT_EQ(runCountingBursts(1.3), 0);
    EXPECT_EQ(runCountingBursts(0.2), 1);

    // Nothing else reacts, and the button still leads to the drive home.
    game.audio().clearCalls();
    ASSERT_TRUE(game.tapNode("switchKnob"));
    for (int k = 1; k <= 7; ++k) ASSERT_TRUE(game.tapNode(item(k)));
    EXPECT_TRUE(effects().empty());
    ASSERT_TRUE(game.tapNode("nextButton"));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneMallToHome");
}

// Bought before the first bubble gives way, item 1's bubble still appears afterwards and
// stays, beside item 2's.
TEST_F(BabyShopping, ItemOneBoughtBeforeItsBubbleLeavesTheBubbleShowing)
{
    lightOn();
    game.advance(0.5);
    ASSERT_TRUE(game.tapNode(item(1)));
    EXPECT_TRUE(shop->firstItemBought);
    EXPECT_FALSE(shop->itemBubbles[1]->isVisible());
    game.advance(1.0);
    EXPECT_FALSE(shop->introBubble->isVisible());
    EXPECT_TRUE(shop->itemBubbles[1]->isVisible());
    game.advance(1.0);
    EXPECT_TRUE(shop->itemOffered[2]);
    EXPECT_TRUE(shop->itemBubbles[1]->isVisible());
    EXPECT_TRUE(shop->itemBubbles[2]->isVisible());

    // Buying item 2 hides only its own bubble.
    ASSERT_TRUE(game.tapNode(item(2)));
    EXPECT_TRUE(shop->itemBubbles[1]->isVisible());
    EXPECT_FALSE(shop->itemBubbles[2]->isVisible());
}

} // namespace
