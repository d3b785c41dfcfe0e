// The hand wash, step by step through a garment's cycle: the tap and the water, the table,
// the powder, the sponge, the hands, the rub and the rinse buckets, and the end of the
// activity. Every case drives the scene through touches and time only, as a child would.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneHandWash.h"

#include "director/Director.h"
#include "scene/ImageButton.h"
#include "scene/ParticleEmitter.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;
using engine::Vec2;

constexpr const char* kScene = "GamePlaySceneHandWash";
constexpr const char* kTableClick = "Sounds/select-2.mp3";
constexpr const char* kPutOnTable = "Sounds/hand-wash/speaking/put-on-table.mp3";
constexpr const char* kOpenTapPrompt = "Sounds/hand-wash/speaking/open-tab-please.mp3";
constexpr const char* kDropPowder = "Sounds/hand-wash/speaking/drop-powder.mp3";
constexpr const char* kScrubSound = "Sounds/hand-wash/rubbing-sound.mp3";
constexpr const char* kRubPrompt = "Sounds/hand-wash/speaking/rub-with-hands.mp3";
constexpr const char* kRubLoop = "Sounds/hand-wash/hand-rub.mp3";
constexpr const char* kBucketPrompt = "Sounds/hand-wash/speaking/drop-in-water-bucket.mp3";

std::string garment(int k) { return "garments[" + std::to_string(k) + "]"; }

// Where each garment lands on the table, in the hands and in its bucket (design points), as
// the game states them; written out apart from the game's own tables.
struct Spots {
    Vec2 table;
    Vec2 bucket;
};
// clang-format off
const Spots kSpots[11] = {
    {},
    {{787.5f, 70.f}, {450.f, 197.5f}}, {{787.5f, 70.f}, {465.f, 197.5f}}, {{787.5f, 114.f}, {463.f, 197.f}},
    {{787.5f, 70.f}, {480.f, 197.f}},  {{787.f, 70.f}, {480.f, 197.f}},   {{772.5f, 80.f}, {470.f, 35.5f}},
    {{778.f, 70.f}, {478.f, 34.f}},    {{778.f, 70.f}, {480.f, 32.f}},    {{778.f, 70.f}, {460.f, 31.f}},
    {{778.f, 70.f}, {484.f, 30.f}},
};
// clang-format on

class HandWash : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        pbtest::showLayer(game, GamePlaySceneHandWash::scene(), kScene, wash);
    }

    Vec2 centre(const std::string& name) const { return game.state(name).box.center(); }
    static bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

    std::size_t effectsOf(const std::string& path) const { return pbtest::effectCount(game, path); }

    // A touch of our own, for holds and releases the harness's tap and drag do not make.
    int down(Vec2 p)
    {
        const int id = nextTouch++;
        game.platform().touchDown(id, p);
        game.runFrames(1);
        return id;
    }
    void move(int id, Vec2 p)
    {
        game.platform().touchMove(id, p);
        game.runFrames(1);
    }
    void up(int id, Vec2 p)
    {
        game.platform().touchUp(id, p);
        game.runFrames(1);
    }
    void cancel(int id, Vec2 p)
    {
        game.platform().touchCancel(id, p);
        game.runFrames(1);
    }

    // --- the cycle, one step at a time ---
    void openTap()
    {
        game.tapNode("tap");
        game.advance(3.3);
    }
    void sendToTable(int k)
    {
        game.tapNode(garment(k));
        game.advance(2.1);
    }
    void pour(int k)
    {
        game.tapNode(k <= 5 ? "whiteBottle" : "colourBottle");
        game.advance(7.1);
    }
    // Picks the sponge, then rubs it over the lather with the given number of moves.
    void scrub(int moves = 60)
    {
        const int id = down(centre("sponge"));
        for (int i = 0; i < moves; ++i) move(id, Vec2(700.f + static_cast<float>(i % 20) * 5.f, 80.f));
        up(id, Vec2(700.f, 80.f));
    }
    void toHands(int k) { game.dragNode(garment(k), 736.f, 300.f, 30); }
    void rub()
    {
        game.tapNode("handsFront");
        game.advance(7.6);
    }
    void toBucket(int k) { game.dragNode(garment(k), 450.f, k <= 5 ? 200.f : 40.f, 30); }
    void washWhole(int k)
    {
        sendToTable(k);
        pour(k);
        scrub();
        toHands(k);
        rub();
        toBucket(k);
    }
    // The tap opened and garments 1 to k - 1 rinsed.
    void washBefore(int k)
    {
        openTap();
        for (int j = 1; j < k; ++j) washWhole(j);
    }

    pbtest::GameHarness game;
    GamePlaySceneHandWash* wash = nullptr;
    int nextTouch = 500;
};

// ---- set-up ----

TEST_F(HandWash, AtFirstOnlyTheTapPulses)
{
    EXPECT_GT(game.state("tap").runningActions, 0u);
    std::vector<std::string> still = {"whiteBottle", "colourBottle", "sponge", "handsFront", "nextButton"};
    for (int k = 1; k <= 10; ++k) still.push_back(garment(k));
    for (const std::string& name : still) EXPECT_EQ(game.state(name).runningActions, 0u) << name;
    EXPECT_FALSE(game.state("waterStream").visible);
    EXPECT_FALSE(game.state("basinWater").visible);
    EXPECT_EQ(game.state("lather1").opacity, 0);
}

// ---- the tap and the water ----

TEST_F(HandWash, GarmentsWaitForTheTapAndForTheWaterToStop)
{
    const Vec2 start = centre(garment(1));
    game.tapNode(garment(1));
    game.advance(2.5);
    EXPECT_TRUE(near(centre(garment(1)), start)) << "before the tap";
    EXPECT_EQ(effectsOf(kTableClick), 0u);

    game.tapNode("tap");
    EXPECT_GT(game.state(garment(1)).runningActions, 0u) << "the first garment pulses";
    game.advance(3.0);
    game.tapNode(garment(1)); // 3.0 s after the tap: the water still runs
    EXPECT_EQ(effectsOf(kTableClick), 0u);
    EXPECT_FALSE(wash->onTable[1]);
    game.advance(0.3);
    game.tapNode(garment(1));
    EXPECT_EQ(effectsOf(kTableClick), 1u);
}

TEST_F(HandWash, TheWaterRunsItsFramesFillsTheBasinAndStops)
{
    game.tapNode("tap"); // the touch began two frames ago
    std::vector<std::string> frames;
    bool basinAtHalfASecond = true, basinAtThreeQuarters = false, streamAtThree = false;
    for (int frame = 2; frame < 204; ++frame) {
        const double t = frame / 60.0;
        const std::string path = game.state("waterStream").texturePath;
        if (frames.empty() || frames.back() != path) frames.push_back(path);
        if (t < 0.5) basinAtHalfASecond = basinAtHalfASecond && !game.state("basinWater").visible;
        if (std::fabs(t - 0.75) < 0.01) basinAtThreeQuarters = game.state("basinWater").visible;
        if (std::fabs(t - 3.0) < 0.01) streamAtThree = game.state("waterStream").visible;
        game.runFrames(1);
    }
    const std::string f = "Handwashing/waterfalling/f_";
    EXPECT_EQ(frames, (std::vector<std::string>{f + "2.png", f + "3.png", f + "4.png", f + "5.png", f + "6.png"}));
    EXPECT_TRUE(basinAtHalfASecond);
    EXPECT_TRUE(basinAtThreeQuarters);
    EXPECT_TRUE(streamAtThree);
    EXPECT_FALSE(game.state("waterStream").visible) << "hidden 3.2 s after the tap";
    EXPECT_TRUE(game.state("basinWater").visible);

    // A second tap on the tap does nothing: no prompt, the basin stays, the stream stays off.
    game.tapNode("tap");
    game.advance(1);
    EXPECT_EQ(effectsOf(kOpenTapPrompt), 1u);
    EXPECT_TRUE(game.state("basinWater").visible);
    EXPECT_FALSE(game.state("waterStream").visible);
}

// ---- the table ----

TEST_F(HandWash, TheFirstGarmentsClickIsSilencedWithEverythingElse)
{
    game.tapNode("tap");
    game.advance(3.3);
    game.audio().clearCalls();
    game.tapNode(garment(1));
    const std::vector<std::string> ops = game.audio().ops();
    const std::vector<RecordingAudioEngine::Call>& calls = game.audio().calls();
    ASSERT_EQ(ops, (std::vector<std::string>{"effect", "stop-effects", "effect"}));
    EXPECT_EQ(calls[0].path, kTableClick);
    EXPECT_EQ(calls[2].path, kPutOnTable);
}

// Every garment lands on the table at its own spot and is rinsed into its own bucket slot,
// whites first, then colours; garment 3 lies higher on the table than the others.
TEST_F(HandWash, EachGarmentLandsAtItsTableSpotAndItsBucketSlot)
{
    openTap();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("garment " + std::to_string(k));
        sendToTable(k);
        ASSERT_TRUE(wash->onTable[k]);
        EXPECT_TRUE(near(centre(garment(k)), kSpots[k].table)) << centre(garment(k)).x << ", " << centre(garment(k)).y;
        pour(k);
        scrub();
        toHands(k);
        ASSERT_TRUE(wash->inHands[k]);
        rub();
        toBucket(k);
        ASSERT_TRUE(wash->inBucket[k]);
        EXPECT_TRUE(near(centre(garment(k)), kSpots[k].bucket)) << centre(garment(k)).x << ", " << centre(garment(k)).y;
    }
}

TEST_F(HandWash, ColoursWaitForTheWhitesAndEachGarmentForTheOneBefore)
{
    washBefore(2);
    const Vec2 third = centre(garment(3));
    game.tapNode(garment(3)); // garment 2 is still in the basket
    game.advance(2.1);
    EXPECT_TRUE(near(centre(garment(3)), third));
    const Vec2 sixth = centre(garment(6));
    game.tapNode(garment(6));
    game.advance(2.1);
    EXPECT_TRUE(near(centre(garment(6)), sixth));
    EXPECT_FALSE(wash->onTable[3] || wash->onTable[6]);
    sendToTable(2);
    EXPECT_TRUE(wash->onTable[2]);
    EXPECT_FALSE(wash->inBucket[1]) << "the next garment takes the previous one's bucket flag";
}

// ---- the powder ----

TEST_F(HandWash, TheBottlePoursOnlyOnceForTheGarmentOnTheTable)
{
    openTap();
    game.tapNode("whiteBottle"); // no garment on the table yet
    game.advance(1);
    EXPECT_EQ(effectsOf(kDropPowder), 0u);

    game.tapNode(garment(1));
    game.advance(1.0); // still on its way
    game.tapNode("whiteBottle");
    EXPECT_EQ(effectsOf(kDropPowder), 0u);
    game.advance(1.1);
    EXPECT_GT(game.state("whiteBottle").runningActions, 0u) << "the bottle pulses once the garment is there";

    game.tapNode("whiteBottle");
    EXPECT_EQ(effectsOf(kDropPowder), 1u);
    EXPECT_FLOAT_EQ(game.state("whiteBottle").rotation, 180.f);
    game.advance(2.6);
    EXPECT_TRUE(near(centre("whiteBottle"), Vec2(798.f, 257.f))) << "pouring above the table";
    game.tapNode("whiteBottle");
    game.advance(5);
    EXPECT_EQ(effectsOf(kDropPowder), 1u);
    EXPECT_TRUE(near(centre("whiteBottle"), Vec2(333.f, 437.5f))) << "back on the shelf";
    EXPECT_FLOAT_EQ(game.state("whiteBottle").rotation, -360.f);
}

TEST_F(HandWash, ThePowderShowsFiveFramesHalfASecondEach)
{
    openTap();
    sendToTable(1);
    game.tapNode("whiteBottle"); // the touch began two frames ago
    std::vector<std::pair<std::string, double>> shown;
    double hiddenAt = 0;
    for (int frame = 2; frame < 360; ++frame) {
        const engine::NodeState powder = game.state("powderFlow");
        const double t = frame / 60.0;
        if (powder.visible && (shown.empty() || shown.back().first != powder.texturePath))
            shown.push_back({powder.texturePath, t});
        if (!powder.visible && !shown.empty() && hiddenAt == 0) hiddenAt = t;
        game.runFrames(1);
    }
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i].first, "MachineWash/surf/" + std::to_string(i + 1) + ".png");
        EXPECT_NEAR(shown[i].second, 2.5 + 0.5 * i, 0.05);
    }
    EXPECT_NEAR(hiddenAt, 5.0, 0.05);
}

// The burst fires when a bottle is back, when garment 5 and garment 10 reach the table and when
// they land in their buckets; it stays still otherwise.
TEST_F(HandWash, TheBurstMarksTheMilestones)
{
    auto* burst = game.nodeAs<engine::ParticleEmitter>("celebrationBurst");
    ASSERT_NE(burst, nullptr);
    auto firing = [&] { return burst->particleCount() > 0; };
    EXPECT_FALSE(firing());
    openTap();
    sendToTable(1);
    EXPECT_FALSE(firing()) << "garment 1 on the table is no milestone";
    pour(1);
    EXPECT_TRUE(firing()) << "the bottle is back";

    washWhole(1);
    washWhole(2);
    washWhole(3);
    washWhole(4);
    sendToTable(5);
    EXPECT_TRUE(firing()) << "the last white on the table";
    pour(5);
    scrub();
    toHands(5);
    rub();
    game.advance(2); // the burst's particles have died out
    ASSERT_FALSE(firing());
    toBucket(5);
    EXPECT_TRUE(firing()) << "the last white in its bucket";
}

// ---- the sponge ----

TEST_F(HandWash, TheSpongeWaitsForTheBottlesReturn)
{
    openTap();
    sendToTable(1);
    game.tapNode("whiteBottle");
    game.advance(6.8);
    const int early = down(centre("sponge"));
    up(early, centre("sponge"));
    EXPECT_FALSE(wash->spongeHeld);
    EXPECT_TRUE(near(centre("sponge"), Vec2(187.5f, 400.f)));

    game.advance(0.3);
    EXPECT_GT(game.state("sponge").runningActions, 0u) << "it pulses once the bottle is back";
    const int id = down(centre("sponge"));
    EXPECT_TRUE(wash->spongeHeld);
    EXPECT_TRUE(near(centre("sponge"), Vec2(672.f, 71.f))) << "next to the table";
    EXPECT_EQ(game.state("sponge").runningActions, 0u);
    move(id, Vec2(740.f, 90.f));
    EXPECT_FLOAT_EQ(wash->scrubProgress, 5.f) << "its moves are the scene's: the touch was taken";
    up(id, Vec2(740.f, 90.f));
}

TEST_F(HandWash, OnlyMovesOverTheLatherScrub)
{
    openTap();
    sendToTable(1);
    pour(1);
    const int id = down(centre("sponge"));
    for (int i = 0; i < 10; ++i) move(id, Vec2(400.f + 10.f * static_cast<float>(i), 400.f));
    EXPECT_FLOAT_EQ(wash->scrubProgress, 0.f);
    EXPECT_TRUE(near(centre("sponge"), Vec2(490.f, 400.f))) << "the sponge still follows the finger";
    EXPECT_EQ(effectsOf(kScrubSound), 0u);
    move(id, Vec2(760.f, 90.f));
    EXPECT_FLOAT_EQ(wash->scrubProgress, 5.f);
    EXPECT_EQ(game.state("lather1").opacity, 5);
    EXPECT_EQ(game.state("lather2").opacity, 5);
    EXPECT_EQ(effectsOf(kScrubSound), 1u);
    up(id, Vec2(760.f, 90.f));
}

TEST_F(HandWash, FiftyMovesOverTheLatherFinishTheScrub)
{
    openTap();
    sendToTable(1);
    pour(1);
    const int id = down(centre("sponge"));
    for (int i = 0; i < 49; ++i) move(id, Vec2(720.f + static_cast<float>(i % 10), 90.f));
    EXPECT_FLOAT_EQ(wash->scrubProgress, 245.f);
    EXPECT_FALSE(wash->readyForHands);
    EXPECT_FALSE(game.state("rubHintHand").visible);
    game.audio().clearCalls();

    move(id, Vec2(725.f, 90.f));
    EXPECT_TRUE(wash->readyForHands);
    EXPECT_FALSE(wash->spongeHeld || wash->spongeReady || wash->scrubSoundOn);
    EXPECT_FLOAT_EQ(wash->scrubProgress, 255.f);
    EXPECT_EQ(game.state("lather1").opacity, 255);
    EXPECT_EQ(game.state("lather2").opacity, 255);
    EXPECT_TRUE(near(centre("sponge"), Vec2(187.5f, 400.f))) << "back in its place";
    EXPECT_TRUE(game.state("rubHintHand").visible);
    EXPECT_EQ(game.audio().ops(), (std::vector<std::string>{"effect", "stop-effects"}));

    // Finished: further moves and a new touch on the sponge do nothing until the next pour.
    move(id, Vec2(760.f, 90.f));
    up(id, Vec2(760.f, 90.f));
    EXPECT_TRUE(near(centre("sponge"), Vec2(187.5f, 400.f)));
    const int again = down(centre("sponge"));
    EXPECT_FALSE(wash->spongeHeld);
    up(again, centre("sponge"));
    EXPECT_EQ(game.state("lather1").opacity, 255) << "the lather stays until the garment is carried off";
}

// ---- the hands ----

TEST_F(HandWash, AGarmentDropsInTheHandsAtFirstContact)
{
    openTap();
    sendToTable(1);
    pour(1);
    scrub();
    const int id = down(centre(garment(1)));
    EXPECT_TRUE(wash->carriedToHands[1]);
    EXPECT_FALSE(game.state("rubHintHand").visible);
    move(id, Vec2(790.f, 80.f));
    EXPECT_EQ(game.state("lather1").opacity, 0) << "the first move of the carry clears the lather";
    EXPECT_FLOAT_EQ(wash->scrubProgress, 0.f);
    // On up the middle of the hands and beyond them: it stays where it first met them.
    for (int y = 100; y <= 500; y += 20) move(id, Vec2(790.f, static_cast<float>(y)));
    up(id, Vec2(790.f, 500.f));
    EXPECT_TRUE(near(centre(garment(1)), Vec2(736.5f, 283.f)));
    EXPECT_TRUE(wash->inHands[1] && wash->rubAvailable[1]);
    EXPECT_FALSE(wash->carriedToHands[1] || wash->readyForHands);
    EXPECT_GT(game.state("handsFront").runningActions, 0u) << "the hands pulse";
}

TEST_F(HandWash, TheHandsRubOnlyOncePerGarment)
{
    openTap();
    sendToTable(1);
    game.tapNode("handsFront"); // nothing in the hands yet
    EXPECT_EQ(effectsOf(kRubPrompt), 0u);
    pour(1);
    scrub();
    toHands(1);

    game.audio().clearCalls();
    game.tapNode("handsFront");
    EXPECT_EQ(effectsOf(kRubPrompt), 1u);
    EXPECT_EQ(game.sounds(RecordingAudioEngine::kLoop), (std::vector<std::string>{kRubLoop}));
    EXPECT_TRUE(game.audio().isAnyEffectLooping());
    game.advance(3);
    game.tapNode("handsFront"); // during the rub
    game.advance(5);
    game.tapNode("handsFront"); // after it
    EXPECT_EQ(effectsOf(kRubPrompt), 1u);
    EXPECT_EQ(game.sounds(RecordingAudioEngine::kLoop).size(), 1u);
    EXPECT_TRUE(near(centre("handsFront"), Vec2(673.5f, 304.f))) << "the rub brings the hands back";
    EXPECT_TRUE(near(centre(garment(1)), Vec2(736.5f, 283.f)));
}

// At 7 s the rubbed garment changes, the loop stops and the hint shows over its bucket;
// before that it cannot be carried off.
TEST_F(HandWash, TheBucketCarryWaitsForTheChange)
{
    washBefore(6);
    sendToTable(6);
    pour(6);
    scrub();
    toHands(6);
    game.tapNode("handsFront");
    game.advance(6.8);
    EXPECT_FALSE(wash->rinseReady[6]);
    EXPECT_TRUE(game.audio().isAnyEffectLooping());
    EXPECT_FALSE(game.state("bucketHintHand").visible);
    EXPECT_EQ(game.state(garment(6)).texturePath, "MachineWash/c-66.png");
    const int early = down(centre(garment(6)));
    EXPECT_FALSE(wash->carriedToBucket[6]);
    up(early, centre(garment(6)));

    game.advance(0.3);
    EXPECT_TRUE(wash->rinseReady[6]);
    EXPECT_FALSE(game.audio().isAnyEffectLooping());
    EXPECT_TRUE(game.state("bucketHintHand").visible);
    EXPECT_TRUE(near(centre("bucketHintHand"), Vec2(450.f, 90.f))) << "over the colours' bucket";
    EXPECT_EQ(game.state(garment(6)).texturePath, "Handwashing/c-1.png");

    game.advance(0.3); // the rub's last motion is over
    game.audio().clearCalls();
    toBucket(6);
    EXPECT_EQ(effectsOf(kBucketPrompt), 1u);
    EXPECT_FALSE(game.state("bucketHintHand").visible);
    EXPECT_TRUE(wash->inBucket[6]);
    EXPECT_FALSE(wash->inHands[6] || wash->rinseReady[6] || wash->carriedToBucket[6]);
    EXPECT_GT(game.state(garment(7)).runningActions, 0u) << "the next garment pulses";
}

// ---- releasing and cancelling a carry ----

struct ReleaseCase {
    int garment;
    bool keepsFollowing; // after the touch ends half-way
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << "garment " << c.garment; }

class HandWashRelease : public HandWash, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(HandWashRelease, OnlyGarmentsThreeToFiveLetGoWhenTheTouchEnds)
{
    const int k = GetParam().garment;
    washBefore(k);
    sendToTable(k);
    pour(k);
    scrub();
    const int id = down(centre(garment(k)));
    move(id, Vec2(700.f, 140.f));
    up(id, Vec2(700.f, 140.f));
    EXPECT_EQ(wash->carriedToHands[k], GetParam().keepsFollowing);
    EXPECT_TRUE(near(centre(garment(k)), Vec2(700.f, 140.f))) << "left where the finger was";

    // Touching the table elsewhere takes no touch, so it does not move the garment.
    const int elsewhere = down(Vec2(880.f, 60.f));
    move(elsewhere, Vec2(860.f, 60.f));
    up(elsewhere, Vec2(860.f, 60.f));
    EXPECT_TRUE(near(centre(garment(k)), Vec2(700.f, 140.f)));

    // Touching it again carries it on to the hands.
    game.dragNode(garment(k), 736.f, 300.f, 20);
    EXPECT_TRUE(wash->inHands[k]);
}

INSTANTIATE_TEST_SUITE_P(Garments, HandWashRelease,
                         ::testing::Values(ReleaseCase{1, true}, ReleaseCase{2, true}, ReleaseCase{3, false},
                                           ReleaseCase{5, false}, ReleaseCase{6, true}),
                         [](const auto& info) { return "garment" + std::to_string(info.param.garment); });

TEST_F(HandWash, ACancelledTouchChangesNothing)
{
    washBefore(3);
    sendToTable(3);
    pour(3);
    scrub();
    const int id = down(centre(garment(3)));
    move(id, Vec2(700.f, 140.f));
    cancel(id, Vec2(700.f, 140.f));
    EXPECT_TRUE(wash->carriedToHands[3]) << "a cancel is not an end";
    EXPECT_TRUE(near(centre(garment(3)), Vec2(700.f, 140.f)));

    // The next taken touch (the sponge is not ready, so the garment's own) carries it on.
    const int next = down(Vec2(700.f, 140.f));
    move(next, Vec2(720.f, 300.f));
    up(next, Vec2(720.f, 300.f));
    EXPECT_TRUE(wash->inHands[3]);
}

// ---- a garment let go short of its place ----

struct LetGoCase {
    const char* what;
    int garment;
    bool toBucket;  // carried from the hands towards its bucket, else from the table to the hands
    bool cancelled; // the touch is cancelled rather than ended
};

void PrintTo(const LetGoCase& c, std::ostream* os) { *os << c.what; }

const LetGoCase kLetGoCases[] = {
    {"garment 1 short of the hands", 1, false, false},
    {"garment 3 short of the hands", 3, false, false}, // its carry ends with the touch
    {"garment 3 short of the hands, the touch cancelled", 3, false, true},
    {"garment 2 short of its bucket", 2, true, false},
    {"garment 6 short of its bucket", 6, true, false},
};

class HandWashLetGo : public HandWash, public ::testing::WithParamInterface<LetGoCase> {
protected:
    static constexpr float kLetGoX = 620.f, kLetGoY = 560.f; // clear of every target
    // Garment k's cycle up to its carry, which is let go short of its place.
    void letGo()
    {
        const LetGoCase& c = GetParam();
        washBefore(c.garment);
        sendToTable(c.garment);
        pour(c.garment);
        scrub();
        if (c.toBucket) {
            toHands(c.garment);
            rub();
        }
        const int id = down(centre(garment(c.garment)));
        ASSERT_TRUE(c.toBucket ? wash->carriedToBucket[c.garment] : wash->carriedToHands[c.garment]);
        for (int i = 1; i <= 10; ++i) move(id, Vec2(kLetGoX, kLetGoY - static_cast<float>(10 - i) * 10.f));
        if (c.cancelled) {
            cancel(id, Vec2(kLetGoX, kLetGoY));
        } else {
            up(id, Vec2(kLetGoX, kLetGoY));
        }
        ASSERT_FALSE(wash->inHands[c.garment] && !c.toBucket);
        ASSERT_FALSE(wash->inBucket[c.garment]);
        rest = Vec2(game.state(garment(c.garment)).scaleX, game.state(garment(c.garment)).scaleY);
    }
    const char* hand() const { return GetParam().toBucket ? "bucketHintHand" : "rubHintHand"; }

    Vec2 rest; // the scale it was let go at
};

// It stays where it was let go and pulses there like the scene's other hints, the hand over
// its place shows, and the garment after it waits.
TEST_P(HandWashLetGo, TheGarmentPulsesWhereItLiesAndTheNextWaits)
{
    const int k = GetParam().garment;
    letGo();
    EXPECT_TRUE(near(centre(garment(k)), Vec2(kLetGoX, kLetGoY))) << "where it was let go";
    EXPECT_EQ(game.state(garment(k)).runningActions, 1u) << "one pulse";
    EXPECT_TRUE(game.state(hand()).visible);
    if (GetParam().toBucket) {
        EXPECT_TRUE(near(centre(hand()), Vec2(450.f, k <= 5 ? 249.5f : 90.f))) << "over its bucket";
    }
    float largest = 0.f;
    for (int frame = 0; frame < 40; ++frame) {
        game.runFrames(1);
        largest = std::max(largest, game.state(garment(k)).scaleX);
        ASSERT_TRUE(near(centre(garment(k)), Vec2(kLetGoX, kLetGoY)));
    }
    EXPECT_NEAR(largest, rest.x * 1.04f, 1e-4f) << "grows by 4 % and back";

    EXPECT_EQ(game.state(garment(k + 1)).runningActions, 0u) << "the next garment waits";
    game.tapNode(garment(k + 1));
    EXPECT_FALSE(wash->onTable[k + 1]);
}

// Touched again it stops pulsing at exactly the scale it was let go at, the pick takes the
// hand down as always, and at its place it is shown at that scale with no pulse left.
TEST_P(HandWashLetGo, TakenAgainItIsBackAtItsScaleAndLandsAtIt)
{
    const int k = GetParam().garment;
    letGo();
    game.advance(0.45); // the pulse is growing
    ASSERT_NE(game.state(garment(k)).scaleX, rest.x) << "caught mid-pulse";

    const int id = down(centre(garment(k)));
    EXPECT_EQ(game.state(garment(k)).runningActions, 0u) << "the pulse stops";
    EXPECT_EQ(game.state(garment(k)).scaleX, rest.x);
    EXPECT_EQ(game.state(garment(k)).scaleY, rest.y);
    EXPECT_FALSE(game.state(hand()).visible);
    const Vec2 to = GetParam().toBucket ? Vec2(450.f, k <= 5 ? 200.f : 40.f) : Vec2(736.f, 300.f);
    for (int i = 1; i <= 20; ++i) {
        move(id, Vec2(kLetGoX, kLetGoY) + (to - Vec2(kLetGoX, kLetGoY)) * (static_cast<float>(i) / 20.f));
    }
    up(id, to);
    game.advance(1.0);
    EXPECT_TRUE(GetParam().toBucket ? wash->inBucket[k] : wash->inHands[k]) << "landed";
    EXPECT_EQ(game.state(garment(k)).scaleX, rest.x);
    EXPECT_EQ(game.state(garment(k)).scaleY, rest.y);
    EXPECT_EQ(game.state(garment(k)).runningActions, 0u);
}

INSTANTIATE_TEST_SUITE_P(Carries, HandWashLetGo, ::testing::ValuesIn(kLetGoCases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
});

// While a later garment waits scrubbed on the table, garment 1 in its bucket answers first.
TEST_F(HandWash, GarmentOneInItsBucketIsPickedBeforeTheGarmentOnTheTable)
{
    washBefore(2);
    sendToTable(2);
    pour(2);
    scrub();
    const int id = down(centre(garment(1)));
    EXPECT_TRUE(wash->carriedToHands[1]);
    EXPECT_FALSE(wash->carriedToHands[2]);
    up(id, centre(garment(1)));
}

// ---- the end ----

TEST_F(HandWash, TheTenthGarmentInItsBucketMakesTheNextButtonPulse)
{
    washBefore(10);
    sendToTable(10);
    pour(10);
    scrub();
    toHands(10);
    rub();
    EXPECT_EQ(game.state("nextButton").runningActions, 0u);
    toBucket(10);
    EXPECT_TRUE(wash->inBucket[10]);
    EXPECT_GT(game.state("nextButton").runningActions, 0u);
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(wash->rubDone[k]) << k;

    // Stopped pulses leave nothing bigger than it started.
    for (const char* name : {"tap", "whiteBottle", "colourBottle", "sponge", "handsFront"}) {
        EXPECT_NEAR(game.state(name).scaleX, 1.f, 1e-4) << name;
        EXPECT_NEAR(game.state(name).scaleY, 1.f, 1e-4) << name;
    }

    game.tapNode("nextButton");
    game.finishEntrance();
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneDrying");
}

TEST_F(HandWash, TheNextButtonLeadsOnBeforeTheWashIsDone)
{
    game.tapNode("nextButton");
    game.finishEntrance();
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneDrying");
}

// On a window of another shape the scene follows the per-axis factors: positions, moves and
// the burst's particle count.
TEST(HandWashOnAnotherWindow, PositionsAndMovesFollowTheWindow)
{
    pbtest::GameHarness::Options options;
    options.width = 1280;
    options.height = 800;
    pbtest::GameHarness game(options);
    game.start();
    ASSERT_TRUE(game.showScene(GamePlaySceneHandWash::scene()));
    EXPECT_EQ(game.nodeAs<engine::ParticleEmitter>("celebrationBurst")->totalParticles(), 666u);
    const Vec2 basket = game.state(garment(1)).box.center();
    EXPECT_NEAR(basket.x, 220.f * 1280.f / 960.f, 0.01f);
    EXPECT_NEAR(basket.y, 218.5f * 800.f / 640.f, 0.01f);
    game.tapNode("tap");
    game.advance(3.3);
    game.tapNode(garment(1));
    game.advance(2.1);
    const Vec2 table = game.state(garment(1)).box.center();
    EXPECT_NEAR(table.x, 787.5f * 1280.f / 960.f, 0.01f);
    EXPECT_NEAR(table.y, 70.f * 800.f / 640.f, 0.01f);
}

} // namespace
