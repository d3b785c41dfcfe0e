// The washing machine played through the harness on a 1280 x 720 window, so that every
// design position and offset goes through the window's factors: taps out of turn, the
// flights into the drum, the bottles and their powder frames, the taps that need both flags,
// the two fills, the wash and its end, the drags back into the baskets and the last landing.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneWashingMachine.h"
#include "Utils.h"
#include "WashingMachineTables.h"

#include "scene/ImageButton.h"
#include "scene/NodeQuery.h"
#include "scene/ParticleEmitter.h"
#include "scene/ProgressBar.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;
using Scene = GamePlaySceneWashingMachine;
using washingmachine::kGarment;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kWhiteBasketX = 163.5f, kWhiteBasketY = 92.5f;
constexpr float kColourBasketX = 793.5f, kColourBasketY = 88.f;

constexpr const char* kLoadClick = "Sounds/select-2.mp3";
constexpr const char* kPouring = "Sounds/machine-wash/powder-pouring.mp3";
constexpr const char* kWaterFill = "Sounds/machine-wash/water-fill.mp3";
constexpr const char* kTakeOutPrompt = "Sounds/machine-wash/speaking/now-drop-your-cloth-back.mp3";

std::string garment(int k) { return "garments[" + std::to_string(k) + "]"; }

// Every flag of the scene in one line, so that a comparison shows what moved.
std::string progress(const Scene& s)
{
    std::string out;
    auto row = [&](const char* name, const bool* f) {
        out += name;
        out += '=';
        for (int k = 1; k <= Scene::kGarments; ++k) out += f[k] ? '1' : '0';
        out += ' ';
    };
    auto flag = [&](const char* name, bool v) { out += std::string(name) + (v ? "=1 " : "=0 "); };
    row("picked", s.picked);
    row("inMachine", s.inMachine);
    row("canReturn", s.canReturn);
    row("dragging", s.dragging);
    flag("coloursOpen", s.coloursOpen);
    flag("whiteBottleReady", s.whiteBottleReady);
    flag("colourBottleReady", s.colourBottleReady);
    flag("whitePowderIn", s.whitePowderIn);
    flag("colourPowderIn", s.colourPowderIn);
    flag("tapReady", s.tapReady);
    flag("whitesDoorReady", s.whitesDoorReady);
    flag("coloursDoorReady", s.coloursDoorReady);
    out += "powderFrame=" + std::to_string(s.powderFrame);
    return out;
}

// What can be seen of every named node: visibility, box, rotation, z, picture and actions.
std::vector<std::string> looks(engine::Node* layer)
{
    std::vector<std::string> out;
    for (const engine::NodeState& n : engine::NodeQuery::namedNodes(layer)) {
        char line[256];
        std::snprintf(line, sizeof line, "%s v%d (%.2f %.2f %.2f %.2f) r%.2f z%d a%zu ", n.name.c_str(),
                      n.visible ? 1 : 0, static_cast<double>(n.box.origin.x), static_cast<double>(n.box.origin.y),
                      static_cast<double>(n.box.size.width), static_cast<double>(n.box.size.height),
                      static_cast<double>(n.rotation), n.zOrder, n.runningActions);
        out.push_back(line + n.texturePath);
    }
    return out;
}

class WashingMachine : public ::testing::Test {
protected:
    WashingMachine() : game(pbtest::windowOf(1280, 720)) { game.start(); }

    void SetUp() override { pbtest::showLayer(game, Scene::scene(), "GamePlaySceneWashingMachine", layer); }

    // A tap at the centre of the node's box; the clock of at() starts with its touch.
    void tapOn(const std::string& name)
    {
        ASSERT_TRUE(game.tapNode(name)) << name;
        sinceTap = 2 * kFrame;
    }
    // Advances to the given seconds after the last tap began.
    void at(double seconds)
    {
        if (seconds > sinceTap) game.advance(seconds - sinceTap);
        sinceTap = std::max(sinceTap, seconds);
    }

    // --- the steps of the scene, played as a child plays them ---
    void loadGroup(int first)
    {
        for (int k = first; k <= washingmachine::lastOfGroup(first); ++k) {
            tapOn(garment(k));
            at(2.6);
        }
    }
    void pour(const char* bottle, double backAt)
    {
        tapOn(bottle);
        at(backAt + 0.1);
    }
    // The fill, then the wash to its end.
    void fillAndWash(const char* tap)
    {
        tapOn(tap);
        at(10.1);
    }
    void openDoorAndTakeBack(int first)
    {
        tapOn("machineDoor");
        const bool white = washingmachine::isWhite(first);
        for (int k = first; k <= washingmachine::lastOfGroup(first); ++k) {
            ASSERT_TRUE(game.dragNode(garment(k), white ? kWhiteBasketX : kColourBasketX,
                                      white ? kWhiteBasketY : kColourBasketY));
        }
    }
    void whitesWashed()
    {
        loadGroup(1);
        pour("whiteBottle", 6.5);
        fillAndWash("whitesTap");
    }
    void whitesBack()
    {
        whitesWashed();
        openDoorAndTakeBack(1);
    }
    void coloursWashed()
    {
        whitesBack();
        loadGroup(6);
        pour("colourBottle", 7.0);
        fillAndWash("coloursTap");
    }

    std::size_t played(const char* path) const { return pbtest::effectCount(game, path); }
    engine::Vec2 centreOf(const std::string& name) const
    {
        return engine::NodeQuery::worldBox(game.node(name)).center();
    }
    // A touch begin straight to the scene; true when it claims the touch.
    bool touchBegins(engine::Vec2 at)
    {
        engine::Touch touch(99, at);
        return layer->onTouchBegan(&touch);
    }
    int runningActions(const engine::Node* n) const { return static_cast<int>(n->numberOfRunningActions()); }
    bool burstShowing() const { return layer->celebrationBurst->particleCount() > 0; }

    pbtest::GameHarness game;
    Scene* layer = nullptr;
    double sinceTap = 0;
};

// --- touches out of turn ---

enum class Stage { Start, FirstInFlight, WhitesIn, PowderIn, WhitesWashed, DoorOpen };

struct OutOfTurnCase {
    const char* what;
    Stage stage;
    const char* node;
    // A design point inside the node where its neighbours overlap it; (0, 0): its centre.
    engine::Vec2 point;
};

const OutOfTurnCase kOutOfTurn[] = {
    // Garment 2's centre lies in garment 1's box, so it is touched below garment 1 and 3.
    {"the second garment first", Stage::Start, "garments[2]", {150.f, 100.f}},
    {"the last white first", Stage::Start, "garments[5]", {}},
    {"a colour before the whites are back", Stage::Start, "garments[6]", {}},
    {"the garment in flight", Stage::FirstInFlight, "garments[1]", {}},
    {"the next garment while the first flies", Stage::FirstInFlight, "garments[2]", {}},
    {"the white bottle before the whites are in", Stage::Start, "whiteBottle", {}},
    {"the colour bottle before the colours are in", Stage::WhitesIn, "colourBottle", {}},
    {"the tap before the powder", Stage::WhitesIn, "whitesTap", {}},
    {"the door before the wash", Stage::WhitesIn, "machineDoor", {}},
    {"the white bottle a second time", Stage::PowderIn, "whiteBottle", {}},
    {"the tap again after the wash", Stage::WhitesWashed, "whitesTap", {}},
    {"a washed garment before its turn", Stage::DoorOpen, "garments[2]", {}},
    {"the open door again", Stage::DoorOpen, "machineDoor", {}},
};

TEST_F(WashingMachine, TouchesOutOfTurnDoNothing)
{
    for (const OutOfTurnCase& c : kOutOfTurn) {
        SetUp();
        switch (c.stage) {
        case Stage::Start:
            break;
        case Stage::FirstInFlight:
            tapOn("garments[1]");
            at(1.0);
            break;
        case Stage::WhitesIn:
            loadGroup(1);
            break;
        case Stage::PowderIn:
            loadGroup(1);
            pour("whiteBottle", 6.5);
            break;
        case Stage::WhitesWashed:
            whitesWashed();
            break;
        case Stage::DoorOpen:
            whitesWashed();
            tapOn("machineDoor");
            break;
        }
        const engine::Vec2 point = c.point == engine::Vec2() ? centreOf(c.node) : Utils::designToWindow(c.point);
        ASSERT_TRUE(engine::NodeQuery::worldBox(game.node(c.node)).containsPoint(point)) << c.what;
        const std::string flagsBefore = progress(*layer);
        const std::vector<std::string> looksBefore = looks(layer);
        game.audio().clearCalls();

        EXPECT_FALSE(touchBegins(point)) << c.what;
        EXPECT_EQ(progress(*layer), flagsBefore) << c.what;
        EXPECT_EQ(looks(layer), looksBefore) << c.what;
        EXPECT_TRUE(game.audio().calls().empty()) << c.what;
    }
}

// --- loading ---

// Each garment lands at its start plus its load move, at half its design size, 2.5 s after
// its tap; only then may the next one go.
TEST_F(WashingMachine, EachGarmentFliesIntoTheDrumAndHandsOnToTheNext)
{
    for (int k = 1; k <= Scene::kGarments; ++k) {
        if (k == 6) {
            pour("whiteBottle", 6.5);
            fillAndWash("whitesTap");
            openDoorAndTakeBack(1);
            ASSERT_TRUE(layer->coloursOpen);
        }
        engine::Sprite* g = layer->garments[k];
        EXPECT_EQ(runningActions(g), 1) << "garment " << k << " pulses before its tap";
        game.audio().clearCalls();
        tapOn(garment(k));
        EXPECT_EQ(played(kLoadClick), 1u) << k;
        EXPECT_TRUE(layer->picked[k]) << k;

        at(2.4);
        EXPECT_FALSE(layer->inMachine[k]) << k;
        at(2.6);
        EXPECT_TRUE(layer->inMachine[k]) << k;
        const engine::Vec2 want = Utils::designToWindow(kGarment[k].start + kGarment[k].loadMove);
        EXPECT_NEAR(g->position().x, want.x, 0.5f) << k;
        EXPECT_NEAR(g->position().y, want.y, 0.5f) << k;
        EXPECT_NEAR(g->scaleX(), Utils::getWidth(0.5f), 1e-3f) << k;
        EXPECT_NEAR(g->scaleY(), Utils::getHeight(0.5f), 1e-3f) << k;
        if (k != 5 && k != 10) {
            EXPECT_EQ(runningActions(layer->garments[k + 1]), 1) << "garment " << k + 1 << " pulses";
        }
    }
    // The last of each group pulses its bottle instead, and only the whites are told about powder.
    EXPECT_TRUE(layer->colourBottleReady);
    EXPECT_EQ(runningActions(layer->colourBottle), 1);
    EXPECT_TRUE(burstShowing());
    EXPECT_EQ(played("Sounds/machine-wash/speaking/fill-up-the-machine-with-powder.mp3"), 0u);
}

// --- the bottles and the powder frames ---

struct PourCase {
    const char* bottle;
    const char* prompt;
    engine::Vec2 overTray;
    double backAt;
    const char* tap;
};

const PourCase kPours[] = {
    {"whiteBottle", "Sounds/machine-wash/speaking/white-powder.mp3", {-61.5f, 10.5f}, 6.5, "whitesTap"},
    {"colourBottle", "Sounds/machine-wash/speaking/coloured-powder.mp3", {119.5f, 11.5f}, 7.0, "coloursTap"},
};

// Moments after the tap, away from the frame on which something changes.
enum class BottleAt { Home, OverTray, OnItsWay };

struct PourMoment {
    double t;
    BottleAt bottle;
    int frame; // powderFrame, 0: hidden
    bool tapReady;
};

// The white bottle starts back at 4 s, the colour bottle at 4.5 s; the frames run alike.
// clang-format off
const PourMoment kPourMoments[] = {
    {0.45, BottleAt::Home, 0, false},      {2.05, BottleAt::OverTray, 1, false},
    {2.55, BottleAt::OverTray, 2, false},  {3.05, BottleAt::OverTray, 3, false},
    {3.55, BottleAt::OverTray, 4, false},  {4.05, BottleAt::OnItsWay, 5, false},
    {4.45, BottleAt::OnItsWay, 5, false},  {4.55, BottleAt::OnItsWay, 0, true},
};
// clang-format on

TEST_F(WashingMachine, ABottlePoursItsPowderFramesAndComesBack)
{
    for (const PourCase& c : kPours) {
        const bool white = c.bottle == std::string("whiteBottle");
        if (white) {
            loadGroup(1);
        } else {
            whitesBack();
            loadGroup(6);
        }
        engine::Sprite* bottle = game.nodeAs<engine::Sprite>(c.bottle);
        const engine::Vec2 home = bottle->position();
        game.audio().clearCalls();
        tapOn(c.bottle);

        const std::vector<std::string> effects = game.sounds(RecordingAudioEngine::kEffect);
        EXPECT_EQ(effects, (std::vector<std::string>{c.prompt, kPouring})) << c.bottle;
        EXPECT_FLOAT_EQ(bottle->rotation(), 180.f) << c.bottle;
        EXPECT_FALSE(white ? layer->whiteBottleReady : layer->colourBottleReady) << c.bottle;

        const engine::Vec2 over = home + Utils::designToWindow(c.overTray);
        for (const PourMoment& m : kPourMoments) {
            at(m.t);
            if (m.bottle != BottleAt::OnItsWay) {
                const engine::Vec2 want = m.bottle == BottleAt::OverTray ? over : home;
                EXPECT_NEAR(bottle->position().x, want.x, 0.5f) << c.bottle << " at " << m.t;
                EXPECT_NEAR(bottle->position().y, want.y, 0.5f) << c.bottle << " at " << m.t;
            }
            EXPECT_EQ(layer->powderFrame, m.frame) << c.bottle << " at " << m.t;
            EXPECT_EQ(layer->powderFlow->isVisible(), m.frame > 0) << c.bottle << " at " << m.t;
            if (m.frame > 0) {
                EXPECT_EQ(layer->powderFlow->texturePath(), "MachineWash/surf/" + std::to_string(m.frame) + ".png");
            }
            EXPECT_EQ(layer->tapReady, m.tapReady) << c.bottle << " at " << m.t;
        }

        // Not back yet: the powder is not in, though the frames have finished.
        at(c.backAt - 0.05);
        EXPECT_FALSE(white ? layer->whitePowderIn : layer->colourPowderIn) << c.bottle;
        EXPECT_FLOAT_EQ(bottle->rotation(), 180.f) << c.bottle;
        at(c.backAt + 0.05);
        EXPECT_TRUE(white ? layer->whitePowderIn : layer->colourPowderIn) << c.bottle;
        EXPECT_FLOAT_EQ(bottle->rotation(), -360.f) << c.bottle;
        EXPECT_NEAR(bottle->position().x, home.x, 0.5f) << c.bottle;
        EXPECT_NEAR(bottle->position().y, home.y, 0.5f) << c.bottle;
        EXPECT_EQ(runningActions(game.node(c.tap)), 1) << c.tap << " pulses";
        EXPECT_TRUE(burstShowing()) << c.bottle;
        SetUp();
    }
}

// --- the taps ---

struct TapCase {
    const char* tap;
    bool tapReady;
    bool powderIn;
    bool turns;
};

// clang-format off
const TapCase kTaps[] = {
    {"whitesTap", false, false, false}, {"whitesTap", true, false, false}, {"whitesTap", false, true, false},
    {"whitesTap", true, true, true},    {"coloursTap", true, false, false}, {"coloursTap", false, true, false},
    {"coloursTap", true, true, true},
};
// clang-format on

TEST_F(WashingMachine, ATapTurnsTheWaterOnOnlyWithBothItsFlags)
{
    for (const TapCase& c : kTaps) {
        SetUp();
        const bool white = c.tap == std::string("whitesTap");
        if (white) loadGroup(1);
        layer->tapReady = c.tapReady;
        (white ? layer->whitePowderIn : layer->colourPowderIn) = c.powderIn;
        const std::vector<std::string> looksBefore = looks(layer);
        game.audio().clearCalls();

        EXPECT_FALSE(touchBegins(centreOf(c.tap)));
        const std::string label = std::string(c.tap) + (c.tapReady ? " ready" : "") + (c.powderIn ? " powder" : "");
        if (!c.turns) {
            EXPECT_EQ(looks(layer), looksBefore) << label;
            EXPECT_TRUE(game.audio().calls().empty()) << label;
            continue;
        }
        EXPECT_EQ(played(kWaterFill), 1u) << label;
        EXPECT_EQ(runningActions(game.node(c.tap)), 1) << label;
        EXPECT_EQ(runningActions(layer->waterLevel), 1) << label;
        EXPECT_FALSE(game.node(white ? "coloursTap" : "whitesTap")->isVisible()) << label;
        EXPECT_FLOAT_EQ(layer->machineDoor->rotation(), -360.f) << label;
        // Only the whites' fill uses up the frames and turns the knob.
        EXPECT_EQ(layer->tapReady, !white) << label;
        EXPECT_EQ(runningActions(layer->programKnob), white ? 1 : 0) << label;
    }
}

// The frames finish 2 s before the white bottle is back; the tap waits for the bottle.
TEST_F(WashingMachine, TheWhitesTapWaitsForTheBottleToComeBack)
{
    loadGroup(1);
    tapOn("whiteBottle");
    at(4.6);
    ASSERT_TRUE(layer->tapReady);
    EXPECT_FALSE(touchBegins(centreOf("whitesTap")));
    EXPECT_EQ(played(kWaterFill), 0u);
    EXPECT_EQ(runningActions(layer->waterLevel), 0);

    at(6.6);
    EXPECT_FALSE(touchBegins(centreOf("whitesTap")));
    EXPECT_EQ(played(kWaterFill), 1u);
    EXPECT_EQ(runningActions(layer->waterLevel), 1);
}

// --- water ---

TEST_F(WashingMachine, TheSecondFillRisesFromEmptyLikeTheFirst)
{
    const double moments[] = {1.0, 2.5, 4.0};
    auto fill = [&](const char* tap) {
        std::vector<float> seen;
        tapOn(tap);
        for (double t : moments) {
            at(t);
            seen.push_back(layer->waterLevel->percentage());
        }
        at(10.1);
        return seen;
    };
    EXPECT_TRUE(layer->waterLevel->isVisible());
    EXPECT_FLOAT_EQ(layer->waterLevel->percentage(), 0.f);

    loadGroup(1);
    pour("whiteBottle", 6.5);
    const std::vector<float> first = fill("whitesTap");
    ASSERT_FLOAT_EQ(layer->waterLevel->percentage(), 100.f);
    EXPECT_FALSE(layer->waterLevel->isVisible());
    openDoorAndTakeBack(1);
    loadGroup(6);
    pour("colourBottle", 7.0);
    const std::vector<float> second = fill("coloursTap");

    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(first[i], static_cast<float>(moments[i] / 5.0 * 100.0), 1.5f) << moments[i];
        EXPECT_NEAR(second[i], first[i], 0.5f) << moments[i];
    }
}

// At p % the lower p % of the water picture shows, the whole width of it.
TEST_F(WashingMachine, TheWaterRisesFromTheBottom)
{
    layer->waterLevel->setPercentage(40);
    const engine::Rect shown = layer->waterLevel->visibleFraction();
    EXPECT_FLOAT_EQ(shown.minX(), 0.f);
    EXPECT_FLOAT_EQ(shown.maxX(), 1.f);
    EXPECT_FLOAT_EQ(shown.minY(), 0.f);
    EXPECT_NEAR(shown.maxY(), 0.4f, 1e-5f);
}

// --- the wash ---

struct WashCase {
    int first;
    int zAfterWash; // the washed whites stay behind the door, the colours come in front
};

const WashCase kWashes[] = {{1, 2}, {6, 4}};

TEST_F(WashingMachine, TheWashTurnsTheGarmentsBehindTheDoorThenShowsThemWashed)
{
    for (const WashCase& c : kWashes) {
        const int last = washingmachine::lastOfGroup(c.first);
        const bool white = c.first == 1;
        if (white) {
            loadGroup(1);
            pour("whiteBottle", 6.5);
        } else {
            whitesBack();
            loadGroup(6);
            pour("colourBottle", 7.0);
        }
        const engine::Size size = layer->garments[c.first]->boundingBox().size;
        game.audio().clearCalls();
        tapOn(white ? "whitesTap" : "coloursTap");

        // Half-way through the wash: behind the closed door, half a turn done, the clock jiggling.
        at(7.5);
        EXPECT_FLOAT_EQ(layer->machineDoor->rotation(), -360.f);
        for (int k = c.first; k <= last; ++k) {
            EXPECT_LT(layer->garments[k]->zOrder(), layer->machineDoor->zOrder()) << k;
            EXPECT_NEAR(layer->garments[k]->rotation(), 180.f, 4.f) << k;
        }
        EXPECT_EQ(runningActions(layer->washClock), 2);
        EXPECT_EQ(played("Sounds/machine-wash/machine-wash.m4a"), 1u);
        EXPECT_EQ(played("Sounds/machine-wash/clock-sound.mp3"), 1u);
        EXPECT_FALSE(layer->canReturn[c.first]);

        at(10.1);
        for (int k = 1; k <= Scene::kGarments; ++k) {
            const bool washedNow = k >= c.first && k <= last;
            const bool washed = washedNow || (!white && k <= 5);
            EXPECT_EQ(layer->garments[k]->texturePath(),
                      washed ? kGarment[k].washedPicture : kGarment[k].unwashedPicture)
                << k;
            EXPECT_EQ(layer->canReturn[k], k == c.first) << k;
            if (washedNow) {
                EXPECT_EQ(layer->garments[k]->zOrder(), c.zAfterWash) << k;
            }
        }
        // The washed picture keeps the garment's size (a whole turn leaves only rounding).
        EXPECT_NEAR(layer->garments[c.first]->boundingBox().size.width, size.width, 0.01f);
        EXPECT_NEAR(layer->garments[c.first]->boundingBox().size.height, size.height, 0.01f);
        EXPECT_EQ(white ? layer->whitesDoorReady : layer->coloursDoorReady, true);
        EXPECT_FALSE(layer->waterSprite->isVisible());
        EXPECT_FALSE(layer->waterLevel->isVisible());
        EXPECT_TRUE(layer->doorHintHand->isVisible());
        EXPECT_EQ(played(kTakeOutPrompt), 1u);
        EXPECT_EQ(runningActions(layer->programKnob), white ? 1 : 0) << "only the whites' end turns the knob";
        EXPECT_EQ(runningActions(layer->washClock), 2) << "the clock jiggles on";
        SetUp();
    }
}

// --- taking out ---

TEST_F(WashingMachine, ADragReleasedOutsideTheBasketGoesOnWithTheNextTouchOnIt)
{
    whitesWashed();
    engine::HeadlessPlatform& touches = game.platform();
    engine::Sprite* first = layer->garments[1];

    // Out of the drum to a spot on the floor far from the basket.
    const engine::Vec2 dropped = Utils::designToWindow({520.f, 40.f});
    touches.touchDown(1, engine::NodeQuery::worldBox(first).center());
    game.runFrames(1);
    EXPECT_EQ(runningActions(layer->washClock), 0) << "the first garment out stops the clock";
    touches.touchMove(1, Utils::designToWindow({520.f, 100.f}));
    game.runFrames(1);
    EXPECT_NEAR(first->scaleX(), Utils::getWidth(1), 1e-4f) << "back to its design size";
    touches.touchMove(1, dropped);
    game.runFrames(1);
    touches.touchUp(1, dropped);
    game.runFrames(1);
    EXPECT_NEAR(first->position().x, dropped.x, 0.01f);
    EXPECT_NEAR(first->position().y, dropped.y, 0.01f);
    EXPECT_TRUE(layer->dragging[1]);
    EXPECT_TRUE(layer->canReturn[1]);

    // A touch that begins elsewhere is not claimed and moves nothing.
    EXPECT_FALSE(touchBegins(Utils::designToWindow({700.f, 420.f})));
    touches.touchDown(2, Utils::designToWindow({700.f, 420.f}));
    game.runFrames(1);
    touches.touchMove(2, Utils::designToWindow({kWhiteBasketX, kWhiteBasketY}));
    game.runFrames(1);
    touches.touchUp(2, Utils::designToWindow({kWhiteBasketX, kWhiteBasketY}));
    game.runFrames(1);
    EXPECT_NEAR(first->position().x, dropped.x, 0.01f);
    EXPECT_TRUE(layer->dragging[1]);

    // A new touch on it picks it up again and takes it home.
    ASSERT_TRUE(game.dragNode("garments[1]", kWhiteBasketX, kWhiteBasketY));
    EXPECT_NEAR(first->position().x, Utils::designToWindow(kGarment[1].returnSpot).x, 0.01f);
    EXPECT_NEAR(first->position().y, Utils::designToWindow(kGarment[1].returnSpot).y, 0.01f);
    EXPECT_FALSE(layer->dragging[1]);
    EXPECT_FALSE(layer->canReturn[1]);
    EXPECT_TRUE(layer->canReturn[2]);
    EXPECT_EQ(runningActions(layer->garments[2]), 1) << "garment 2 pulses";
}

// --- a garment let go in the wrong place ---

struct MachineLetGoCase {
    const char* what;
    int garment;
    bool doorTapped;    // the door is tapped first (else the take-out's touch opens it)
    engine::Vec2 letGo; // design point where the finger lets go
    bool moved;         // false: touched in the drum and let go there
};
const MachineLetGoCase kMachineLetGo[] = {
    {"garment 1 on the floor, taken out through the closed door", 1, false, {520.f, 40.f}, true},
    {"garment 1 in the colours basket", 1, true, {kColourBasketX, kColourBasketY}, true},
    {"garment 3 touched in the drum and let go there", 3, true, {}, false},
    {"garment 5 on the floor", 5, true, {520.f, 40.f}, true},
    {"garment 6 in the whites basket", 6, true, {kWhiteBasketX, kWhiteBasketY}, true},
    {"garment 8 on the floor", 8, false, {520.f, 40.f}, true},
    {"garment 10 in the whites basket", 10, true, {kWhiteBasketX, kWhiteBasketY}, true},
};

class MachineLetGo : public WashingMachine {
protected:
    // A new scene played up to garment c.garment's take-out, which is let go short of its
    // basket. Returns the scale it was let go at.
    engine::Vec2 letGo(const MachineLetGoCase& c)
    {
        SetUp();
        const int first = washingmachine::firstOfGroup(c.garment);
        if (first == 1) {
            whitesWashed();
        } else {
            coloursWashed();
        }
        if (c.doorTapped) tapOn("machineDoor");
        const bool white = washingmachine::isWhite(c.garment);
        for (int k = first; k < c.garment; ++k) {
            EXPECT_TRUE(game.dragNode(garment(k), white ? kWhiteBasketX : kColourBasketX,
                                      white ? kWhiteBasketY : kColourBasketY));
        }
        engine::HeadlessPlatform& touches = game.platform();
        const engine::Vec2 from = centreOf(garment(c.garment));
        const engine::Vec2 to = c.moved ? Utils::designToWindow(c.letGo) : from;
        touches.touchDown(1, from);
        game.runFrames(1);
        EXPECT_TRUE(layer->dragging[c.garment]);
        for (int i = 1; c.moved && i <= 10; ++i) {
            touches.touchMove(1, from + (to - from) * (static_cast<float>(i) / 10.f));
            game.runFrames(1);
        }
        touches.touchUp(1, to);
        game.runFrames(1);
        EXPECT_TRUE(layer->dragging[c.garment]) << "not in its basket";
        engine::Sprite* g = layer->garments[c.garment];
        return {g->scaleX(), g->scaleY()};
    }
    engine::Sprite* ownHand(int k) const
    {
        return washingmachine::isWhite(k) ? layer->whitesHintHand : layer->coloursHintHand;
    }
    engine::Sprite* otherHand(int k) const
    {
        return washingmachine::isWhite(k) ? layer->coloursHintHand : layer->whitesHintHand;
    }
    // A touch of its own on the garment, held.
    void touchAgain(int k, int id)
    {
        game.platform().touchDown(id, centreOf(garment(k)));
        game.runFrames(1);
    }
};

// Let go in the wrong basket or short of its own, the garment stays where it lies and pulses
// there as the machine's hints do, the hand points at its own basket, and every other garment
// still waits for it.
TEST_F(MachineLetGo, TheGarmentPulsesWhereItLiesAndTheOthersWait)
{
    for (const MachineLetGoCase& c : kMachineLetGo) {
        SCOPED_TRACE(c.what);
        const int k = c.garment;
        letGo(c);
        engine::Sprite* g = layer->garments[k];
        const engine::Vec2 lies = g->position();
        if (c.moved) {
            EXPECT_NEAR(lies.x, Utils::designToWindow(c.letGo).x, 0.01f) << "where it was let go";
            EXPECT_NEAR(lies.y, Utils::designToWindow(c.letGo).y, 0.01f);
        }
        EXPECT_EQ(runningActions(g), 1) << "one pulse";
        EXPECT_TRUE(ownHand(k)->isVisible());
        EXPECT_FALSE(otherHand(k)->isVisible());

        float largest = 0.f;
        for (int frame = 0; frame < 80; ++frame) {
            game.runFrames(1);
            largest = std::max(largest, g->scaleX());
            ASSERT_EQ(g->position(), lies);
        }
        EXPECT_NEAR(largest, Utils::getWidth(1.1f), 1e-3f) << "up to design scale 1.1";

        if (k != washingmachine::lastOfGroup(k)) {
            EXPECT_EQ(runningActions(layer->garments[k + 1]), 0) << "the next garment waits";
            touchBegins(centreOf(garment(k + 1)));
        }
        for (int j = 1; j <= Scene::kGarments; ++j) {
            if (j == k) continue;
            EXPECT_FALSE(layer->canReturn[j] || layer->dragging[j]) << garment(j);
        }
        EXPECT_TRUE(layer->canReturn[k] && layer->dragging[k]);
    }
}

// Touched again, the garment stops pulsing at exactly the scale it was let go at and the hands
// are as the machine's own steps left them; in its basket it is at its design size with no
// pulse left, and the next garment's turn comes.
TEST_F(MachineLetGo, TakenAgainItIsBackAtItsScaleAndLandsAtItsDesignSize)
{
    for (const MachineLetGoCase& c : kMachineLetGo) {
        SCOPED_TRACE(c.what);
        const int k = c.garment;
        const engine::Vec2 letGoAt = letGo(c);
        engine::Sprite* g = layer->garments[k];
        game.advance(0.45); // the pulse is growing
        ASSERT_NE(g->scaleX(), letGoAt.x) << "caught mid-pulse";

        touchAgain(k, 2);
        EXPECT_EQ(runningActions(g), 0) << "the pulse stops";
        EXPECT_EQ(g->scaleX(), letGoAt.x);
        EXPECT_EQ(g->scaleY(), letGoAt.y);
        // The hand as the take-out always leaves it: the last of a group takes it down.
        const bool last = k == washingmachine::lastOfGroup(k);
        EXPECT_EQ(ownHand(k)->isVisible(), !last);

        const engine::Vec2 from = centreOf(garment(k));
        const bool white = washingmachine::isWhite(k);
        const engine::Vec2 to =
            Utils::designToWindow({white ? kWhiteBasketX : kColourBasketX, white ? kWhiteBasketY : kColourBasketY});
        for (int i = 1; i <= 30 && layer->dragging[k]; ++i) {
            game.platform().touchMove(2, from + (to - from) * (static_cast<float>(i) / 30.f));
            game.runFrames(1);
        }
        ASSERT_FALSE(layer->dragging[k]) << "landed";
        game.platform().touchUp(2, to);
        game.runFrames(1);
        game.advance(1.0);
        const engine::Vec2 spot = Utils::designToWindow(kGarment[k].returnSpot);
        EXPECT_NEAR(g->position().x, spot.x, 0.01f);
        EXPECT_NEAR(g->position().y, spot.y, 0.01f);
        EXPECT_FLOAT_EQ(g->scaleX(), Utils::getWidth(1));
        EXPECT_FLOAT_EQ(g->scaleY(), Utils::getHeight(1));
        EXPECT_EQ(runningActions(g), 0);
        if (!last) {
            EXPECT_TRUE(layer->canReturn[k + 1]);
            EXPECT_EQ(runningActions(layer->garments[k + 1]), 1) << "the next one's turn";
        }
    }
}

// The door's box holds the drum, so a touch on the garment to take out opens the door too.
TEST_F(WashingMachine, ATouchOnTheDoorAndTheGarmentToTakeOutDoesBoth)
{
    whitesWashed();
    const engine::Vec2 on = engine::NodeQuery::worldBox(layer->garments[1]).center();
    ASSERT_TRUE(engine::NodeQuery::worldBox(layer->machineDoor).containsPoint(on));

    EXPECT_TRUE(touchBegins(on));
    EXPECT_FLOAT_EQ(layer->machineDoor->rotation(), 180.f);
    EXPECT_FALSE(layer->whitesDoorReady);
    EXPECT_FALSE(layer->doorHintHand->isVisible());
    EXPECT_TRUE(layer->whitesHintHand->isVisible());
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(layer->garments[k]->zOrder(), 4) << k;
    EXPECT_TRUE(layer->dragging[1]);
    // The door's pulse of garment 1 is ended at once by its take-out.
    EXPECT_EQ(runningActions(layer->garments[1]), 0);
}

// The whites' last landing opens the colours; the colours' last one ends the scene's work.
TEST_F(WashingMachine, TheLastLandingsOpenTheColoursThenPulseTheNextButton)
{
    whitesWashed();
    openDoorAndTakeBack(1);
    EXPECT_TRUE(layer->coloursOpen);
    EXPECT_TRUE(layer->coloursHintHand->isVisible());
    EXPECT_EQ(played("Sounds/machine-wash/speaking/move-your-coloured-clothes.mp3"), 1u);
    EXPECT_EQ(runningActions(layer->garments[6]), 1);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(runningActions(layer->garments[k]), 0) << k;

    loadGroup(6);
    pour("colourBottle", 7.0);
    fillAndWash("coloursTap");
    tapOn("machineDoor");
    for (int k = 6; k <= 9; ++k) ASSERT_TRUE(game.dragNode(garment(k), kColourBasketX, kColourBasketY));
    ASSERT_TRUE(layer->canReturn[10]);

    // Garment 10 dragged a frame at a time until it lands; the clock starts at the landing.
    engine::HeadlessPlatform& touches = game.platform();
    const engine::Vec2 from = centreOf("garments[10]");
    const engine::Vec2 to = Utils::designToWindow({kColourBasketX, kColourBasketY});
    touches.touchDown(1, from);
    game.runFrames(1);
    ASSERT_TRUE(layer->dragging[10]);
    for (int i = 1; i <= 40 && layer->dragging[10]; ++i) {
        touches.touchMove(1, from + (to - from) * (static_cast<float>(i) / 40.f));
        game.runFrames(1);
    }
    ASSERT_FALSE(layer->dragging[10]);
    sinceTap = 0;
    EXPECT_TRUE(burstShowing());
    EXPECT_EQ(runningActions(layer->nextButton), 0);
    EXPECT_FLOAT_EQ(layer->machineDoor->rotation(), 180.f);
    at(0.45);
    EXPECT_EQ(runningActions(layer->nextButton), 0);
    at(0.55);
    EXPECT_EQ(runningActions(layer->nextButton), 1) << "the next button pulses";
    EXPECT_FLOAT_EQ(layer->machineDoor->rotation(), -180.f);
    touches.touchUp(1, to);
    game.runFrames(1);
    for (int k = 6; k <= 10; ++k) {
        const engine::Vec2 spot = Utils::designToWindow(kGarment[k].returnSpot);
        EXPECT_NEAR(layer->garments[k]->position().x, spot.x, 0.01f) << k;
        EXPECT_NEAR(layer->garments[k]->position().y, spot.y, 0.01f) << k;
    }
}

TEST_F(WashingMachine, TheNextButtonLeadsToTheDryingLineBeforeAnyWash)
{
    ASSERT_TRUE(game.tapNode("nextButton"));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneDrying");
}

} // namespace
