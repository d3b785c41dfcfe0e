// The ironing room: only the garment whose turn it is answers; the iron is taken only while a
// garment lies waiting on the stand, starts the ironing at its first touch and goes back to its
// rest when let go; every garment ends ironed under its hanger and the last one fires the
// burst at its tap; the camera saves the room, without the iron, the stand or the buttons, into
// two PNG files and opens the photo finish.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlayScenePressing.h"
#include "SavePhotoScene.h"
#include "Utils.h"

#include "director/Director.h"
#include "platform/Settings.h"
#include "render/Image.h"
#include "scene/Menu.h"
#include "scene/ParticleEmitter.h"
#include "scene/RenderTarget.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kSelectSound = "Sounds/select-2.mp3";
constexpr const char* kLetsIron = "Sounds/hang-in-cabinet/speaking/lets-iron.mp3";
constexpr const char* kIronSound = "Sounds/hang-in-cabinet/iron-sound.mp3";
constexpr const char* kHangingSound = "Sounds/hang-in-cabinet/hanging-sound.wav";

// A window that is not the design's shape, so that a length or scale mapped on the wrong axis
// shows.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Where a finger takes the iron to on the stand, in design units.
constexpr float kOnStandX = 444.f;
constexpr float kOnStandY = 90.f;

std::string garment(int k) { return "garments[" + std::to_string(k) + "]"; }

class Pressing : public ::testing::Test {
protected:
    Pressing() : game(pbtest::windowOf(kWidth, kHeight)) { game.start(); }

    void SetUp() override { enterRoom(); }

    void enterRoom() { pbtest::showLayer(game, GamePlayScenePressing::scene(), "GamePlayScenePressing", room); }

    std::size_t played(const char* path) const { return pbtest::effectCount(game, path); }

    engine::Sprite* sprite(int k) const { return room->garments[k]; }

    // Window point of a design point.
    static engine::Vec2 at(float x, float y) { return pbtest::GameHarness::designToWindow(x, y); }

    // A new finger down on the iron; true when the room took the iron (and so the touch).
    bool takeIron()
    {
        const std::size_t before = played(kLetsIron);
        finger = nextFinger++;
        game.platform().touchDown(finger, room->iron->boundingBox().center());
        game.runFrames(1);
        return played(kLetsIron) == before + 1;
    }
    void moveIron(engine::Vec2 p)
    {
        game.platform().touchMove(finger, p);
        game.runFrames(1);
    }
    void releaseIron(engine::Vec2 p, bool cancel = false)
    {
        if (cancel) {
            game.platform().touchCancel(finger, p);
        } else {
            game.platform().touchUp(finger, p);
        }
        game.runFrames(1);
    }

    // Garment k sent to the stand, and there once its move has ended.
    void sendAndWait(int k)
    {
        ASSERT_TRUE(game.tapNode(garment(k)));
        ASSERT_TRUE(room->picked[k]) << "garment " << k;
        game.advance(2.6);
        ASSERT_TRUE(room->onBoard[k]) << "garment " << k;
    }
    // Sent, ironed and ironed to the end, not hung.
    void iron(int k)
    {
        sendAndWait(k);
        ASSERT_TRUE(game.dragNode("iron", kOnStandX, kOnStandY));
        game.advance(3.1);
        ASSERT_TRUE(room->readyToHang[k]) << "garment " << k;
    }
    // Ironed, then hung with a tap and there once its move has ended.
    void finish(int k)
    {
        iron(k);
        ASSERT_TRUE(game.tapNode(garment(k)));
        game.advance(2.1);
    }

    pbtest::GameHarness game;
    GamePlayScenePressing* room = nullptr;
    int finger = 0;
    int nextFinger = 500; // clear of the harness's own touch ids
};

bool anyPicked(const GamePlayScenePressing* room)
{
    return std::any_of(room->picked.begin(), room->picked.end(), [](bool b) { return b; });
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

// --- the order ---

TEST_F(Pressing, AtTheStartOnlyTheFirstGarmentAnswers)
{
    // Garment 1's box as its pulse makes it at its largest: the taps stay outside it.
    engine::Rect first = sprite(1)->boundingBox();
    first.origin = first.origin - engine::Vec2(first.size.width * 0.03f, first.size.height * 0.03f);
    first.size = engine::Size(first.size.width * 1.06f, first.size.height * 1.06f);

    std::vector<std::string> others = {"iron", "ironingStand", "colourBasketFront", "whiteBasketFront", "hangers[1]"};
    for (int k = 2; k <= GamePlayScenePressing::kGarments; ++k) others.push_back(garment(k));
    for (const std::string& name : others) {
        game.tapWindow(pointOutside(game.node(name)->boundingBox(), first));
        EXPECT_FALSE(anyPicked(room)) << name;
        EXPECT_FALSE(room->ironHeld) << name;
        EXPECT_TRUE(game.audio().calls().empty()) << name;
    }
    EXPECT_GT(game.state(garment(1)).runningActions, 0u) << "garment 1 still pulses";

    ASSERT_TRUE(game.tapNode(garment(1)));
    EXPECT_TRUE(room->picked[1]);
    EXPECT_EQ(played(kSelectSound), 1u);
}

// On its way, on the stand, under the iron: the next colour waits until garment 1's ironing
// has ended, whether garment 1 was hung or not.
TEST_F(Pressing, TheNextColourWaitsForTheIroningBeforeIt)
{
    ASSERT_TRUE(game.tapNode(garment(1)));
    const engine::Vec2 second = pointOutside(sprite(2)->boundingBox(), sprite(1)->boundingBox());

    game.tapWindow(second);
    EXPECT_FALSE(room->picked[2]) << "while garment 1 travels";
    game.advance(2.6);
    ASSERT_TRUE(room->onBoard[1]);
    ASSERT_FALSE(room->isEngaged);
    game.tapWindow(second);
    EXPECT_FALSE(room->picked[2]) << "garment 1 has arrived but is not ironed";
    ASSERT_TRUE(game.dragNode("iron", kOnStandX, kOnStandY));
    game.advance(2.8);
    game.tapWindow(second);
    EXPECT_FALSE(room->picked[2]) << "garment 1 is still being ironed";
    game.advance(0.3);
    ASSERT_TRUE(room->readyToHang[1]);

    game.tapWindow(second);
    EXPECT_TRUE(room->picked[2]) << "garment 1 is ironed, though not hung";
    EXPECT_TRUE(room->readyToHang[1]);
    game.tapWindow(second);
    EXPECT_EQ(played(kSelectSound), 2u) << "a garment is sent once";
}

// The iron is taken only once the garment's move has ended, 2.5 s after its tap, and only
// until its ironing ends.
TEST_F(Pressing, TheIronIsTakenOnlyWhileAGarmentWaitsOnTheStand)
{
    struct Case {
        double after; // seconds after the tap that sent garment 1
        bool taken;
    };
    const Case cases[] = {{0.1, false}, {2.4, false}, {2.6, true}};
    for (const Case& c : cases) {
        enterRoom();
        ASSERT_TRUE(game.tapNode(garment(1)));
        game.advance(c.after);
        EXPECT_EQ(takeIron(), c.taken) << c.after << " s";
        releaseIron(room->iron->boundingBox().center());
    }

    // After the ironing has ended, the iron stays where it rests.
    finish(1);
    EXPECT_FALSE(takeIron());
    releaseIron(room->iron->boundingBox().center());
}

TEST_F(Pressing, WhitesWaitForTheFifthColoursIroningEvenWhenAllColoursWereSent)
{
    for (int k = 1; k <= 4; ++k) finish(k);
    sendAndWait(5);
    for (int k = 1; k <= 5; ++k) ASSERT_TRUE(room->picked[k]);

    const std::string white = garment(6);
    ASSERT_TRUE(game.tapNode(white));
    EXPECT_FALSE(room->picked[6]) << "garment 5 lies on the stand, not ironed";
    ASSERT_TRUE(game.dragNode("iron", kOnStandX, kOnStandY));
    game.advance(2.8);
    ASSERT_TRUE(game.tapNode(white));
    EXPECT_FALSE(room->picked[6]) << "garment 5 is still being ironed";
    EXPECT_FALSE(room->whitesOpen);
    game.advance(0.3);
    ASSERT_TRUE(room->whitesOpen);
    EXPECT_GT(game.state(white).runningActions, 0u) << "garment 6 pulses";
    ASSERT_TRUE(game.tapNode(white));
    EXPECT_TRUE(room->picked[6]);
}

// --- the iron ---

// The first touch of the iron plays its sound once and starts the steam; 3 s later the
// garment is ironed, whether the iron was kept rubbing on it or taken away at once. Garment
// 1's end puts the iron back at its rest even while it is held; the later ones ring instead.
TEST_F(Pressing, TheFirstIronContactStartsTheIroningOnce)
{
    struct Case {
        int garment;
        bool keepRubbing;
        const char* ironed;
    };
    const Case cases[] = {
        {1, true, "drying/d-6.png"},
        {1, false, "drying/d-6.png"},
        {2, true, "drying/d-7.png"},
    };
    const engine::Vec2 rest = at(GamePlayScenePressing::kIronRestX, GamePlayScenePressing::kIronRestY);
    for (const Case& c : cases) {
        enterRoom();
        if (c.garment == 2) finish(1);
        sendAndWait(c.garment);
        const std::string washed = game.state(garment(c.garment)).texturePath;
        ASSERT_FALSE(room->steamEmitter->isActive());
        const std::size_t ironBefore = played(kIronSound), hangingBefore = played(kHangingSound);

        ASSERT_TRUE(takeIron());
        moveIron(at(kOnStandX, kOnStandY));
        EXPECT_EQ(played(kIronSound), ironBefore + 1);
        EXPECT_TRUE(room->steamEmitter->isActive());
        EXPECT_FALSE(room->onBoard[c.garment]);

        // 2.9 s on: rubbing to and fro, or the iron put down far away.
        const engine::Vec2 away = at(900, 600);
        for (int frame = 0; frame < 172; ++frame) {
            if (c.keepRubbing) {
                moveIron(at(kOnStandX + (frame % 2 ? 20.f : -20.f), kOnStandY));
            } else if (frame == 0) {
                releaseIron(away);
            } else {
                game.runFrames(1);
            }
        }
        EXPECT_EQ(played(kIronSound), ironBefore + 1) << "garment " << c.garment;
        EXPECT_EQ(game.state(garment(c.garment)).texturePath, washed) << "2.9 s after the contact";
        EXPECT_FALSE(room->readyToHang[c.garment]);

        game.runFrames(12);
        EXPECT_EQ(game.state(garment(c.garment)).texturePath, c.ironed) << "garment " << c.garment;
        EXPECT_TRUE(room->readyToHang[c.garment]);
        EXPECT_FALSE(room->ironEnabled);
        EXPECT_EQ(played(kHangingSound) - hangingBefore, c.garment == 1 ? 0u : 1u);
        if (c.keepRubbing) {
            const engine::Vec2 ironAt = room->iron->position();
            const bool atRest = std::abs(ironAt.x - rest.x) < 0.5f && std::abs(ironAt.y - rest.y) < 0.5f;
            EXPECT_EQ(atRest, c.garment == 1) << "garment " << c.garment << " ends with the iron held";
            releaseIron(away);
        }
    }
}

// Wherever the iron is let go (or its touch cancelled) it goes to its rest; before its first
// release it stands where it started, and taps that only send a garment do not move it.
TEST_F(Pressing, AReleasedIronGoesToItsRest)
{
    struct Case {
        const char* where;
        engine::Vec2 point; // design point
        bool cancel;
    };
    const Case cases[] = {
        {"on the garment", {kOnStandX, kOnStandY}, false},
        {"top right", {900, 600}, false},
        {"at the left edge", {10, 300}, false},
        {"cancelled mid-way", {300, 400}, true},
    };
    const engine::Vec2 start = at(610, 132);
    const engine::Vec2 rest = at(GamePlayScenePressing::kIronRestX, GamePlayScenePressing::kIronRestY);
    for (const Case& c : cases) {
        enterRoom();
        sendAndWait(1);
        EXPECT_NEAR(room->iron->position().x, start.x, 0.01f) << "the tap on the garment leaves the iron alone";
        EXPECT_NEAR(room->iron->position().y, start.y, 0.01f);
        ASSERT_TRUE(takeIron()) << c.where;
        moveIron(at(c.point.x, c.point.y));
        EXPECT_NEAR(room->iron->position().x, at(c.point.x, c.point.y).x, 0.01f) << c.where;
        releaseIron(at(c.point.x, c.point.y), c.cancel);
        EXPECT_NEAR(room->iron->position().x, rest.x, 0.01f) << c.where;
        EXPECT_NEAR(room->iron->position().y, rest.y, 0.01f) << c.where;
    }
}

// --- hanging ---

TEST_F(Pressing, EveryGarmentEndsIronedUnderItsHanger)
{
    const char* ironed[] = {"",
                            "drying/d-6.png",
                            "drying/d-7.png",
                            "drying/d-8.png",
                            "drying/d-9.png",
                            "drying/d-10.png",
                            "drying/d-1.png",
                            "drying/d-2.png",
                            "drying/d-3.png",
                            "drying/d-4.png",
                            "drying/d-5.png"};
    for (int k = 1; k <= GamePlayScenePressing::kGarments; ++k) {
        finish(k);
        // A second tap on a hung garment does nothing.
        const engine::Vec2 hungAt = sprite(k)->position();
        ASSERT_TRUE(game.tapNode(garment(k)));
        game.advance(0.5);
        EXPECT_EQ(sprite(k)->position(), hungAt) << "garment " << k;
    }

    const float sx = static_cast<float>(kWidth) / 960.f, sy = static_cast<float>(kHeight) / 640.f;
    for (int k = 1; k <= GamePlayScenePressing::kGarments; ++k) {
        SCOPED_TRACE("garment " + std::to_string(k));
        const engine::Vec2 g = sprite(k)->position(), h = room->hangers[k]->position();
        // In design units: under its hanger, a little lower.
        EXPECT_NEAR(g.x / sx, h.x / sx, 5.f);
        EXPECT_GT((h.y - g.y) / sy, 0.f);
        EXPECT_LT((h.y - g.y) / sy, 70.f);
        EXPECT_NEAR(sprite(k)->scaleX(), 0.7f * sx, 1e-3f);
        EXPECT_NEAR(sprite(k)->scaleY(), 0.7f * sy, 1e-3f);
        EXPECT_EQ(game.state(garment(k)).texturePath, ironed[k]);
        EXPECT_EQ(game.state(garment(k)).runningActions, 0u);
        EXPECT_FALSE(room->readyToHang[k]);
    }
    EXPECT_EQ(played(kIronSound), 10u);
    EXPECT_EQ(played(kHangingSound), 9u);
    EXPECT_EQ(played(kSelectSound), 10u);
}

TEST_F(Pressing, HangingTheLastGarmentFiresTheBurstAtTheTap)
{
    for (int k = 1; k <= 9; ++k) finish(k);
    iron(10);
    EXPECT_FALSE(room->celebrationBurst->isActive());
    EXPECT_EQ(room->celebrationBurst->particleCount(), 0u) << "no burst before the last garment";

    ASSERT_TRUE(game.tapNode(garment(10)));
    EXPECT_GT(room->celebrationBurst->particleCount(), 0u);
    EXPECT_GT(game.state(garment(10)).runningActions, 0u) << "garment 10 is still on its way";
}

// --- the photo ---

// The window's pixel under a window point's row and column.
engine::Color4B pixelAt(const engine::Frame& f, float x, float y)
{
    return f.pixel(static_cast<int>(x), f.height() - 1 - static_cast<int>(y));
}

bool near(engine::Color4B a, engine::Color4B b)
{
    auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

bool isPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    return in.gcount() == 8 && std::string(head, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

// The camera on the untouched room, with and without the banner's squeeze of the scene: both
// files hold the same PNG picture of the window's size; the garments and the baskets are in
// it, and where only the iron, the stand or a button stands the picture shows the room's
// background, to the top edge.
TEST_F(Pressing, TheCameraBeforeAnyIroningSavesTheUntouchedRoom)
{
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner room" : "no banner");
        game.settings().setBool("scaleY", banner);
        game.settings().setInt("adData", 100);
        enterRoom();
        std::filesystem::remove(game.writableDir() + SavePhotoScene::kPhotoFile);
        std::filesystem::remove(game.writableDir() + SavePhotoScene::kGalleryFile);

        // The background alone, as the reference the picture is held against.
        engine::RenderTarget* reference = engine::RenderTarget::create(kWidth, kHeight);
        reference->begin();
        reference->visitNodeInOwnPlace(room->background);
        reference->end();
        const engine::Frame bg = reference->frame(); // a copy: the target goes with the frame's pool

        ASSERT_TRUE(game.tapNode("cameraButton"));
        EXPECT_TRUE(room->photoFrame->isVisible());
        EXPECT_FALSE(room->buttonMenu->isEnabled());

        const std::string photoPath = game.writableDir() + SavePhotoScene::kPhotoFile;
        const std::string galleryPath = game.writableDir() + SavePhotoScene::kGalleryFile;
        ASSERT_TRUE(isPng(photoPath));
        ASSERT_TRUE(isPng(galleryPath));
        std::optional<engine::Frame> photo = engine::Image::loadPng(photoPath);
        std::optional<engine::Frame> gallery = engine::Image::loadPng(galleryPath);
        ASSERT_TRUE(photo && gallery);
        ASSERT_EQ(photo->width(), kWidth);
        ASSERT_EQ(photo->height(), kHeight);
        ASSERT_EQ(gallery->width(), kWidth);
        ASSERT_EQ(gallery->height(), kHeight);
        EXPECT_TRUE(std::equal(photo->data(), photo->data() + kWidth * kHeight * 4, gallery->data()));
        for (const auto& entry : std::filesystem::directory_iterator(game.writableDir())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left behind";
        }

        // What the picture must show differs from the bare background over much of its box.
        std::vector<std::string> shown = {"colourBasketBack", "colourBasketFront", "whiteBasketBack",
                                          "whiteBasketFront"};
        for (int k = 1; k <= GamePlayScenePressing::kGarments; ++k) shown.push_back(garment(k));
        std::vector<engine::Rect> shownBoxes;
        for (const std::string& name : shown) shownBoxes.push_back(game.node(name)->boundingBox());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const engine::Rect box = shownBoxes[i];
            int differing = 0, inside = 0;
            for (float y = box.minY(); y < box.maxY(); y += 2) {
                for (float x = std::max(0.f, box.minX()); x < std::min<float>(kWidth, box.maxX()); x += 2) {
                    ++inside;
                    differing += !near(pixelAt(*photo, x, y), pixelAt(bg, x, y));
                }
            }
            EXPECT_GT(differing, inside / 10) << shown[i];
        }

        // Where only the iron, the stand or a button stands, the picture is the background
        // (the thin hangers are in the picture too, so their boxes are left out as well).
        for (int k = 1; k <= GamePlayScenePressing::kGarments; ++k) {
            shownBoxes.push_back(room->hangers[k]->boundingBox());
        }
        for (const char* absent : {"iron", "ironingStand", "homeButton", "cameraButton"}) {
            const engine::Rect box = game.node(absent)->boundingBox();
            int checked = 0, differing = 0;
            for (float y = box.minY(); y < box.maxY(); y += 1) {
                for (float x = box.minX(); x < box.maxX(); x += 1) {
                    const engine::Vec2 p(x, y);
                    if (std::any_of(shownBoxes.begin(), shownBoxes.end(),
                                    [p](const engine::Rect& r) { return r.containsPoint(p); })) {
                        continue;
                    }
                    ++checked;
                    differing += !near(pixelAt(*photo, x, y), pixelAt(bg, x, y));
                }
            }
            EXPECT_GT(checked, 1000) << absent;
            EXPECT_EQ(differing, 0) << absent;
        }
        // The top rows: the room, not the banner's empty strip.
        for (int x = 0; x < kWidth; x += 16) {
            EXPECT_TRUE(near(photo->pixel(x, 0), bg.pixel(x, 0))) << "column " << x;
        }

        ASSERT_TRUE(game.finishEntrance());
        EXPECT_EQ(game.runningSceneName(), "SavePhotoScene");
        EXPECT_TRUE(game.logLinesStartingWith("photo:").empty()) << "the photo finish found the picture";
    }
}

// Later, the picture shows the garments where they are: one hung and ironed, one on the stand.
TEST_F(Pressing, ThePhotoShowsTheGarmentsWhereTheyAre)
{
    finish(1);
    sendAndWait(2);
    ASSERT_TRUE(game.tapNode("cameraButton"));
    std::optional<engine::Frame> photo = engine::Image::loadPng(game.writableDir() + SavePhotoScene::kPhotoFile);
    ASSERT_TRUE(photo);

    // The same nodes drawn once more as they stand now, one at a time: the hung garment
    // and the one on the stand are where the picture shows them. The hangers are drawn over
    // it as in the picture, for a garment hangs on its hanger.
    for (int k : {1, 2}) {
        engine::RenderTarget* alone = engine::RenderTarget::create(kWidth, kHeight);
        alone->begin();
        alone->visitNodeInOwnPlace(room->background);
        alone->visitNodeInOwnPlace(sprite(k));
        for (int h = 1; h <= GamePlayScenePressing::kGarments; ++h) alone->visitNodeInOwnPlace(room->hangers[h]);
        alone->end();
        const engine::Rect box = sprite(k)->boundingBox();
        int same = 0, inside = 0;
        for (float y = box.minY() + 2; y < box.maxY() - 2; y += 2) {
            for (float x = box.minX() + 2; x < box.maxX() - 2; x += 2) {
                ++inside;
                same += near(pixelAt(*photo, x, y), pixelAt(alone->frame(), x, y));
            }
        }
        EXPECT_GT(same, inside * 85 / 100) << "garment " << k;
    }
}

} // namespace
