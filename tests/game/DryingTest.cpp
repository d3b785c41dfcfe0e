// The drying line: the set-up and its drawing order; only the garment whose turn it is goes up,
// to its own place on the line at design scale 0.8; 5 s after the last one hangs the sun is
// down and night falls; then the garments come down in the same order, each keeping the scale
// its pulse had when it was taken, into its basket at its return spot; the next button pulses
// once from garment 10's first move, and leads on at any moment.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneDrying.h"

#include "scene/ImageButton.h"
#include "scene/Node.h"
#include "scene/ParticleEmitter.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kSelectSound = "Sounds/select-2.mp3";
constexpr const char* kClipSound = "Sounds/hang-on-wire/hang-on-wire.mp3";
constexpr const char* kNightPrompt = "Sounds/hang-on-wire/drop-down.mp3";

// A window that is not the design's shape, so that a length or scale mapped on the wrong axis
// shows.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFx = kWidth / 960.f;
constexpr float kFy = kHeight / 640.f;

constexpr int kGarments = GamePlaySceneDrying::kGarments;

// The drop targets' centres, in design units.
constexpr engine::Vec2 kWhitesBasket{796.5f, 46.f};
constexpr engine::Vec2 kColoursBasket{207.f, 50.5f};

// Per garment, in design units: where it starts, where it hangs, where it comes back to.
struct GarmentPlaces {
    engine::Vec2 start, onLine, returnSpot;
};
const GarmentPlaces kPlaces[kGarments + 1] = {
    {},
    {{864, 104.5f}, {114.5f, 414.5f}, {864, 104.5f}},
    {{822, 106}, {326, 381}, {822, 106}},
    {{790, 142}, {514, 362.5f}, {790, 108}}, // back lower than it started
    {{750, 104}, {723, 359}, {750, 104}},
    {{710, 107}, {837, 417.5f}, {710, 107}},
    {{277.5f, 98.5f}, {127.5f, 258.5f}, {277.5f, 98.5f}},
    {{237, 101}, {315, 207}, {237, 101}},
    {{200, 114}, {508.5f, 184.5f}, {200, 100}}, // back lower than it started
    {{165, 97}, {690, 197}, {165, 97}},
    {{130, 100}, {834, 255}, {130, 100}},
};

std::string garment(int k) { return "garments[" + std::to_string(k) + "]"; }

engine::Vec2 at(engine::Vec2 design) { return pbtest::GameHarness::designToWindow(design.x, design.y); }

class Drying : public ::testing::Test {
protected:
    Drying() : game(pbtest::windowOf(kWidth, kHeight)) { game.start(); }

    void SetUp() override { enterLine(); }

    void enterLine() { pbtest::showLayer(game, GamePlaySceneDrying::scene(), "GamePlaySceneDrying", line); }

    std::size_t played(const char* path) const { return pbtest::effectCount(game, path); }

    engine::Sprite* sprite(int k) const { return line->garments[k]; }
    bool pulses(const engine::Node* node) const { return node->numberOfRunningActions() > 0; }
    bool burstShowing() const { return line->celebrationBurst->particleCount() > 0; }

    // Garment k tapped up, and on the line once its flight has ended.
    void hang(int k)
    {
        ASSERT_TRUE(game.tapNode(garment(k)));
        ASSERT_TRUE(line->picked[k]) << "garment " << k;
        game.advance(2.55);
        ASSERT_TRUE(line->onLine[k]) << "garment " << k;
    }
    void hangAll()
    {
        for (int k = 1; k <= kGarments; ++k) hang(k);
    }
    // All hang, and night has fallen.
    void untilNight()
    {
        hangAll();
        game.advance(5.05);
        ASSERT_TRUE(line->nightSplash->isVisible());
    }
    static engine::Vec2 basketOf(int k) { return drying::isWhite(k) ? kWhitesBasket : kColoursBasket; }
    // Garment k dragged from where it hangs into its basket.
    void takeDown(int k)
    {
        ASSERT_TRUE(game.dragNode(garment(k), basketOf(k).x, basketOf(k).y));
        ASSERT_FALSE(line->dragging[k]) << "garment " << k << " has landed";
    }

    // A finger of the test's own: down, moves and up, one frame each.
    void down(engine::Vec2 p)
    {
        finger = nextFinger++;
        game.platform().touchDown(finger, p);
        game.runFrames(1);
    }
    void move(engine::Vec2 p)
    {
        game.platform().touchMove(finger, p);
        game.runFrames(1);
    }
    void up(engine::Vec2 p)
    {
        game.platform().touchUp(finger, p);
        game.runFrames(1);
    }

    pbtest::GameHarness game;
    GamePlaySceneDrying* line = nullptr;
    int finger = 0;
    int nextFinger = 500; // clear of the harness's own touch ids
};

void expectAt(const engine::Node* node, engine::Vec2 design, const std::string& what)
{
    EXPECT_NEAR(node->position().x, design.x * kFx, 0.05f) << what;
    EXPECT_NEAR(node->position().y, design.y * kFy, 0.05f) << what;
}

// A point of box outside avoid, the box's centre when there is none.
engine::Vec2 pointOutside(const engine::Rect& box, const engine::Rect& avoid)
{
    for (int i = 1; i < 10; ++i) {
        for (int j = 1; j < 10; ++j) {
            const engine::Vec2 p(box.minX() + box.size.width * j / 10.f, box.minY() + box.size.height * i / 10.f);
            if (!avoid.containsPoint(p)) return p;
        }
    }
    return box.center();
}

// A box grown by the pulse's 10 %, around its centre.
engine::Rect pulsed(engine::Rect box)
{
    box.origin = box.origin - engine::Vec2(box.size.width * 0.06f, box.size.height * 0.06f);
    box.size = engine::Size(box.size.width * 1.12f, box.size.height * 1.12f);
    return box;
}

// --- set-up ---

TEST_F(Drying, SetUpPlacesEveryElementAndDrawsThemInOrder)
{
    struct Element {
        std::string name;
        const char* picture;
        engine::Vec2 position; // design point
        int z;
        bool visible;
        bool uniform; // scaled by the width alone, else fitted
    };
    std::vector<Element> elements = {
        {"MainMenu/sky.png", "MainMenu/sky.png", {480, 409}, -1, true, false},
        {"background", "drying/bg.png", {480, 320}, 0, true, false},
        {"whiteBasketBack", "MachineWash/white-in.png", {796.5f, 46}, 4, true, false},
        {"whiteBasketFront", "MachineWash/white-out.png", {796.5f, 56.5f}, 5, true, false},
        {"colourBasketBack", "MachineWash/colour-b-1.png", {207, 50.5f}, 4, true, false},
        {"colourBasketFront", "MachineWash/colour-b-2.png", {207, 49}, 5, true, false},
        {"clothesLine", "drying/crop.png", {475.5f, 356.7f}, 3, true, false},
        {"nightSplash", "drying/splash.png", {480, 320}, 7, false, false},
        {"sun", "MainMenu/sun-out.png", {799.5f, 556}, -1, true, true},
        {"whitesHintHand", "hand.png", {796.5f, 149.5f}, 7, false, false},
        {"coloursHintHand", "hand.png", {207, 150}, 7, false, false},
    };
    const std::string pictures[kGarments + 1] = {"",
                                                 "MachineWash/c-1.png",
                                                 "MachineWash/c-2.png",
                                                 "MachineWash/c-3.png",
                                                 "MachineWash/c-4.png",
                                                 "MachineWash/c-5.png",
                                                 "MachineWash/c-6.png",
                                                 "MachineWash/c-7.png",
                                                 "MachineWash/c-8.png",
                                                 "MachineWash/c-9.png",
                                                 "MachineWash/c-10.png"};
    for (int k = 1; k <= kGarments; ++k) {
        elements.push_back({garment(k), pictures[k].c_str(), kPlaces[k].start, 4, true, false});
    }
    for (const Element& e : elements) {
        SCOPED_TRACE(e.name);
        const engine::Node* node = game.node(e.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(game.state(e.name).texturePath, e.picture);
        expectAt(node, e.position, "position");
        EXPECT_EQ(node->zOrder(), e.z);
        EXPECT_EQ(node->isVisible(), e.visible);
        EXPECT_NEAR(node->scaleX(), kFx, 1e-4f);
        EXPECT_NEAR(node->scaleY(), e.uniform ? kFx : kFy, 1e-4f);
    }

    // Equal z in the order of arrival: the sun over the sky, the hands over the night.
    std::vector<std::string> drawn;
    for (const engine::Node* child : line->children()) drawn.push_back(child->name());
    std::vector<std::string> expected = {"MainMenu/sky.png", "sun", "background", "clothesLine", "whiteBasketBack",
                                         "colourBasketBack"};
    for (int k = 1; k <= kGarments; ++k) expected.push_back(garment(k));
    expected.insert(expected.end(), {"whiteBasketFront", "colourBasketFront", "buttonMenu", "nightSplash",
                                     "whitesHintHand", "coloursHintHand", "celebrationBurst", "AdLoad.png"});
    EXPECT_EQ(drawn, expected);

    // Only garment 1 pulses; the burst waits; nothing is flagged.
    for (int k = 1; k <= kGarments; ++k) EXPECT_EQ(pulses(sprite(k)), k == 1) << garment(k);
    EXPECT_FALSE(line->celebrationBurst->isActive());
    EXPECT_FALSE(burstShowing());
    for (int k = 1; k <= kGarments; ++k) {
        EXPECT_FALSE(line->picked[k] || line->onLine[k] || line->canReturn[k] || line->dragging[k]) << k;
    }
    EXPECT_FALSE(line->coloursOpen || line->isEngaged);

    // The sun turns 720 degrees every 8 s, where it stands.
    const float turned = line->sun->rotation();
    game.advance(2.0);
    EXPECT_NEAR(line->sun->rotation() - turned, 180.f, 3.f);
    expectAt(line->sun, {799.5f, 556}, "the sun stays up");
}

// --- up to the line ---

// Out of turn, or while the garment before it is on its way, a tap does nothing: no sound, no
// garment sent, the pulsing one still pulsing.
TEST_F(Drying, TapsOutOfTurnOrInFlightDoNothing)
{
    struct Case {
        const char* when;
        int hungBefore; // garments 1..hungBefore hang first
        int sentBefore; // then this one is tapped and still flies (0: none)
        double flown;   // seconds into its flight
        int turn;       // the garment whose turn it is then (0: none, one is on its way)
        std::vector<int> tapped;
    };
    const Case cases[] = {
        {"at the start", 0, 0, 0, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"garment 1 waiting to fly", 0, 1, 0.2, 0, {1, 2, 3, 6}},
        {"garment 1 flying", 0, 1, 1.5, 0, {1, 2, 3, 6}},
        {"garment 1 just short of the line", 0, 1, 2.4, 0, {1, 2, 6}},
        {"garment 1 hangs", 1, 0, 0, 2, {1, 3, 4, 5, 6, 7}},
        {"garment 5 flying", 4, 5, 1.5, 0, {5, 6, 7, 10}},
        {"the whites hang", 5, 0, 0, 6, {1, 5, 7, 8, 9, 10}},
        {"garment 10 flying", 9, 10, 1.5, 0, {10, 9, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        enterLine();
        for (int k = 1; k <= c.hungBefore; ++k) hang(k);
        if (c.sentBefore) {
            ASSERT_TRUE(game.tapNode(garment(c.sentBefore)));
            game.advance(c.flown);
        }
        game.audio().clearCalls();
        std::vector<bool> picked(line->picked.begin(), line->picked.end());
        // Taps beside the garment whose turn it is, which would answer them.
        const engine::Rect avoid = c.turn ? pulsed(sprite(c.turn)->boundingBox()) : engine::Rect();
        for (int k : c.tapped) {
            game.tapWindow(pointOutside(sprite(k)->boundingBox(), avoid));
            EXPECT_EQ(std::vector<bool>(line->picked.begin(), line->picked.end()), picked) << "tap on " << garment(k);
        }
        EXPECT_EQ(played(kSelectSound), 0u);
        if (c.turn) {
            EXPECT_TRUE(pulses(sprite(c.turn))) << garment(c.turn) << " still waits for its tap";
            ASSERT_TRUE(game.tapNode(garment(c.turn)));
            EXPECT_TRUE(line->picked[c.turn]);
            EXPECT_EQ(played(kSelectSound), 1u);
        }
    }
}

// Each garment stops pulsing at its tap, waits 0.5 s, flies 2 s to its own place on the line
// while shrinking to design scale 0.8 over the whole 2.5 s, clips on, and the next one pulses.
TEST_F(Drying, EachGarmentFliesToItsPlaceOnTheLine)
{
    for (int k = 1; k <= kGarments; ++k) {
        SCOPED_TRACE(garment(k));
        const std::size_t clips = played(kClipSound);
        ASSERT_TRUE(game.tapNode(garment(k)));
        EXPECT_EQ(played(kSelectSound), static_cast<std::size_t>(k));
        game.advance(0.45);
        expectAt(sprite(k), kPlaces[k].start, "still in its basket");
        EXPECT_LT(sprite(k)->scaleX(), kFx) << "already shrinking";
        game.advance(1.95);
        EXPECT_FALSE(line->onLine[k]) << "not yet on the line";
        EXPECT_EQ(played(kClipSound), clips);
        if (k < kGarments) {
            EXPECT_FALSE(pulses(sprite(k + 1)));
        }
        game.advance(0.15);
        EXPECT_TRUE(line->onLine[k]);
        EXPECT_EQ(played(kClipSound), clips + 1);
        expectAt(sprite(k), kPlaces[k].onLine, "on the line");
        EXPECT_NEAR(sprite(k)->scaleX(), 0.8f * kFx, 1e-4f);
        EXPECT_NEAR(sprite(k)->scaleY(), 0.8f * kFy, 1e-4f);
        EXPECT_FALSE(pulses(sprite(k)));
        if (k < kGarments) {
            EXPECT_TRUE(pulses(sprite(k + 1)));
        }
        EXPECT_EQ(line->coloursOpen, k >= 5);
    }
}

// --- sunset and night ---

TEST_F(Drying, NightFallsFiveSecondsAfterTheLastGarmentHangs)
{
    for (int k = 1; k <= 9; ++k) hang(k);
    EXPECT_FALSE(burstShowing()) << "no burst before the last garment hangs";
    const engine::Vec2 sunUp = line->sun->position();
    expectAt(line->sun, {799.5f, 556}, "the sun is up");
    ASSERT_TRUE(game.tapNode(garment(10)));
    EXPECT_TRUE(line->isEngaged);
    game.advance(2.4);
    EXPECT_FALSE(burstShowing());
    game.advance(0.15);
    ASSERT_TRUE(line->onLine[10]);
    EXPECT_TRUE(burstShowing()) << "the burst at garment 10's arrival";
    EXPECT_TRUE(line->isEngaged) << "the last garment leaves the scene engaged";

    game.advance(4.9);
    EXPECT_FALSE(line->nightSplash->isVisible());
    EXPECT_EQ(played(kNightPrompt), 0u);
    EXPECT_FALSE(line->canReturn[1]);
    EXPECT_FALSE(pulses(sprite(1)));

    game.advance(0.2);
    EXPECT_TRUE(line->nightSplash->isVisible());
    EXPECT_TRUE(line->whitesHintHand->isVisible());
    EXPECT_FALSE(line->coloursHintHand->isVisible());
    EXPECT_EQ(played(kNightPrompt), 1u);
    EXPECT_TRUE(line->canReturn[1]);
    EXPECT_TRUE(pulses(sprite(1)));
    for (int k = 2; k <= kGarments; ++k) EXPECT_FALSE(line->canReturn[k] || pulses(sprite(k))) << garment(k);
    // The sun has set by (-600, -168) design units, and keeps turning.
    EXPECT_NEAR(line->sun->position().x - sunUp.x, -600 * kFx, 0.5f);
    EXPECT_NEAR(line->sun->position().y - sunUp.y, -168 * kFy, 0.5f);
    EXPECT_TRUE(pulses(line->sun));

    game.advance(10);
    EXPECT_EQ(played(kNightPrompt), 1u) << "night falls once";
    EXPECT_NEAR(line->sun->position().x - sunUp.x, -600 * kFx, 0.5f);
}

// --- down into the baskets ---

// Before the night nothing can be taken down; then only the garment whose turn it is comes
// down, each to its return spot; garment 5's landing passes the hint to the colours basket,
// garment 10's ends the scene's work with the burst.
TEST_F(Drying, GarmentsComeDownInOrderIntoTheirBaskets)
{
    hangAll();
    ASSERT_TRUE(game.dragNode(garment(1), kWhitesBasket.x, kWhitesBasket.y));
    expectAt(sprite(1), kPlaces[1].onLine, "not before the night");
    game.advance(5.05);

    for (int k = 1; k <= kGarments; ++k) {
        SCOPED_TRACE(garment(k));
        // Every other garment still on the line stays there when dragged.
        for (int j = k + 1; j <= kGarments; ++j) {
            down(pointOutside(sprite(j)->boundingBox(), pulsed(sprite(k)->boundingBox())));
            move(at(basketOf(j)));
            up(at(basketOf(j)));
            expectAt(sprite(j), kPlaces[j].onLine, garment(j) + " out of turn");
            ASSERT_FALSE(line->dragging[j]);
        }
        EXPECT_TRUE(line->canReturn[k]);
        takeDown(k);
        expectAt(sprite(k), kPlaces[k].returnSpot, "at its return spot");
        EXPECT_FALSE(line->canReturn[k]);
        EXPECT_FALSE(pulses(sprite(k)));
        if (k < kGarments) {
            EXPECT_TRUE(line->canReturn[k + 1]);
            EXPECT_TRUE(pulses(sprite(k + 1)));
        }
        if (k == 5) {
            EXPECT_FALSE(line->isEngaged) << "garment 5's landing frees the scene";
            EXPECT_FALSE(line->whitesHintHand->isVisible());
            EXPECT_TRUE(line->coloursHintHand->isVisible());
        }
        EXPECT_EQ(burstShowing(), k == kGarments);
    }
    EXPECT_FALSE(line->coloursHintHand->isVisible());
    EXPECT_FALSE(line->whitesHintHand->isVisible());
    EXPECT_EQ(played(kNightPrompt), 1u);
    EXPECT_EQ(played(kSelectSound), 10u) << "a take-down plays no sound";

    // A garment back in its basket stays there.
    ASSERT_TRUE(game.dragNode(garment(3), 480, 400));
    expectAt(sprite(3), kPlaces[3].returnSpot, "garment 3 after its landing");
}

// A garment on the line hangs at design scale 0.8; taken down at any moment of its pulse, it
// keeps the scale the pulse had then, on its way and in the basket.
TEST_F(Drying, ATakenDownGarmentKeepsTheScaleItsPulseHad)
{
    const double moments[] = {0.2, 0.6, 1.0, 1.4};
    std::vector<float> taken;
    for (double moment : moments) {
        SCOPED_TRACE(moment);
        enterLine();
        untilNight();
        for (int k = 2; k <= kGarments; ++k) {
            EXPECT_NEAR(sprite(k)->scaleX(), 0.8f * kFx, 1e-4f) << garment(k);
            EXPECT_NEAR(sprite(k)->scaleY(), 0.8f * kFy, 1e-4f) << garment(k);
        }
        game.advance(moment);
        down(sprite(1)->boundingBox().center());
        ASSERT_TRUE(line->dragging[1]);
        const float sx = sprite(1)->scaleX(), sy = sprite(1)->scaleY();
        taken.push_back(sx / kFx);
        EXPECT_NEAR(sx / kFx, sy / kFy, 1e-4f) << "the pulse keeps the design's shape";
        game.advance(1.0);
        for (float f = 0.1f; f <= 1.f; f += 0.1f) {
            move(at(kPlaces[1].onLine + (kWhitesBasket - kPlaces[1].onLine) * f));
            if (!line->dragging[1]) break;
            EXPECT_EQ(sprite(1)->scaleX(), sx);
        }
        up(at(kWhitesBasket));
        ASSERT_FALSE(line->dragging[1]) << "landed";
        game.advance(1.0);
        EXPECT_EQ(sprite(1)->scaleX(), sx) << "in the basket";
        EXPECT_EQ(sprite(1)->scaleY(), sy);
    }
    // From 0.8 on the line, the pulse grows to 1.1 and back to 1: the moments found each apart.
    EXPECT_NEAR(taken[0], 0.8f, 1e-3f) << "the pulse waits before it grows";
    EXPECT_GT(taken[1], 0.85f) << "half-way up";
    EXPECT_LT(taken[1], 1.08f) << "half-way up";
    EXPECT_NEAR(taken[2], 1.1f, 1e-3f);
    EXPECT_LT(taken[3], 1.1f);
    EXPECT_GT(taken[3], 1.f);
}

// Let go outside the basket, a garment stays where it was let go and is still the one being
// dragged: a touch that begins on it resumes the drag, one that begins elsewhere moves nothing.
TEST_F(Drying, ADragLetGoOutsideTheBasketWaitsForTheGarment)
{
    untilNight();
    const engine::Vec2 middle = at({480, 250});
    down(sprite(1)->boundingBox().center());
    move(middle);
    up(middle);
    expectAt(sprite(1), {480, 250}, "where it was let go");
    EXPECT_TRUE(line->dragging[1]);
    EXPECT_TRUE(line->canReturn[1]);
    EXPECT_TRUE(pulses(sprite(1))) << "it pulses where it lies";
    game.advance(1.0);
    expectAt(sprite(1), {480, 250}, "a second later");

    // Elsewhere: the touch is not claimed, so its moves never reach the garment.
    down(at({480, 560}));
    move(at(kWhitesBasket));
    up(at(kWhitesBasket));
    expectAt(sprite(1), {480, 250}, "after a touch elsewhere");
    EXPECT_TRUE(line->dragging[1]);
    EXPECT_TRUE(pulses(sprite(1))) << "still marked";

    // On it again: the drag goes on into the basket.
    down(middle);
    move(at({600, 250}));
    EXPECT_TRUE(line->dragging[1]);
    move(at(kWhitesBasket));
    EXPECT_FALSE(line->dragging[1]);
    expectAt(sprite(1), kPlaces[1].returnSpot, "landed");
    up(at(kWhitesBasket));
    EXPECT_TRUE(line->canReturn[2]);
}

// --- a garment let go in the wrong place ---

// Garment k's turn has come: the night has fallen and the garments before it are back.
struct LetGoCase {
    const char* what;
    int garment;
    engine::Vec2 letGo; // design point where the finger lets go
    bool moved;         // false: touched and let go where it hangs
};
const LetGoCase kLetGoCases[] = {
    {"garment 1 in the colours basket", 1, kColoursBasket, true},
    {"garment 3 on the grass", 3, {480, 130}, true},
    {"garment 1 touched and let go where it hangs", 1, {}, false},
    {"garment 5 half-way down", 5, {600, 230}, true},
    {"garment 6 in the whites basket", 6, kWhitesBasket, true},
    {"garment 10 in the whites basket", 10, kWhitesBasket, true},
};

class DryingLetGo : public Drying {
protected:
    // Takes garment c.garment down mid-pulse and lets it go short of its basket; returns the
    // scale the take-down left it at.
    engine::Vec2 letGo(const LetGoCase& c)
    {
        enterLine();
        untilNight();
        for (int k = 1; k < c.garment; ++k) takeDown(k);
        game.advance(0.6); // the take-down catches its pulse growing
        engine::Sprite* g = sprite(c.garment);
        const engine::Vec2 from = g->boundingBox().center();
        down(from);
        EXPECT_TRUE(line->dragging[c.garment]);
        const engine::Vec2 taken(g->scaleX(), g->scaleY());
        const engine::Vec2 to = c.moved ? at(c.letGo) : from;
        for (int i = 1; c.moved && i <= 10; ++i) move(from + (to - from) * (i / 10.f));
        up(to);
        EXPECT_TRUE(line->dragging[c.garment]) << "not in its basket";
        return taken;
    }
    engine::Sprite* ownHand(int k) const { return drying::isWhite(k) ? line->whitesHintHand : line->coloursHintHand; }
    engine::Sprite* otherHand(int k) const { return drying::isWhite(k) ? line->coloursHintHand : line->whitesHintHand; }
};

// Let go in the wrong basket or anywhere short of its own, the garment stays where it lies
// and pulses there like the next thing to touch, the hand points at its own basket, and every
// other garment still waits for it.
TEST_F(DryingLetGo, TheGarmentPulsesWhereItLiesAndTheOthersWait)
{
    for (const LetGoCase& c : kLetGoCases) {
        SCOPED_TRACE(c.what);
        const int k = c.garment;
        const engine::Vec2 taken = letGo(c);
        engine::Sprite* g = sprite(k);
        const engine::Vec2 lies = g->position();
        EXPECT_EQ(g->scaleX(), taken.x) << "let go at the scale it was taken at";
        EXPECT_EQ(g->numberOfRunningActions(), 1u) << "one pulse";
        EXPECT_TRUE(ownHand(k)->isVisible());
        EXPECT_FALSE(otherHand(k)->isVisible());
        expectAt(ownHand(k), drying::isWhite(k) ? engine::Vec2{796.5f, 149.5f} : engine::Vec2{207, 150},
                 "over its basket");

        // The pulse of the line's hints: up to design scale 1.1 and back, where it lies.
        float largest = 0.f, smallest = 10.f;
        for (int frame = 0; frame < 100; ++frame) {
            game.runFrames(1);
            largest = std::max(largest, g->scaleX());
            smallest = std::min(smallest, g->scaleX());
            ASSERT_EQ(g->position(), lies);
        }
        EXPECT_NEAR(largest, 1.1f * kFx, 1e-3f);
        EXPECT_NEAR(smallest, std::min(taken.x, kFx), 1e-3f);

        // The garment after it cannot be taken down before it; none of the others moves.
        if (k < kGarments) {
            down(pointOutside(sprite(k + 1)->boundingBox(), pulsed(g->boundingBox())));
            move(at(basketOf(k + 1)));
            up(at(basketOf(k + 1)));
            expectAt(sprite(k + 1), kPlaces[k + 1].onLine, "the next garment waits on the line");
        }
        for (int j = 1; j <= kGarments; ++j) {
            if (j == k) continue;
            EXPECT_FALSE(line->canReturn[j] || line->dragging[j]) << garment(j);
            EXPECT_EQ(sprite(j)->numberOfRunningActions(), 0u) << garment(j);
        }
        EXPECT_EQ(g->position(), lies);
        EXPECT_TRUE(line->canReturn[k] && line->dragging[k]);
    }
}

// Touched again, the garment stops pulsing at exactly the scale it was let go at, however far
// the pulse had gone; let go again it pulses again, and in its basket it is shown at the scale
// its take-down left it at, with no pulse left on it.
TEST_F(DryingLetGo, TakenAgainItIsBackAtItsScaleAndLandsAtIt)
{
    for (const LetGoCase& c : kLetGoCases) {
        SCOPED_TRACE(c.what);
        const int k = c.garment;
        const engine::Vec2 taken = letGo(c);
        engine::Sprite* g = sprite(k);
        game.advance(0.65); // the pulse is growing
        ASSERT_NE(g->scaleX(), taken.x) << "caught mid-pulse";

        down(g->position());
        EXPECT_EQ(g->numberOfRunningActions(), 0u) << "the pulse stops";
        EXPECT_EQ(g->scaleX(), taken.x);
        EXPECT_EQ(g->scaleY(), taken.y);
        EXPECT_TRUE(ownHand(k)->isVisible()) << "the line keeps its hand up while a garment comes down";
        up(g->position());
        EXPECT_EQ(g->numberOfRunningActions(), 1u) << "let go again: marked again";
        game.advance(1.0);

        down(g->position());
        EXPECT_EQ(g->scaleX(), taken.x);
        const engine::Vec2 from = g->position();
        const engine::Vec2 to = at(basketOf(k));
        for (int i = 1; i <= 20 && line->dragging[k]; ++i) move(from + (to - from) * (i / 20.f));
        ASSERT_FALSE(line->dragging[k]) << "landed";
        up(to);
        game.advance(1.0);
        expectAt(g, kPlaces[k].returnSpot, "at its return spot");
        EXPECT_EQ(g->scaleX(), taken.x) << "in the basket";
        EXPECT_EQ(g->scaleY(), taken.y);
        EXPECT_EQ(g->numberOfRunningActions(), 0u);
        if (k < kGarments) {
            EXPECT_TRUE(line->canReturn[k + 1]);
            EXPECT_EQ(sprite(k + 1)->numberOfRunningActions(), 1u) << "the next one's turn";
        }
    }
}

// --- the next button ---

// The next button starts pulsing at garment 10's first move, before it lands, and only once:
// more moves, a drag resumed by a new touch and the landing do not start it again.
TEST_F(Drying, TheNextButtonPulsesOnceFromGarment10sFirstMove)
{
    untilNight();
    for (int k = 1; k <= 9; ++k) takeDown(k);
    const engine::Node* next = line->nextButton;
    EXPECT_EQ(next->numberOfRunningActions(), 0u) << "garments 1 to 9 leave it alone";

    down(sprite(10)->boundingBox().center());
    ASSERT_TRUE(line->dragging[10]);
    EXPECT_EQ(next->numberOfRunningActions(), 0u) << "the take-down alone does not start it";
    move(at({700, 300}));
    EXPECT_EQ(next->numberOfRunningActions(), 1u);
    for (int i = 0; i < 5; ++i) move(at({700.f - 40 * i, 300}));
    up(at({540, 300}));
    EXPECT_EQ(next->numberOfRunningActions(), 1u);
    ASSERT_TRUE(line->dragging[10]);

    down(at({540, 300}));
    move(at({400, 250}));
    move(at(kColoursBasket));
    ASSERT_FALSE(line->dragging[10]) << "landed";
    up(at(kColoursBasket));
    EXPECT_EQ(next->numberOfRunningActions(), 1u);

    // It pulses between design scale 1 and 1.1.
    float largest = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        game.runFrames(1);
        largest = std::max(largest, next->scaleX());
    }
    EXPECT_NEAR(largest, 1.1f * kFx, 1e-3f);
}

// Before any garment hangs, with one on its way, or at night: the next button leads to the
// ironing room.
TEST_F(Drying, TheNextButtonLeadsToTheIroningAtAnyMoment)
{
    struct Case {
        const char* when;
        int hung;
        bool sendNext;
        bool night;
    };
    const Case cases[] = {
        {"before any garment hangs", 0, false, false},
        {"with garment 3 on its way", 2, true, false},
        {"at night", 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        enterLine();
        for (int k = 1; k <= c.hung; ++k) hang(k);
        if (c.sendNext) {
            ASSERT_TRUE(game.tapNode(garment(c.hung + 1)));
        }
        if (c.night) game.advance(5.05);
        ASSERT_TRUE(game.tapNode("nextButton"));
        ASSERT_TRUE(game.finishEntrance());
        EXPECT_EQ(game.runningSceneName(), "GamePlayScenePressing");
    }
}

} // namespace
