/*
 * Runs the same wash twice, first for garments 1 to 5, the whites, then for the colours, 6 to 10.
 * Touches start each stage and the callback at the end of its actions sets the flag that the next
 * touch needs: load, pour the powder, turn the tap, fill, wash, open the door, drag the garments
 * to their basket. Most steps are shared functions that take a garment number or a callback, and
 * the small named members only supply the number. The last white in its basket opens the colours;
 * the last colour ends the activity and makes the next button pulse.
 */
#include "GamePlaySceneWashingMachine.h"

#include "Music.h"
#include "PowderFlowAnimation.h"
#include "Utils.h"

#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/ParticleEmitter.h"
#include "scene/ProgressBar.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <string>

using namespace washingmachine;

namespace {

using Machine = GamePlaySceneWashingMachine;

constexpr const char* kLoadClick = "Sounds/select-2.mp3";
// Spoken only after the last white has loaded, but used as the reminder for both groups.
constexpr const char* kPowderPrompt = "Sounds/machine-wash/speaking/fill-up-the-machine-with-powder.mp3";
constexpr const char* kPouring = "Sounds/machine-wash/powder-pouring.mp3";
constexpr const char* kWaterFill = "Sounds/machine-wash/water-fill.mp3";
constexpr const char* kDrum = "Sounds/machine-wash/machine-wash.m4a";
constexpr const char* kClockTick = "Sounds/machine-wash/clock-sound.mp3";
constexpr const char* kTakeOutPrompt = "Sounds/machine-wash/speaking/now-drop-your-cloth-back.mp3";
constexpr const char* kColoursPrompt = "Sounds/machine-wash/speaking/move-your-coloured-clothes.mp3";

// Which member a garment's flight ends with.
const Machine::Member kArrival[kGarments + 1] = {
    nullptr,           &Machine::istrue,  &Machine::istrue1, &Machine::istrue2, &Machine::istrue3,  &Machine::istruee,
    &Machine::istrue4, &Machine::istrue5, &Machine::istrue6, &Machine::istrue7, &Machine::istruee1,
};

// Which member a garment's landing in its basket calls; the last of each group has its own steps.
const Machine::Member kLanding[kGarments + 1] = {
    nullptr, &Machine::makefalse,  &Machine::makefalse1,  &Machine::makefalse2,  &Machine::makefalse3,
    nullptr, &Machine::makefalsee, &Machine::makefalsee1, &Machine::makefalsee2, &Machine::makefalsee3,
    nullptr,
};

// The node name of garment k, such as "garments[3]".
std::string garmentName(int k) { return "garments[" + std::to_string(k) + "]"; }

} // namespace

engine::Scene* GamePlaySceneWashingMachine::scene() { return sceneWith(create()); }

GamePlaySceneWashingMachine* GamePlaySceneWashingMachine::create() { return setUp(new GamePlaySceneWashingMachine()); }

GamePlaySceneWashingMachine::GamePlaySceneWashingMachine() : ActivityScene(ActivityKind::WashingMachine) {}

// Everything starts closed: no garment is loaded, no bottle, tap or door reacts, and the colours
// wait for the whites. The loop includes the unused index 0.
void GamePlaySceneWashingMachine::clearFlags()
{
    powderFrame = 0;
    for (int k = 0; k <= kGarments; ++k) {
        picked[k] = inMachine[k] = canReturn[k] = dragging[k] = false;
    }
    coloursOpen = false;
    whiteBottleReady = colourBottleReady = false;
    whitePowderIn = colourPowderIn = false;
    tapReady = false;
    whitesDoorReady = coloursDoorReady = false;
}

void GamePlaySceneWashingMachine::setUpElements()
{
    background = addPicture("background", "MachineWash/bg.png", 480, 320, 0);
    whitesTap = addPicture("whitesTap", "MachineWash/tap.png", 33, 457, 2);
    // Placed exactly on the whites' tap at the same z. It is added later and so covers the other
    // one, which is why startFill hides the tap that is not turning.
    coloursTap = addPicture("coloursTap", "MachineWash/tap.png", 33, 457, 2);
    powderTray = addPicture("powderTray", "MachineWash/bugget.png", 471, 349, 3);
    programKnob = addPicture("programKnob", "MachineWash/button.png", 640.5f, 329.5f, 3);
    programKnob->setRotation(0);
    waterSprite = addPicture("waterSprite", "MachineWash/water.png", 465, 217, 2);
    washClock = addPicture("washClock", "MachineWash/clock.png", 616.5f, 485.5f, 3);
    // The door turns about its hinge on the left edge.
    machineDoor = addPicture("machineDoor", "MachineWash/door.png", 345, 181, 3);
    machineDoor->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    // The door starts open, because loading comes first; startFill closes it.
    machineDoor->setRotation(kDoorOpen);
    doorHintHand = addPicture("doorHintHand", "hand.png", 402, 182, 4);
    doorHintHand->setVisible(false);
    // Visible from the start, since the whites go first. The colours' hand stays hidden until
    // whitesLanded shows it.
    whitesHintHand = addPicture("whitesHintHand", "hand.png", 162, 240, 8);
    coloursHintHand = addPicture("coloursHintHand", "hand.png", 793.5f, 240, 8);
    coloursHintHand->setVisible(false);
    whiteBasketBack = addPicture("whiteBasketBack", "MachineWash/white-in.png", 163.5f, 92.5f, 4);
    whiteBasketFront = addPicture("whiteBasketFront", "MachineWash/white-out.png", 162, 94, 5);
    colourBasketBack = addPicture("colourBasketBack", "MachineWash/colour-b-1.png", 793.5f, 88, 4);
    colourBasketFront = addPicture("colourBasketFront", "MachineWash/colour-b-2.png", 793.5f, 85, 5);
    machineBody = addPicture("machineBody", "MachineWash/machine.png", 468, 220, 2);
    whiteBottle = addPicture("whiteBottle", "MachineWash/white-bottle.png", 525, 464.5f, 3);
    colourBottle = addPicture("colourBottle", "MachineWash/colour-bottle.png", 352.5f, 464.5f, 3);
    powderFlow = addPicture("powderFlow", "MachineWash/surf/1.png", 472.5f, 369.5f, 3);
    powderFlow->setScale(Utils::getWidth(0.7f), Utils::getHeight(0.7f));
    // Hidden until a pour; animateFidder hands this sprite to the flow animation.
    powderFlow->setVisible(false);

    // Added 1 to 10 at the baskets' z, so all lie above the backs and below the fronts.
    for (int k = 1; k <= kGarments; ++k) {
        const GarmentSpec& g = kGarment[k];
        garments[k] = addPicture(garmentName(k).c_str(), g.unwashedPicture, g.start.x, g.start.y, kGarmentZ);
    }
    // Marks the only garment that mayLoad accepts at the start.
    pulse(garments[1]);

    // Grows upward from the bottom edge; at 0 % nothing shows.
    waterLevel = engine::ProgressBar::create(engine::Sprite::create("MachineWash/water.png"));
    waterLevel->setName("waterLevel");
    waterLevel->setType(engine::ProgressBar::Type::Bar);
    waterLevel->setBarChangeRate(engine::Vec2(0.f, 1.f));
    waterLevel->setMidpoint(engine::Vec2(0.5f, 0.f));
    waterLevel->setPercentage(0);
    Utils::makeMultiResolution(waterLevel);
    waterLevel->setPosition(Utils::designToWindow({469.5f, 176.5f}));
    addChild(waterLevel, 2);

    celebrationBurst = addCelebrationBurst("star.png");
}

void GamePlaySceneWashingMachine::pulse(engine::Node* node) { animateNode(node, kPulseSeconds, kPulseScale, 1.f); }

void GamePlaySceneWashingMachine::fireBurst() { celebrationBurst->reset(); }

// Moves a whole group to one z, in front of or behind the door. Pass the first garment of the
// group: 1 moves garments 1 to 5, and 6 moves 6 to 10.
void GamePlaySceneWashingMachine::setGroupZ(int firstGarment, int z)
{
    for (int k = firstGarment; k <= lastOfGroup(firstGarment); ++k) reorderChild(garments[k], z);
}

// --- touch begin ---

bool GamePlaySceneWashingMachine::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 l = touch->location();
    auto in = [l](const engine::Node* node) { return node->boundingBox().containsPoint(l); };

    // Neither door test returns, so the touch that opens the door goes on to the garment tests and
    // can take out the first garment if it lies under the finger.
    if (in(machineDoor) && whitesDoorReady) {
        doorHintHand->setVisible(false);
        whitesHintHand->setVisible(true);
        // Cleared so that later touches on the open door do not repeat these steps.
        whitesDoorReady = false;
        machineDoor->setRotation(kDoorOpen);
        setGroupZ(1, kGarmentZ);
        pulse(garments[1]);
        // Nothing the scene says asks to take the clothes out once the door is open.
        waitForChild(nullptr);
    }
    if (in(machineDoor) && coloursDoorReady) {
        doorHintHand->setVisible(false);
        coloursHintHand->setVisible(true);
        machineDoor->setRotation(kDoorOpen);
        waterSprite->setVisible(false);
        coloursDoorReady = false;
        setGroupZ(kLastWhite + 1, kGarmentZ);
        pulse(garments[kLastWhite + 1]);
        waitForChild(nullptr);
    }

    // The whites load and take out garment by garment; the colours load all, then take out.
    auto takesOut = [&](int k) { return in(garments[k]) && canReturn[k]; };
    for (int k = 1; k <= kLastWhite; ++k) {
        // Loading needs just a tap, so the touch is not claimed; taking out is a drag, so that
        // branch returns true to receive the moves.
        if (in(garments[k]) && mayLoad(k)) load(k);
        if (takesOut(k)) {
            takeOut(k);
            return true;
        }
    }
    for (int k = kLastWhite + 1; k <= kGarments; ++k) {
        if (in(garments[k]) && mayLoad(k)) load(k);
    }
    for (int k = kLastWhite + 1; k <= kGarments; ++k) {
        if (takesOut(k)) {
            takeOut(k);
            return true;
        }
    }

    if (in(whiteBottle) && whiteBottleReady && !whitePowderIn) {
        // The ready flag goes in by reference, so pour can clear the flag of whichever bottle was
        // tapped.
        pour(whiteBottle, whiteBottleReady, kWhitePour, &Machine::bot);
    }
    if (in(colourBottle) && !colourPowderIn && colourBottleReady) {
        pour(colourBottle, colourBottleReady, kColourPour, &Machine::bott1);
    }

    // Both taps share one spot; the powder flags alone decide which one turns.
    if (in(whitesTap) && tapReady && whitePowderIn) {
        tapReady = false;
        // Uses up the powder, so another tap during the fill or the wash does not start the water
        // again.
        whitePowderIn = false;
        startFill(whitesTap, coloursTap, 1, &Machine::rotateclothe);
        programKnob->runAction(engine::RotateBy::create(kKnobSeconds, kKnobTurn));
    }
    if (in(coloursTap) && tapReady && colourPowderIn) {
        colourPowderIn = false; // tapReady stays set
        startFill(coloursTap, whitesTap, kLastWhite + 1, &Machine::rotateclothe1);
    }
    return false;
}

// Allows loading only in order, and only after the garment before has arrived, not merely been
// tapped. For garment 3, inMachine must be set for 1 and 2 and clear for 3, 4 and 5; while garment
// 2 is still flying, a tap on 3 does nothing.
bool GamePlaySceneWashingMachine::mayLoad(int k) const
{
    if (picked[k]) return false;
    // The colours stay locked until whitesLanded opens them.
    if (!isWhite(k) && !coloursOpen) return false;
    for (int j = firstOfGroup(k); j < k; ++j) {
        if (!inMachine[j]) return false;
    }
    for (int j = k; j <= lastOfGroup(k); ++j) {
        if (inMachine[j]) return false;
    }
    return true;
}

void GamePlaySceneWashingMachine::load(int k)
{
    // The hand points at the basket only while there is something left to load from it, so the
    // last garment of the group hides it.
    if (k == kLastWhite) whitesHintHand->setVisible(false);
    if (k == kGarments) coloursHintHand->setVisible(false);
    Music::playSound(kLoadClick);
    // Set at the tap and not cleared later, so a garment already in flight, in the drum or back in
    // its basket is not loaded again.
    picked[k] = true;
    engine::Sprite* g = garments[k];
    // Ends the pulse before the new ScaleTo starts; otherwise both would change the scale at once.
    g->stopAllActions();
    // The move and the shrinking run together, and the arrival callback follows the move alone.
    g->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::Delay::create(kLoadDelay),
                                 engine::MoveBy::create(kLoadMoveSeconds, Utils::designToWindow(kGarment[k].loadMove)),
                                 engine::CallFunc::create(this, kArrival[k])),
        engine::ScaleTo::create(kLoadScaleSeconds, Utils::getWidth(kLoadScale), Utils::getHeight(kLoadScale))));
}

void GamePlaySceneWashingMachine::takeOut(int k)
{
    // Taken again after it was let go: back at the scale it lay at, then the usual steps.
    wrongPlace_.clear(garments[k]);
    if (k == kLastWhite) whitesHintHand->setVisible(false);
    if (k == kGarments) coloursHintHand->setVisible(false);
    garments[k]->stopAllActions();
    // The first garment out ends the clock's jiggle wherever it stands.
    if (k == firstOfGroup(k)) washClock->stopAllActions();
    // Leaves exactly one garment of the group marked as dragged, even if an earlier one was let go
    // short of its basket and kept its mark.
    for (int j = firstOfGroup(k); j <= lastOfGroup(k); ++j) dragging[j] = (j == k);
}

// --- arrivals in the drum ---

void GamePlaySceneWashingMachine::arrive(int k)
{
    inMachine[k] = true;
    pulse(garments[k + 1]);
    if (isWhite(k)) {
        waitForChild();
    } else {
        waitForChild(kColoursPrompt);
    }
}

void GamePlaySceneWashingMachine::istrue() { arrive(1); }
void GamePlaySceneWashingMachine::istrue1() { arrive(2); }
void GamePlaySceneWashingMachine::istrue2() { arrive(3); }
void GamePlaySceneWashingMachine::istrue3() { arrive(4); }

// The last white is in: instead of pulsing another garment, this makes the white bottle ready and
// draws the eye to it.
void GamePlaySceneWashingMachine::istruee()
{
    fireBurst();
    inMachine[kLastWhite] = true;
    whiteBottleReady = true;
    Music::playSound(kPowderPrompt);
    pulse(whiteBottle);
    waitForChild(kPowderPrompt);
}

void GamePlaySceneWashingMachine::istrue4() { arrive(6); }
void GamePlaySceneWashingMachine::istrue5() { arrive(7); }
void GamePlaySceneWashingMachine::istrue6() { arrive(8); }
void GamePlaySceneWashingMachine::istrue7() { arrive(9); }

// Does for the colours what istruee does for the whites, but plays no prompt of its own.
void GamePlaySceneWashingMachine::istruee1()
{
    fireBurst();
    inMachine[kGarments] = true;
    colourBottleReady = true;
    pulse(colourBottle);
    // Its own prompt comes with the pour; the whites' one is true for the colours too.
    waitForChild(kPowderPrompt);
}

// --- powder ---

void GamePlaySceneWashingMachine::pour(engine::Sprite* bottle, bool& readyFlag, const BottlePour& p, Member whenBack)
{
    Music::playSound(p.prompt);
    bottle->stopAllActions();
    // Cleared at once, so a second tap cannot start another trip while the bottle is away.
    readyFlag = false;
    bottle->setRotation(180);
    Music::playSound(kPouring);
    const engine::Vec2 there = Utils::designToWindow(p.overTray);
    bottle->runAction(engine::Sequence::create(
        engine::Delay::create(kPourDelay), engine::MoveBy::create(kPourMoveSeconds, there),
        engine::CallFunc::create(this, &Machine::animateFidder), engine::Delay::create(p.waitOverTray),
        engine::MoveBy::create(kPourBackSeconds, engine::Vec2(-there.x, -there.y)),
        engine::CallFunc::create(this, whenBack)));
}

// Passes itself to the animation as the callback, so it is called again for each step of the flow.
// Once step reports true, the tap is allowed to turn.
void GamePlaySceneWashingMachine::animateFidder()
{
    if (PowderFlowAnimation::step(powderFlow, powderFrame, this, &Machine::animateFidder)) tapReady = true;
}

void GamePlaySceneWashingMachine::bot()
{
    fireBurst();
    // The tap needs both this flag and tapReady from the end of the flow, so it reacts only after
    // the later of the two, whichever that is.
    whitePowderIn = true;
    pulse(whitesTap);
    // Nothing the scene says asks to turn the tap.
    waitForChild(nullptr);
    whiteBottle->setRotation(kUpright);
}

void GamePlaySceneWashingMachine::bott1()
{
    fireBurst();
    pulse(coloursTap);
    waitForChild(nullptr);
    colourPowderIn = true;
    colourBottle->setRotation(kUpright);
}

// --- water and wash ---

void GamePlaySceneWashingMachine::startFill(engine::Sprite* tap, engine::Sprite* otherTap, int firstGarment,
                                            Member whenFull)
{
    Music::playSound(kWaterFill);
    otherTap->setVisible(false);
    // Ends the tap's pulse and must come before the turn is started, or it would stop the turn as
    // well.
    tap->stopAllActions();
    // endWash hides the bar after each wash, so the second fill has to show it again.
    waterLevel->setVisible(true);
    tap->runAction(engine::RotateBy::create(kFillSeconds, 360));
    // A fill of a bar already at 100 % starts again from 0 %, so each fill rises alike.
    waterLevel->runAction(engine::Sequence::create(engine::ProgressTo::create(kFillSeconds, 100),
                                                   engine::CallFunc::create(this, whenFull)));
    // Puts the clothes behind the door before it closes, so the door covers them during the wash.
    setGroupZ(firstGarment, kBehindDoorZ);
    machineDoor->setRotation(kDoorClosed);
}

void GamePlaySceneWashingMachine::startWash(int firstGarment, Member whenWashed)
{
    const int last = lastOfGroup(firstGarment);
    // All garments make one full turn in the same time and end at the angle they started from.
    // Only the last one carries the callback, so the wash ends once and not five times.
    for (int k = firstGarment; k < last; ++k) garments[k]->runAction(engine::RotateBy::create(kWashSeconds, 360));
    garments[last]->runAction(engine::Sequence::create(engine::RotateBy::create(kWashSeconds, 360),
                                                       engine::CallFunc::create(this, whenWashed)));
}

void GamePlaySceneWashingMachine::rotateclothe()
{
    // startFill hid this tap so that the turning one could be seen; it is needed again for the
    // colours.
    coloursTap->setVisible(true);
    Music::playSound(kDrum);
    // Two jiggles at once, in window points.
    shakeNode(washClock, 5, 5, 0.1f);
    shakeNode(washClock, -12, -12, 0.05f);
    Music::playSound(kClockTick);
    startWash(1, &Machine::back);
}

void GamePlaySceneWashingMachine::rotateclothe1()
{
    Music::playSound(kDrum);
    shakeNode(washClock, 5, 5, 0.1f);
    shakeNode(washClock, -12, -12, 0.05f);
    Music::playSound(kClockTick);
    whitesTap->setVisible(true);
    startWash(kLastWhite + 1, &Machine::back1);
}

// The ending both washes share: the water goes, the pictures change to the washed ones and the
// hand points at the door. Flags and prompts differ between the groups and are left to back and
// back1.
void GamePlaySceneWashingMachine::endWash(int firstGarment)
{
    waterSprite->setVisible(false);
    waterLevel->setVisible(false);
    // The sprites keep their size, so the washed pictures sit where the unwashed ones were.
    for (int k = firstGarment; k <= lastOfGroup(firstGarment); ++k) garments[k]->setTexture(kGarment[k].washedPicture);
    doorHintHand->setVisible(true);
}

void GamePlaySceneWashingMachine::back()
{
    Music::playSound(kTakeOutPrompt);
    programKnob->runAction(engine::RotateBy::create(kKnobSeconds, kKnobTurn));
    // Releases only the first white. Each of the others is released by handOnTo when the one
    // before it lands in the basket.
    canReturn[1] = true;
    whitesDoorReady = true;
    waitForChild(kTakeOutPrompt);
    // The washed whites stay behind the closed door until it is tapped.
    endWash(1);
}

void GamePlaySceneWashingMachine::back1()
{
    Music::playSound(kTakeOutPrompt);
    canReturn[kLastWhite + 1] = true;
    coloursDoorReady = true;
    waitForChild(kTakeOutPrompt);
    // The washed colours come in front of the door at once.
    setGroupZ(kLastWhite + 1, kGarmentZ);
    endWash(kLastWhite + 1);
}

// --- taking out ---

void GamePlaySceneWashingMachine::touchMoved(engine::Touch* touch)
{
    const engine::Vec2 l = touch->location();
    for (int k = 1; k <= kGarments; ++k) {
        if (!dragging[k]) continue;
        engine::Sprite* g = garments[k];
        // Under a finger again (a second one may have let go of it meanwhile).
        wrongPlace_.clear(g);
        g->setPosition(l);
        // A garment that shrank in the drum is back at its design size from the first move.
        Utils::makeMultiResolution(g);
        const engine::Sprite* basket = isWhite(k) ? whiteBasketBack : colourBasketBack;
        // Touching the back of the garment's own basket is enough; it then jumps to its own spot
        // there, so the finger need not aim exactly. The other group's basket has no effect.
        if (g->boundingBox().intersectsRect(basket->boundingBox())) {
            const engine::Vec2 spot = kGarment[k].returnSpot;
            g->setPosition(Utils::designToWindow(spot));
            // Lets go of the garment while the finger is still down, so further moves leave it in
            // the basket.
            dragging[k] = false;
            canReturn[k] = false;
            // May release the next garment but does not mark it as dragged, so the rest of this
            // loop does not pull it to the finger; it needs a touch of its own.
            land(k);
        }
    }
}

// The hand over garment k's own basket.
engine::Sprite* GamePlaySceneWashingMachine::hintHandOf(int k) const
{
    return isWhite(k) ? whitesHintHand : coloursHintHand;
}

// Let go short of its basket, the garment stays where it lies and must be dragged again, and
// the garments after it wait: it pulses there and the hand points at its basket until it is
// taken again.
void GamePlaySceneWashingMachine::touchEnded(engine::Touch*)
{
    for (int k = 1; k <= kGarments; ++k) {
        // A garment that has landed is no longer marked as dragged and is skipped. One let go too
        // early keeps canReturn, and that is what allows it to be taken again.
        if (dragging[k]) wrongPlace_.mark(garments[k], pulseAction(kPulseSeconds, kPulseScale, 1.f), hintHandOf(k));
    }
}

// A null entry in the table stands for the last garment of a group: 5 goes to whitesLanded and 10
// to coloursLanded. The others hand on to the next garment.
void GamePlaySceneWashingMachine::land(int k)
{
    const Member handOn = kLanding[k];
    if (handOn) {
        (this->*handOn)();
    } else if (k == kLastWhite) {
        whitesLanded();
    } else {
        coloursLanded();
    }
}

void GamePlaySceneWashingMachine::whitesLanded()
{
    // From now on mayLoad accepts garment 6, and the cycle starts again with the colours.
    coloursOpen = true;
    for (int k = 1; k <= kLastWhite; ++k) garments[k]->stopAllActions();
    pulse(garments[kLastWhite + 1]);
    coloursHintHand->setVisible(true);
    fireBurst();
    Music::playSound(kColoursPrompt);
    waitForChild(kColoursPrompt);
}

void GamePlaySceneWashingMachine::coloursLanded()
{
    // Must come before the delay below is started on garment 10, or the delay would be stopped too
    // and the ending would not run.
    for (int k = kLastWhite + 1; k <= kGarments; ++k) garments[k]->stopAllActions();
    stopReminding();
    // The garment serves only as the carrier of the delay; the callback does not touch it.
    garments[kGarments]->runAction(
        engine::Sequence::create(engine::Delay::create(0.5f), engine::CallFunc::create(this, &Machine::makefalsee4)));
    fireBurst();
}

// Lets garment k be taken out and pulses it as a cue. Garments 1 and 6 do not come through here:
// back and back1 release them when their wash ends.
void GamePlaySceneWashingMachine::handOnTo(int k)
{
    pulse(garments[k]);
    canReturn[k] = true;
}

// One forwarder for each landing, named in the landing table; the argument is the garment that
// comes next, so the landing of garment 1 releases 2.
void GamePlaySceneWashingMachine::makefalse() { handOnTo(2); }
void GamePlaySceneWashingMachine::makefalse1() { handOnTo(3); }
void GamePlaySceneWashingMachine::makefalse2() { handOnTo(4); }
void GamePlaySceneWashingMachine::makefalse3() { handOnTo(5); }
void GamePlaySceneWashingMachine::makefalsee() { handOnTo(7); }
void GamePlaySceneWashingMachine::makefalsee1() { handOnTo(8); }
void GamePlaySceneWashingMachine::makefalsee2() { handOnTo(9); }
void GamePlaySceneWashingMachine::makefalsee3() { handOnTo(10); }

// The end of the activity, half a second after the last colour has landed: the next button pulses
// and the door takes its final position.
void GamePlaySceneWashingMachine::makefalsee4()
{
    pulse(nextButton);
    machineDoor->setRotation(kDoorOpenAtEnd);
}
