/*
 * Plays a short scene that one touch sets off: the mother walks in, puts down her bag and turns to
 * talk, and the bag slides forward and opens. After that touch it runs by itself, as a chain of
 * timed actions whose callbacks start the next part. The walk has two strands, the movement and
 * the frame animation, which meet through a counter that the movement raises at its end. The
 * pictures are created at set-up, and later steps only move them, swap textures or change
 * visibility.
 */
#include "GamePlaySceneInDoor.h"

#include "InDoorTables.h"
#include "Music.h"
#include "Utils.h"

#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <cstdio>
#include <string>

namespace {

using indoor::kDecoration;

constexpr const char* kFirstStepSound = "Sounds/mommy-in-front-of-home/taking-step.mp3";
constexpr const char* kStepSound = "Sounds/tinytots-playpen/tinytots-playpen/baby-eating/milk-drink.mp3";
constexpr const char* kDropSound = "Sounds/drop-clothes/drop-bags.mp3";
constexpr const char* kOpenSound = "Sounds/drop-clothes/shopping-bags-dropped.mp3";
constexpr const char* kDropPicture = "InDoor/7.png";
constexpr const char* kOpenBagPicture = "InDoor/bag1.png";

constexpr float kWalkSeconds = 8.f;
constexpr float kWalkX = 20.f, kWalkY = 25.f; // design units
// Passed through getWidth and getHeight before use, so it is a design value and not the final
// scale.
constexpr float kFarScale = 0.5f;             // design scale at the end of the walk and of the slide
// At this pace the 8-second walk has room for 20 steps, four rounds of the five frames.
constexpr float kStepSeconds = 0.4f;
constexpr int kLastWalkFrame = 6;  // the walk shows frames 2 to 6
constexpr float kDropDelay = 0.3f; // from the step after the walk to the drop
constexpr float kPoseDelay = 0.5f; // from the drop to the talking pose
constexpr float kSlideDelay = 0.5f;
constexpr float kSlideSeconds = 3.f;
constexpr float kSlideX = 28.5f, kSlideY = -22.5f;
constexpr float kBlinkWait = 2.f;
constexpr float kBlinkSeconds = 1.f;

std::string indexed(const char* field, int k) { return std::string(field) + "[" + std::to_string(k) + "]"; }

} // namespace

engine::Scene* GamePlaySceneInDoor::scene() { return sceneWith(create()); }

GamePlaySceneInDoor* GamePlaySceneInDoor::create() { return setUp(new GamePlaySceneInDoor()); }

GamePlaySceneInDoor::GamePlaySceneInDoor() : ActivityScene(ActivityKind::InDoor) {}

void GamePlaySceneInDoor::clearFlags()
{
    motherWalking = false;
    // One below the first frame shown, because animateFidder raises it before use.
    walkFrame = 1;
    // Raised to 1 by originalpos when the walk's movement is over; animateFidder reads it to stop
    // stepping.
    walkEnded = 0;
}

void GamePlaySceneInDoor::setUpElements()
{
    // The sky behind the windows has no field; it keeps its picture's name.
    addPicture("", "MainMenu/sky.png", 480, 409, -1);
    background = addPicture("background", "InDoor/bg.png", 480, 320, 0);
    hintHand = addPicture("hintHand", "hand.png", 406.5f, 410, 2);
    for (int k = 1; k <= kDecorations; ++k) {
        blinkingDecor[k] = addPicture(indexed("blinkingDecor", k), kDecoration[k].picture, kDecoration[k].spot.x,
                                      kDecoration[k].spot.y, 0);
        // One blink every 3 seconds: 2 seconds of waiting and 1 for the blink. It starts at set-up
        // and does not depend on the story.
        blinkingDecor[k]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::Delay::create(kBlinkWait), engine::Blink::create(kBlinkSeconds, 1))));
    }
    walkingMother = addPicture("walkingMother", "InDoor/1.png", 406.5f, 263.5f, 1);
    shoppingBag = addPicture("shoppingBag", "InDoor/bag.png", 525, 271, 1);
    redGarment = addPicture("redGarment", "InDoor/red.png", 640.5f, 271, 1);
    blueGarment = addPicture("blueGarment", "InDoor/blue.png", 679.5f, 230.5f, 1);
    whiteGarment = addPicture("whiteGarment", "InDoor/white.png", 637.5f, 179.5f, 1);
    talkingMother = addPicture("talkingMother", "InDoor/girl.png", 454.5f, 358, 1);
    speechBubble = addPicture("speechBubble", "InDoor/popup1.png", 600.5f, 358, 1);
    // Made now but hidden; the callbacks after the walk bring them into view.
    for (engine::Sprite* hidden : {shoppingBag, redGarment, blueGarment, whiteGarment, talkingMother, speechBubble}) {
        hidden->setVisible(false);
    }
}

bool GamePlaySceneInDoor::touchBegan(engine::Touch* touch)
{
    // motherWalking is not reset when the walk ends, so later touches cannot start the story a
    // second time.
    if (walkingMother->boundingBox().containsPoint(touch->location()) && !motherWalking) {
        Music::playSound(kFirstStepSound);
        hintHand->setVisible(false);
        motherWalking = true;
        stopReminding();
        // The movement and the scaling share the same 8 seconds. animateFidder is called once at
        // the start and from then on schedules itself.
        walkingMother->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::MoveBy::create(kWalkSeconds, Utils::designToWindow({kWalkX, kWalkY})),
                                     engine::CallFunc::create(this, &GamePlaySceneInDoor::originalpos)),
            engine::CallFunc::create(this, &GamePlaySceneInDoor::animateFidder),
            engine::ScaleTo::create(kWalkSeconds, Utils::getWidth(kFarScale), Utils::getHeight(kFarScale))));
    }
    // The touch is not claimed even when it starts the walk, since nothing here follows the
    // finger.
    return false;
}

void GamePlaySceneInDoor::animateFidder()
{
    // Runs at most twice per call. After frame 6 the counter becomes 7, is set back to 1, and the
    // second pass raises it to 2, so frame 1 is not shown again.
    for (;;) {
        ++walkFrame;
        // The end of the walk is noticed only at the next step, so the drop follows that step by
        // 0.3 seconds and not the movement itself.
        if (walkEnded == 1) {
            walkingMother->runAction(
                engine::Sequence::create(engine::Delay::create(kDropDelay),
                                         engine::CallFunc::create(this, &GamePlaySceneInDoor::originalposs1)));
            return;
        }
        if (walkFrame <= kLastWalkFrame) break;
        // Round again from the first frame, which the step itself moves on to frame 2.
        walkFrame = 1;
    }
    Music::playSound(kStepSound);
    // Large enough for any int: 7 characters before the number, at most 11 for it, 4 after it and
    // the terminator make 23.
    char frame[32];
    // asset frames 2..6
    std::snprintf(frame, sizeof frame, "InDoor/%d.png", walkFrame);
    walkingMother->setTexture(frame);
    walkingMother->runAction(engine::Sequence::create(
        engine::Delay::create(kStepSeconds), engine::CallFunc::create(this, &GamePlaySceneInDoor::animateFidder)));
}

void GamePlaySceneInDoor::originalpos() { ++walkEnded; }

void GamePlaySceneInDoor::originalposs1()
{
    Music::playSound(kDropSound);
    walkingMother->setTexture(kDropPicture);
    // Runs beside the bag's slide: she changes to the talking pose after 0.5 seconds, while the
    // bag opens only after 3.5.
    walkingMother->runAction(engine::Sequence::create(engine::Delay::create(kPoseDelay),
                                                      engine::CallFunc::create(this, &GamePlaySceneInDoor::istrue1)));
    shoppingBag->setVisible(true);
    // The scaling starts at once but the slide waits 0.5 seconds, so the bag has its final size
    // half a second before it comes to rest and istrue opens it.
    shoppingBag->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::Delay::create(kSlideDelay),
                                 engine::MoveBy::create(kSlideSeconds, Utils::designToWindow({kSlideX, kSlideY})),
                                 engine::CallFunc::create(this, &GamePlaySceneInDoor::istrue)),
        engine::ScaleTo::create(kSlideSeconds, Utils::getWidth(kFarScale), Utils::getHeight(kFarScale))));
}

void GamePlaySceneInDoor::istrue1()
{
    // The pose change swaps two sprites, so the walking one must be hidden or both would be seen.
    walkingMother->setVisible(false);
    talkingMother->setVisible(true);
    // The next button starts to pulse here, about 3 seconds before the bag opens, so the child is
    // invited onward before the scene has finished.
    animateNode(nextButton, 0.3f, 1.04f, 1);
}

void GamePlaySceneInDoor::istrue()
{
    // Last step of the chain; the garments and the speech bubble appear together with the opened
    // bag, and no further action is scheduled.
    Music::playSound(kOpenSound);
    shoppingBag->setTexture(kOpenBagPicture);
    for (engine::Sprite* shown : {redGarment, blueGarment, whiteGarment, speechBubble}) shown->setVisible(true);
}
