/*
 * Carries ten numbered garments, one after another, through table, powder, sponge, hands, rub and
 * bucket. A new touch is tested against those stages in a fixed order, and flags, most of them one
 * per garment, decide which stage may answer. Taps start the timed stages, whose action sequences
 * end in callbacks that set the flags for the next stage. The sponge and the carried garments
 * instead follow the finger through the move handler, which detects arrival by overlapping boxes.
 * Reaching the bucket is what allows the following garment to go to the table. Spots, pictures and
 * per-garment exceptions come from tables indexed by the garment's number.
 */
#include "GamePlaySceneHandWash.h"

#include "HandWashTables.h"
#include "Music.h"
#include "PowderFlowAnimation.h"
#include "Utils.h"

#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/ParticleEmitter.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <string>

using namespace handwash;

namespace {

using Scene = GamePlaySceneHandWash;
using Field = engine::Sprite* GamePlaySceneHandWash::*;
using Member = void (GamePlaySceneHandWash::*)();

// The arrival on the table and the end of the rub, per garment.
const Member kArrival[kGarments + 1] = {nullptr,         &Scene::istrue,  &Scene::istrue1, &Scene::istrue2,
                                        &Scene::istrue3, &Scene::istruee, &Scene::istrue4, &Scene::istrue5,
                                        &Scene::istrue6, &Scene::istrue7, &Scene::istruee1};
// The callbacks take no argument, so the garment's number has to be built into a method of its
// own. Both tables are indexed by that number, with slot 0 null because numbering starts at 1; for
// example kArrival[5] is istruee, which calls arriveOnTable(5).
const Member kChange[kGarments + 1] = {nullptr,         &Scene::change,  &Scene::change1, &Scene::change2,
                                       &Scene::change3, &Scene::change4, &Scene::change5, &Scene::change6,
                                       &Scene::change7, &Scene::change8, &Scene::change9};

// How an element starts.
enum Initial : unsigned {
    // Zero, meaning none of the bits below; those can be combined, as the water stream does with
    // kHidden and kTopRightAnchor.
    kShown = 0,
    kHidden = 1u << 0,
    kTransparent = 1u << 1, // opacity 0
    kPulsing = 1u << 2,
    kTopRightAnchor = 1u << 3,
};

// One element of the set-up, in the order they are made. A garment row has no field; its
// picture, spot and z come from the garment table.
struct ElementSpec {
    const char* name;
    // Must be set in a row whose garment is 0, since the set-up stores the new sprite through it.
    Field field;
    // 0 marks a plain element; 1 to 10 index both kGarment and the garments array.
    int garment;
    const char* picture;
    engine::Vec2 position;
    int z;
    unsigned initial;
    // The water stream starts at 1 because animateFall uses the tag as its frame counter.
    int tag; // engine::Node::kInvalidTag for none
};

constexpr int kNoTag = engine::Node::kInvalidTag;

ElementSpec garmentRow(int k) { return {nullptr, nullptr, k, nullptr, {}, 0, kShown, kNoTag}; }

// clang-format off
const ElementSpec kElements[] = {
    {"background", &Scene::background, 0, "Handwashing/hg.png", {480.f, 320.f}, 0, kShown, kNoTag},
    garmentRow(1), garmentRow(2), garmentRow(3), garmentRow(4), garmentRow(5),
    garmentRow(6), garmentRow(7), garmentRow(8), garmentRow(9), garmentRow(10),
    {"handsBack", &Scene::handsBack, 0, "Handwashing/h-1.png", {679.5f, 296.5f}, 2, kShown, kNoTag},
    {"handsFront", &Scene::handsFront, 0, "Handwashing/h-2.png", {673.5f, 304.f}, 10, kShown, kNoTag},
    {"powderFlow", &Scene::powderFlow, 0, "MachineWash/surf/1.png", {810.f, 135.f}, 3, kHidden, kNoTag},
    {"whiteBasketFront", &Scene::whiteBasketFront, 0, "MachineWash/white-out.png", {145.5f, 179.5f}, 5, kShown, kNoTag},
    {"whiteBasketBack", &Scene::whiteBasketBack, 0, "MachineWash/white-in.png", {145.5f, 177.5f}, 2, kShown, kNoTag},
    {"whiteBucketFront", &Scene::whiteBucketFront, 0, "MachineWash/white-out.png", {450.f, 179.5f}, 5, kShown, kNoTag},
    {"whiteBucketBack", &Scene::whiteBucketBack, 0, "MachineWash/white-in.png", {450.f, 177.5f}, 2, kShown, kNoTag},
    {"colourBasketFront", &Scene::colourBasketFront, 0, "MachineWash/colour-b-2.png", {150.f, 47.5f}, 7, kShown, kNoTag},
    {"colourBasketBack", &Scene::colourBasketBack, 0, "MachineWash/colour-b-1.png", {147.f, 35.5f}, 6, kShown, kNoTag},
    {"colourBucketFront", &Scene::colourBucketFront, 0, "MachineWash/colour-b-2.png", {450.f, 35.5f}, 7, kShown, kNoTag},
    {"colourBucketBack", &Scene::colourBucketBack, 0, "MachineWash/colour-b-1.png", {447.f, 35.5f}, 6, kShown, kNoTag},
    {"tap", &Scene::tap, 0, "Handwashing/tapo.png", {919.5f, 361.f}, 2, kPulsing, kNoTag},
    {"waterStream", &Scene::waterStream, 0, "Handwashing/waterfalling/f_4.png", {898.5f, 337.f}, 1,
     kHidden | kTopRightAnchor, 1},
    {"whiteBottle", &Scene::whiteBottle, 0, "MachineWash/white-bottle.png", {333.f, 437.5f}, 11, kShown, kNoTag},
    {"colourBottle", &Scene::colourBottle, 0, "MachineWash/colour-bottle.png", {247.5f, 439.f}, 11, kShown, kNoTag},
    {"sponge", &Scene::sponge, 0, "Handwashing/sponge.png", {187.5f, 400.f}, 12, kShown, kNoTag},
    {"lather1", &Scene::lather1, 0, "Handwashing/b-1.png", {774.f, 91.f}, 11, kTransparent, kNoTag},
    {"lather2", &Scene::lather2, 0, "Handwashing/b-2.png", {790.f, 91.f}, 11, kTransparent, kNoTag},
    {"rubHintHand", &Scene::rubHintHand, 0, "hand.png", {673.f, 375.f}, 2, kHidden, kNoTag},
    {"bucketHintHand", &Scene::bucketHintHand, 0, "hand.png", {673.f, 375.f}, 8, kHidden, kNoTag},
    {"basinWater", &Scene::basinWater, 0, "Handwashing/water-1.png", {811.5f, 203.5f}, 9, kHidden, 0},
};
// clang-format on

constexpr const char* kTableClick = "Sounds/select-2.mp3";
constexpr const char* kPutOnTable = "Sounds/hand-wash/speaking/put-on-table.mp3";
constexpr const char* kOpenTapPrompt = "Sounds/hand-wash/speaking/open-tab-please.mp3";
constexpr const char* kTapSound = "Sounds/hand-wash/tab-open.mp3.mp3";
constexpr const char* kDropPowder = "Sounds/hand-wash/speaking/drop-powder.mp3";
constexpr const char* kSpongePrompt = "Sounds/hand-wash/speaking/spunch-it.mp3";
constexpr const char* kScrubSound = "Sounds/hand-wash/rubbing-sound.mp3";
constexpr const char* kRubPrompt = "Sounds/hand-wash/speaking/rub-with-hands.mp3";
constexpr const char* kRubLoop = "Sounds/hand-wash/hand-rub.mp3";
constexpr const char* kBucketPrompt = "Sounds/hand-wash/speaking/drop-in-water-bucket.mp3";

constexpr int kStreamLastFrameFrom = 4; // the stream stops after showing frame 4 + 2

// Fixed spots are written in design units and need this conversion. Touch locations are compared
// with bounding boxes as they come, so code that follows a finger calls setPosition directly.
void placeAt(engine::Node* node, engine::Vec2 designPoint) { node->setPosition(Utils::designToWindow(designPoint)); }

// One round of the rub's motion: wait, move by the offset, wait, move back.
engine::Sequence* rubRound(engine::Vec2 offset, std::vector<engine::FiniteTimeAction*> after = {})
{
    // One round lasts 0.5 + 0.5 + 1 + 0.5 = 2.5 seconds, so the three rounds of a rub take 7.5
    // seconds before anything in the extra steps is added.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::Delay::create(0.5f), engine::MoveBy::create(0.5f, Utils::designToWindow(offset)),
        engine::Delay::create(1.f), engine::MoveBy::create(0.5f, Utils::designToWindow(-offset))};
    // Extra steps go after the move back, inside the round, so a Repeat runs them once per round
    // and not once at the end.
    steps.insert(steps.end(), after.begin(), after.end());
    return engine::Sequence::create(steps);
}

} // namespace

engine::Scene* GamePlaySceneHandWash::scene() { return sceneWith(create()); }

GamePlaySceneHandWash* GamePlaySceneHandWash::create() { return setUp(new GamePlaySceneHandWash()); }

GamePlaySceneHandWash::GamePlaySceneHandWash() : ActivityScene(ActivityKind::HandWash) {}

void GamePlaySceneHandWash::clearFlags()
{
    scrubProgress = 0.f;
    powderFrame = 0;
    tapOpened = spongeReady = spongeHeld = readyForHands = false;
    whitePowderIn = colourPowderIn = whitesPlaced = false;
    whiteBottleReady = colourBottleReady = scrubSoundOn = false;
    for (PerGarment* flags :
         {&onTable, &carriedToHands, &inHands, &rinseReady, &carriedToBucket, &inBucket, &rubAvailable, &rubDone}) {
        flags->fill(false);
    }
}

void GamePlaySceneHandWash::setUpElements()
{
    for (const ElementSpec& e : kElements) {
        // A null g from here on means a plain element, and every choice below between table row
        // and element row hangs on it.
        const GarmentSpec* g = e.garment ? &kGarment[e.garment] : nullptr;
        engine::Sprite* sprite = engine::Sprite::create(g ? g->startPicture : e.picture);
        // Only the chosen branch is evaluated, so the null name of a garment row is not turned
        // into a string.
        sprite->setName(g ? "garments[" + std::to_string(e.garment) + "]" : e.name);
        if (e.initial & kTopRightAnchor) sprite->setAnchorPoint(engine::Vec2(1.f, 1.f));
        placeAt(sprite, g ? g->basketSpot : e.position);
        Utils::makeMultiResolution(sprite);
        addChild(sprite, g ? g->z : e.z);
        if (e.tag != kNoTag) sprite->setTag(e.tag);
        if (e.initial & kHidden) sprite->setVisible(false);
        if (e.initial & kTransparent) sprite->setOpacity(0);
        if (g) {
            garments[static_cast<std::size_t>(e.garment)] = sprite;
        } else {
            this->*e.field = sprite;
        }
        // Comes after makeMultiResolution because animateNode records the current scale as the
        // size to return to.
        if (e.initial & kPulsing) animateNode(sprite);
    }
    addCelebration();
}

void GamePlaySceneHandWash::addCelebration()
{
    auto W = [](float x) { return Utils::getWidth(x); };
    celebrationBurst = engine::ParticleEmitter::createExplosion();
    celebrationBurst->setName("celebrationBurst");
    celebrationBurst->setTotalParticles(static_cast<unsigned>(W(500)));
    placeAt(celebrationBurst, {480.f, 320.f});
    celebrationBurst->setDuration(W(0.2f));
    celebrationBurst->setLife(0.f);
    celebrationBurst->setLifeVariance(1.34f);
    celebrationBurst->setStartSize(W(50));
    celebrationBurst->setStartSizeVariance(W(35));
    celebrationBurst->setEndSize(W(20));
    celebrationBurst->setBlendMode(engine::BlendMode::Additive);
    celebrationBurst->setSpeed(W(290));
    celebrationBurst->setSpeedVariance(W(60));
    celebrationBurst->setGravity(engine::Vec2(0.f, -400.f));
    celebrationBurst->setRadialAcceleration(10.f);
    celebrationBurst->setRadialAccelerationVariance(0.f);
    // Keeps the burst quiet until a later reset() fires it, which happens when a bottle is back
    // and at the garments whose table entry asks for it.
    celebrationBurst->stop();
    addChild(celebrationBurst, kCelebrationZ);
}

void GamePlaySceneHandWash::animateNode(engine::Node* node)
{
    if (!node) return;
    // Each pulse grows by a factor of the node's scale; remember the size it rests at, so that
    // a pulse stopped half-way does not leave the node bigger every time.
    bool known = false;
    for (const PulseRest& rest : pulseRests_) known = known || rest.node == node;
    // Only the first call for a node records its scale. A second call during a pulse would
    // otherwise store an enlarged size, for example 1.02 in place of 1.
    if (!known) pulseRests_.push_back({node, node->scaleX(), node->scaleY()});
    node->runAction(growPulse());
}

engine::Action* GamePlaySceneHandWash::growPulse()
{
    // A cycle takes 0.9 seconds: a wait, a growth and its reverse, 0.3 seconds apiece. The factor
    // is relative, so a node resting at 0.5 swells to 0.52 and comes back. Each call builds a new
    // action, which lets several nodes pulse at once.
    engine::ScaleBy* grow = engine::ScaleBy::create(0.3f, 1.04f);
    return engine::RepeatForever::create(engine::Sequence::create(engine::Delay::create(0.3f), grow, grow->reverse()));
}

void GamePlaySceneHandWash::stopPulse(engine::Node* node)
{
    // This also ends moves and rotations, not just the pulse, so callers stop the pulse before
    // they start a new action on the same node.
    node->stopAllActions();
    for (auto it = pulseRests_.begin(); it != pulseRests_.end(); ++it) {
        if (it->node != node) continue;
        // A node without a record keeps the scale it has, since the loop then ends without
        // touching it.
        node->setScale(it->scaleX, it->scaleY);
        pulseRests_.erase(it);
        // The erase has invalidated the iterator, and animateNode keeps at most one record per
        // node, so the search must end here.
        return;
    }
}

void GamePlaySceneHandWash::unEnguage()
{
    // Until this runs, garment 1 cannot leave for the table; openTap schedules it 3.2 seconds
    // after the tap is touched.
    isEngaged = false;
    waterStream->setVisible(false);
}

bool GamePlaySceneHandWash::inside(const engine::Node* node, engine::Vec2 at)
{
    // The box reflects the node's current scale, so a pulsing node's touch area swells with it.
    // Visibility is not looked at; the callers' flags decide whether a hit counts.
    return node->boundingBox().containsPoint(at);
}

// ---- touch begin: every test in its fixed order ----

bool GamePlaySceneHandWash::touchBegan(engine::Touch* touch)
{
    const bool taken = testTouch(touch->location());
    // A taken touch is the one that carries a garment let go before (its pick, normally): the
    // garment's mark goes, after the pick has hidden the hint hand as it always does.
    if (taken) wrongPlace_.clearAll();
    return taken;
}

bool GamePlaySceneHandWash::testTouch(engine::Vec2 at)
{
    // Starting a rub does not take the touch, so the tests below still run for it. rubDone limits
    // each garment to one rub, although rubAvailable stays set afterwards.
    for (int k = 1; k <= kGarments; ++k) {
        if (inside(handsFront, at) && rubAvailable[k] && !rubDone[k]) startRub(k);
    }
    // When this opens the tap it also sets isEngaged, so the same touch cannot send garment 1 to
    // the table on the next line.
    if (!tapOpened && inside(tap, at) && !isEngaged) openTap();
    trySendToTable(1, at);

    for (int k = 1; k <= kLastWhite; ++k) {
        // Garment 1 was already tried above. For the others the send comes before their own picks,
        // and a pick of a lower number returns before a higher number is considered.
        if (k > 1) trySendToTable(k, at);
        if (tryPickForHands(k, at) || tryPickForBucket(k, at)) return true;
    }
    trySendToTable(kLastWhite + 1, at);
    // For the colours both kinds of pick run through the whole group in turn, hands first, so a
    // pick for the hands wins over a pick for the bucket.
    for (int k = kLastWhite + 1; k <= kGarments; ++k) {
        if (tryPickForHands(k, at)) return true;
    }
    for (int k = kLastWhite + 1; k <= kGarments; ++k) {
        if (tryPickForBucket(k, at)) return true;
    }
    // Reached only if no pick took the touch; the first colour garment was already tried before
    // the picks.
    for (int k = kLastWhite + 2; k <= kGarments; ++k) trySendToTable(k, at);

    tryPour(whiteBottle, whiteBottleReady, whitePowderIn, 1, at);
    tryPour(colourBottle, colourBottleReady, colourPowderIn, kLastWhite + 1, at);

    if (inside(sponge, at) && spongeReady) {
        stopPulse(sponge);
        placeAt(sponge, kSpongeAtTable);
        Music::playSound(kSpongePrompt);
        // Stays set when the finger lifts and is cleared only by scrub on reaching full lather, so
        // the scrubbing may be spread over several touches.
        spongeHeld = true;
        return true;
    }
    return false;
}

// ---- the tap and the water ----

void GamePlaySceneHandWash::openTap()
{
    // Points to the next step early: garment 1 pulses at once but does not react until the busy
    // flag is cleared.
    animateNode(garments[1]);
    stopPulse(tap);
    Music::playSound(kOpenTapPrompt);
    waitForChild(kOpenTapPrompt);
    isEngaged = true;
    tapOpened = true;
    // The delay outlasts the stream's animation, whose last frame appears after 0.8 seconds, so
    // the water is seen running for a while before it is hidden.
    runAction(engine::Sequence::create(engine::Delay::create(3.2f),
                                       engine::CallFunc::create(this, &GamePlaySceneHandWash::unEnguage)));
    Music::playSound(kTapSound);
    animateFall();
}

void GamePlaySceneHandWash::animateFall()
{
    waterStream->setVisible(true);
    // The tag holds the frame last counted. From the starting tag of 1 the calls show f_2 to f_6,
    // 0.2 seconds apart.
    const int shown = waterStream->tag();
    waterStream->setTexture("Handwashing/waterfalling/f_" + std::to_string(shown + 1) + ".png");
    waterStream->setTag(shown + 1);
    // With tags 1 to 4 another call is scheduled; the call that finds 5 shows f_6 and ends the
    // chain. The basin fills 0.6 seconds after the first call, and the later animateWater calls
    // repeat that without effect.
    if (shown <= kStreamLastFrameFrom) {
        runAction(engine::Sequence::create(
            engine::Delay::create(0.2f), engine::CallFunc::create(this, &GamePlaySceneHandWash::animateFall),
            engine::Delay::create(0.4f), engine::CallFunc::create(this, &GamePlaySceneHandWash::animateWater)));
    }
}

void GamePlaySceneHandWash::animateWater() { basinWater->setVisible(true); }

// ---- the table ----

bool GamePlaySceneHandWash::mayGoToTable(int k) const
{
    if (!tapOpened) return false;
    // The earlier garments of its group are through the table, it and the later ones are not.
    for (int j = firstOfGroup(k); j < k; ++j) {
        if (!onTable[j]) return false;
    }
    // Rejects a garment that has already arrived, and one that a later garment of its group has
    // overtaken.
    for (int j = k; j <= lastOfGroup(k); ++j) {
        if (onTable[j]) return false;
    }
    // Keeps one garment in work at a time: garment 4, for example, waits until garment 3 lies in
    // its bucket.
    if (k > 1 && !inBucket[k - 1]) return false;
    // The colour group opens only when a white garment whose table entry has arrivalOpensColours
    // has reached the table.
    if (!isWhite(k) && !whitesPlaced) return false;
    if (k == 1 && isEngaged) return false;
    return true;
}

void GamePlaySceneHandWash::trySendToTable(int k, engine::Vec2 at)
{
    engine::Sprite* garment = garments[k];
    if (!inside(garment, at) || !mayGoToTable(k)) return;
    const GarmentSpec& entry = kGarment[k];

    Music::playSound(kTableClick);
    if (k == 1) {
        // The first garment silences the click with everything else still sounding.
        Music::stopAllEffect();
        // onTable is set only on arrival, 2 seconds from now. Until then this flag stops a second
        // touch from sending garment 1 again.
        isEngaged = true;
    }
    // Must come before the runAction below, since stopping the pulse stops every action of the
    // garment.
    stopPulse(garment);
    // Uses up the permission given by the previous garment. This blocks a second send while the
    // move is under way, when onTable[k] is still false.
    if (k > 1) inBucket[k - 1] = false;
    Music::playSound(kPutOnTable);
    // The move starts after 0.5 seconds and takes 1.5, so the arrival callback runs at 2 seconds.
    // The scaling runs beside it from the start, with a duration of its own.
    garment->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::Delay::create(0.5f),
                                 engine::MoveBy::create(1.5f, Utils::designToWindow(entry.tableMove)),
                                 engine::CallFunc::create(this, kArrival[k])),
        engine::ScaleTo::create(entry.scaleSeconds, Utils::getWidth(entry.tableScale),
                                Utils::getHeight(entry.tableScale))));
}

// Makes the group's bottle usable for garment k. The flags in the garment's table entry then
// settle what else the arrival changes, so exceptions for single garments belong in the table.
void GamePlaySceneHandWash::arriveOnTable(int k)
{
    const GarmentSpec& entry = kGarment[k];
    const bool white = isWhite(k);
    animateNode(white ? whiteBottle : colourBottle);
    waitForChild(kDropPowder);
    (white ? whiteBottleReady : colourBottleReady) = true;
    onTable[k] = true;
    // While the powder flag is set tryPour refuses the group's bottle, so clearing it is what
    // permits a pour for the garment that has just arrived.
    if (entry.arrivalClearsPowder) (white ? whitePowderIn : colourPowderIn) = false;
    if (entry.arrivalClearsEngaged) isEngaged = false;
    if (entry.arrivalOpensColours) whitesPlaced = true;
    if (entry.arrivalFiresBurst) celebrationBurst->reset();
}

void GamePlaySceneHandWash::istrue() { arriveOnTable(1); }
void GamePlaySceneHandWash::istrue1() { arriveOnTable(2); }
void GamePlaySceneHandWash::istrue2() { arriveOnTable(3); }
void GamePlaySceneHandWash::istrue3() { arriveOnTable(4); }
void GamePlaySceneHandWash::istruee() { arriveOnTable(5); }
void GamePlaySceneHandWash::istrue4() { arriveOnTable(6); }
void GamePlaySceneHandWash::istrue5() { arriveOnTable(7); }
void GamePlaySceneHandWash::istrue6() { arriveOnTable(8); }
void GamePlaySceneHandWash::istrue7() { arriveOnTable(9); }
void GamePlaySceneHandWash::istruee1() { arriveOnTable(10); }

// ---- the powder ----

void GamePlaySceneHandWash::tryPour(engine::Sprite* bottle, bool ready, bool& powderIn, int groupOf, engine::Vec2 at)
{
    if (!inside(bottle, at) || !ready || powderIn) return;
    const float dx = group(groupOf).pourDx;
    stopPulse(bottle);
    // powderIn is a reference to the group's own flag. Setting it before the animation starts
    // keeps further touches from starting a second pour during the 7 seconds this one lasts.
    powderIn = true;
    Music::playSound(kDropPowder);
    // Turned upside down for the whole trip; bottleBack sets it upright again.
    bottle->setRotation(180.f);
    const Member back = isWhite(groupOf) ? &Scene::bot : &Scene::bott1;
    // The powder starts at 2.5 seconds, when the bottle has arrived, and the bottle waits 2.5
    // seconds more before the opposite move takes it home. Only then does the callback release the
    // sponge.
    bottle->runAction(engine::Sequence::create(
        engine::Delay::create(0.5f), engine::MoveBy::create(2.f, Utils::designToWindow({dx, kPourDy})),
        engine::CallFunc::create(this, &GamePlaySceneHandWash::animateFidder), engine::Delay::create(2.5f),
        engine::MoveBy::create(2.f, Utils::designToWindow({-dx, -kPourDy})), engine::CallFunc::create(this, back)));
}

void GamePlaySceneHandWash::animateFidder()
{
    // Passes this method along as the callback and powderFrame as the counter, so the frame
    // position lives in the scene between steps.
    PowderFlowAnimation::step(powderFlow, powderFrame, this, &GamePlaySceneHandWash::animateFidder);
}

void GamePlaySceneHandWash::bottleBack(engine::Sprite* bottle)
{
    celebrationBurst->reset();
    animateNode(sponge);
    waitForChild(kSpongePrompt);
    // The sponge ignores touches until this is set, so scrubbing cannot begin while the bottle is
    // still travelling.
    spongeReady = true;
    scrubSoundOn = true;
    // A full turn, which looks the same as no rotation.
    bottle->setRotation(-360.f);
}

void GamePlaySceneHandWash::bot()
{
    // The white bottle has to be made ready again by the next arrival on the table, whatever the
    // state of whitePowderIn.
    whiteBottleReady = false;
    bottleBack(whiteBottle);
}

// The colour bottle stays ready: only colourPowderIn keeps it from pouring again.
void GamePlaySceneHandWash::bott1() { bottleBack(colourBottle); }

// ---- the sponge ----

void GamePlaySceneHandWash::scrub(engine::Vec2 at)
{
    sponge->setPosition(at);
    // Only lather1 is tested for contact; lather2 merely copies its opacity. The sponge follows
    // the finger even when this returns, but progress is made only over the lather.
    if (!sponge->boundingBox().intersectsRect(lather1->boundingBox()) || lather1->opacity() == 255) return;
    if (scrubSoundOn) Music::playSound(kScrubSound);
    // Progress counts move events, not distance or time. Starting from 0, the 50th move in contact
    // reaches 250 and completes the lather.
    scrubProgress += 5.f;
    // The largest value passed on here is 250, so it fits the 8-bit opacity without wrapping.
    const auto opacity = static_cast<uint8_t>(static_cast<unsigned>(scrubProgress));
    lather1->setOpacity(opacity);
    lather2->setOpacity(opacity);
    if (scrubProgress >= 250.f) {
        Music::stopAllEffect();
        // Clearing both sponge flags detaches the sponge from the finger and makes it deaf to
        // touches until a bottle has been poured again.
        spongeHeld = spongeReady = scrubSoundOn = false;
        scrubProgress = 255.f;
        lather1->setOpacity(255);
        lather2->setOpacity(255);
        placeAt(sponge, kSpongeRest);
        // Opens the pick in tryPickForHands, and stays set until a garment has reached the hands.
        readyForHands = true;
        rubHintHand->setVisible(true);
        // Nothing the scene says asks for the carry into the hands.
        waitForChild(nullptr);
    }
}

// ---- the hands ----

bool GamePlaySceneHandWash::tryPickForHands(int k, engine::Vec2 at)
{
    // From garment 2 on, the previous garment must have reached the hands at some time.
    // rubAvailable serves as that record because it is not cleared when the rub ends.
    if (!inside(garments[k], at) || !readyForHands || (k > 1 && !rubAvailable[k - 1])) return false;
    rubHintHand->setVisible(false);
    // Drops a carry left over from an earlier touch in this group, so two garments of the group do
    // not follow the finger together.
    for (int j = firstOfGroup(k); j <= lastOfGroup(k); ++j) carriedToHands[j] = false;
    carriedToHands[k] = true;
    return true;
}

void GamePlaySceneHandWash::carryToHands(int k, engine::Vec2 at)
{
    if (!carriedToHands[k]) return;
    engine::Sprite* garment = garments[k];
    wrongPlace_.clear(garment); // under a finger again
    garment->setPosition(at);
    // The lather vanishes with the first move of the carry, and progress returns to 0 so that the
    // next garment's scrubbing starts from nothing.
    lather1->setOpacity(0);
    lather2->setOpacity(0);
    scrubProgress = 0.f;
    if (!garment->boundingBox().intersectsRect(handsFront->boundingBox())) return;
    // Any overlap with the hands is enough; the garment then snaps to its fixed spot and stops
    // following the finger.
    placeAt(garment, kGarment[k].handsSpot);
    carriedToHands[k] = false;
    inHands[k] = true;
    // Closes the pick for the hands until the next garment has been scrubbed.
    readyForHands = false;
    // From now on a touch on the hands starts the rub, which the pulse of handsFront invites.
    rubAvailable[k] = true;
    // The last white in the hands frees the busy flag.
    if (k == kLastWhite) isEngaged = false;
    animateNode(handsFront);
    waitForChild(kRubPrompt);
}

void GamePlaySceneHandWash::startRub(int k)
{
    const RubSpec& rub = kRub[k];
    // Set at once, because testTouch checks it on every new touch and a second tap would start
    // another set of motions on top of this one.
    rubDone[k] = true;
    Music::playSound(kRubPrompt);
    stopPulse(handsFront);
    readyForHands = false;
    Music::playEffectInLoop(kRubLoop, true);

    handsFront->runAction(engine::Repeat::create(rubRound({kRubHandsShift, -rub.handsDrop}), 3));
    handsBack->runAction(engine::Repeat::create(rubRound(kRubBackHandsMove), 3));
    for (int j = 1; j <= kGarments; ++j) {
        // inHands stays true until the garment reaches its bucket, so one that was rubbed but not
        // carried away is still found here.
        if (!inHands[j]) continue;
        if (j == k) {
            garments[j]->runAction(engine::Repeat::create(rubRound({kRubGarmentShift, -rub.garmentDrop}), 3));
            // Runs on the scene and not inside the garment's Repeat, so the change happens once,
            // after its own delay, and not in every round.
            runAction(engine::Sequence::create(engine::Delay::create(kRubChangeDelay),
                                               engine::CallFunc::create(this, kChange[k])));
        } else {
            // A garment left in the hands from before is rubbed along and changed each round.
            std::vector<engine::FiniteTimeAction*> after;
            // The delay sits before the change in every round, which also makes this garment's
            // rounds longer than those of the hands.
            if (rub.lateGarment == j) after.push_back(engine::Delay::create(rub.lateDelay));
            after.push_back(engine::CallFunc::create(this, kChange[j]));
            garments[j]->runAction(engine::Repeat::create(rubRound(kRubBackHandsMove, after), 3));
        }
    }
}

void GamePlaySceneHandWash::changeGarment(int k)
{
    bucketHintHand->setVisible(true);
    placeAt(bucketHintHand, group(k).bucketHint);
    waitForChild(kBucketPrompt);
    // Ends the looping rub sound that startRub began, along with any other effect still playing.
    Music::stopAllEffect();
    // Lets tryPickForBucket accept the garment; reaching the bucket takes this back.
    rinseReady[k] = true;
    garments[k]->setTexture(kGarment[k].rubbedPicture);
}

void GamePlaySceneHandWash::change() { changeGarment(1); }
void GamePlaySceneHandWash::change1() { changeGarment(2); }
void GamePlaySceneHandWash::change2() { changeGarment(3); }
void GamePlaySceneHandWash::change3() { changeGarment(4); }
void GamePlaySceneHandWash::change4() { changeGarment(5); }
void GamePlaySceneHandWash::change5() { changeGarment(6); }
void GamePlaySceneHandWash::change6() { changeGarment(7); }
void GamePlaySceneHandWash::change7() { changeGarment(8); }
void GamePlaySceneHandWash::change8() { changeGarment(9); }
void GamePlaySceneHandWash::change9() { changeGarment(10); }

// ---- the buckets ----

bool GamePlaySceneHandWash::tryPickForBucket(int k, engine::Vec2 at)
{
    if (!inside(garments[k], at) || !rinseReady[k]) return false;
    bucketHintHand->setVisible(false);
    Music::playSound(kBucketPrompt);
    // Stays set when the finger lifts, for every garment, and is cleared when the garment touches
    // its bucket.
    carriedToBucket[k] = true;
    return true;
}

void GamePlaySceneHandWash::carryToBucket(int k, engine::Vec2 at)
{
    if (!carriedToBucket[k]) return;
    engine::Sprite* garment = garments[k];
    wrongPlace_.clear(garment); // under a finger again
    garment->setPosition(at);
    engine::Sprite* bucket = isWhite(k) ? whiteBucketFront : colourBucketFront;
    if (!garment->boundingBox().intersectsRect(bucket->boundingBox())) return;
    // The bound matters: garments has 11 slots, so k + 1 at garment 10 would read past the end.
    if (k < kGarments) animateNode(garments[k + 1]);
    placeAt(garment, kGarment[k].bucketSlot);
    carriedToBucket[k] = false;
    // This is the flag mayGoToTable looks for before it lets garment k + 1 go.
    inBucket[k] = true;
    // Keeps the garment out of the next rub, which moves whatever is still marked as in the hands.
    inHands[k] = false;
    // Without this the next touch on the garment would pick it up out of the bucket again.
    rinseReady[k] = false;
    if (kGarment[k].bucketFiresBurst) celebrationBurst->reset();
    // The last garment rinsed: the activity is done.
    if (k == kGarments) animateNode(nextButton);
    if (k < kGarments) {
        waitForChild(kOpenTapPrompt);
    } else {
        stopReminding();
    }
}

// ---- moves, end, cancel ----

void GamePlaySceneHandWash::touchMoved(engine::Touch* touch)
{
    const engine::Vec2 at = touch->location();
    // The carry methods return at once for garments that are not flagged, so one move event can
    // simply be offered to all ten.
    carryToHands(1, at);
    carryToBucket(1, at);
    for (int k = 2; k <= kGarments; ++k) carryToHands(k, at);
    for (int k = 2; k <= kGarments; ++k) carryToBucket(k, at);
    if (spongeHeld) scrub(at);
}

// Only garments 3 to 5 let go of the finger; the others follow the next taken touch.
void GamePlaySceneHandWash::touchEnded(engine::Touch*)
{
    // Has to come before the loop, because the marks are chosen from the carried flags that the
    // loop clears.
    markLetGo();
    for (int k = 3; k <= kLastWhite; ++k) carriedToHands[k] = false;
}

// A cancelled touch leaves every flag as it is, carried flags included; a garment it carried
// lies where it was let go all the same.
void GamePlaySceneHandWash::touchCancelled(engine::Touch*) { markLetGo(); }

// A garment carried short of the hands or its bucket stays where it lies and must be picked
// again, and the garments after it wait: it pulses there and the hand over its place shows
// until a touch is taken again; then it is back at the scale it was let go at.
void GamePlaySceneHandWash::markLetGo()
{
    for (int k = 1; k <= kGarments; ++k) {
        if (carriedToHands[k]) {
            // The hint hand tells where the garment was bound for: the one for the hands here, the
            // one for the bucket below.
            wrongPlace_.mark(garments[k], growPulse(), rubHintHand);
        } else if (carriedToBucket[k]) {
            wrongPlace_.mark(garments[k], growPulse(), bucketHintHand);
        }
    }
}
