/*
 * Plays a two-tap scene: the first tap opens the door, the second sends the mother in. Her walk is
 * two independent runs of actions on one sprite, a single move that ends in originalpos and a loop
 * in which animateFidder schedules itself again for each picture. They meet only in walkEnded: the
 * move sets it, and the loop finds it at its next step, stops, and hands over to originalposs1,
 * which swaps the walking sprite for the one inside. doorOpened and motherWalking let each tap act
 * once and in that order.
 */
#include "GamePlaySceneDoor.h"

#include "Music.h"
#include "Utils.h"

#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <cstdio>

namespace {

constexpr int kWalkFrames = 6;
constexpr float kStepSeconds = 0.3f;
constexpr float kWalkSeconds = 5.5f;
// Shorter than the walk: she reaches her final size after 3 s and covers the last 2.5 s without
// shrinking.
constexpr float kShrinkSeconds = 3.f;
constexpr float kInsideScale = 0.5f;
constexpr float kDoorDelay = 0.5f;
constexpr float kDoorSeconds = 4.f;
constexpr float kLockTurn = 60.f;
constexpr const char* kLockSound = "Sounds/mommy-in-front-of-home/door-lock.mp3";
constexpr const char* kFirstStepSound = "Sounds/mommy-in-front-of-home/taking-step.mp3";
constexpr const char* kStepSound = "Sounds/tinytots-playpen/tinytots-playpen/baby-eating/milk-drink.mp3";

} // namespace

engine::Scene* GamePlaySceneDoor::scene() { return sceneWith(create()); }

GamePlaySceneDoor* GamePlaySceneDoor::create() { return setUp(new GamePlaySceneDoor()); }

GamePlaySceneDoor::GamePlaySceneDoor() : ActivityScene(ActivityKind::Door) {}

void GamePlaySceneDoor::clearFlags()
{
    doorOpened = false;
    motherWalking = false;
    // Zero and not 1, because animateFidder counts up before it shows a picture; the first step
    // then shows frame 1.
    walkFrame = 0;
    walkEnded = 0;
}

engine::Sprite* GamePlaySceneDoor::addTyre(const char* name, float x)
{
    // Round on every window: one scale on both axes.
    engine::Sprite* tyre = engine::Sprite::create("HomeToMall/tire.png");
    tyre->setName(name);
    tyre->setPosition(Utils::designToWindow({x, 48}));
    tyre->setScale(Utils::getHeight(1));
    addChild(tyre, 2);
    return tyre;
}

void GamePlaySceneDoor::setUpElements()
{
    addPicture(nullptr, "MainMenu/sky.png", 480, 409, -1, FitMeasure::AfterPlacing);
    background = addPicture("background", "Door/bg.png", 480, 320, 0, FitMeasure::AfterPlacing);
    doorHintHand = addPicture("doorHintHand", "hand.png", 314, 240, 2, FitMeasure::AfterPlacing);
    doorRight = addPicture("doorRight", "Door/door-1.png", 314, 179, 1, FitMeasure::AfterPlacing);
    motherHintHand = addPicture("motherHintHand", "hand.png", 160, 360, 2, FitMeasure::AfterPlacing);
    motherHintHand->setVisible(false);
    doorLeft = addPicture("doorLeft", "Door/door-2.png", 124, 179, 1, FitMeasure::AfterPlacing);
    walkingMother = addPicture("walkingMother", "Door/1.png", 160, 172, 1, FitMeasure::AfterPlacing);
    motherInside = addPicture("motherInside", "Door/1.png", 230, 271, 1, FitMeasure::AfterPlacing);
    motherInside->setScale(kInsideScale);
    motherInside->setVisible(false);
    parkedCar = addPicture("parkedCar", "HomeToMall/car-2.png", 700, 128, 2, FitMeasure::AfterPlacing);
    parkedCar->setFlipX(true);
    // The tyres share z 2 with the car, so they are added after it to be drawn over it.
    tyreRight = addTyre("tyreRight", 860);
    tyreLeft = addTyre("tyreLeft", 536);

    // On the leaf itself, in its own unconverted coordinates, so it slides and scales with it;
    // it turns about its bottom right corner.
    doorLock = engine::Sprite::create("Door/lock.png");
    doorLock->setName("doorLock");
    doorLock->setAnchorPoint({1.f, 0.f});
    doorLock->setPosition(10.f, 56.f);
    doorRight->addChild(doorLock, 1);
}

bool GamePlaySceneDoor::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = touch->location();
    // Only the right leaf answers a tap, though both move. This test comes first and sets
    // doorOpened, so a touch inside both boxes opens the door and starts the walk at once.
    if (doorRight->boundingBox().containsPoint(point) && !doorOpened) openDoor();
    // The door need not have finished opening.
    if (walkingMother->boundingBox().containsPoint(point) && !motherWalking && doorOpened) walkIn();
    return false;
}

void GamePlaySceneDoor::openDoor()
{
    doorHintHand->setVisible(false);
    doorOpened = true;
    Music::playSound(kLockSound);
    doorLock->setRotation(kLockTurn);
    // Both leaves use the same delay and duration, so they part together and come to rest 4.5 s
    // after the tap; the lock, already turned, is seen for half a second before they move.
    doorRight->runAction(engine::Sequence::create(
        engine::Delay::create(kDoorDelay), engine::MoveBy::create(kDoorSeconds, Utils::designToWindow({232, 0}))));
    doorLeft->runAction(engine::Sequence::create(
        engine::Delay::create(kDoorDelay), engine::MoveBy::create(kDoorSeconds, Utils::designToWindow({-200, 0}))));
    motherHintHand->setVisible(true);
    // Nothing the scene says asks for the walk in; the door's prompt is no longer true.
    waitForChild(nullptr);
}

void GamePlaySceneDoor::walkIn()
{
    Music::playSound(kFirstStepSound);
    motherHintHand->setVisible(false);
    // Set before the actions start and never cleared by a touch. A second tap on the moving mother
    // would otherwise add another move and another step loop, and walkEnded could pass 1, the only
    // value that ends the loop.
    motherWalking = true;
    stopReminding();
    // The three parts start together: the move, the first step, which then keeps itself going
    // outside this action, and the shrinking. In design units the move leads from (160, 172) to
    // (230, 252), the x at which motherInside waits.
    walkingMother->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::MoveBy::create(kWalkSeconds, Utils::designToWindow({70, 80})),
                                 engine::CallFunc::create(this, &GamePlaySceneDoor::originalpos)),
        engine::CallFunc::create(this, &GamePlaySceneDoor::animateFidder),
        engine::ScaleTo::create(kShrinkSeconds, Utils::getWidth(kInsideScale), Utils::getHeight(kInsideScale))));
}

void GamePlaySceneDoor::animateFidder()
{
    // This branch does not schedule animateFidder again, which is what ends the loop. With steps
    // every 0.3 s and a walk of 5.5 s, the step at about 5.7 s is the first to see the flag, and
    // the swap follows at about 6 s.
    if (walkEnded == 1) {
        walkingMother->runAction(engine::Sequence::create(
            engine::Delay::create(kStepSeconds), engine::CallFunc::create(this, &GamePlaySceneDoor::originalposs1)));
        return;
    }
    ++walkFrame;
    // The pictures run 1 2 3 4 5 6, then 2 3 4 5 6 over and over: a count of 7 is set back to 1,
    // and the nested call raises it to 2 and shows that frame. The nesting is one level deep,
    // since 2 is within range.
    if (walkFrame > kWalkFrames) {
        // Round again from the first frame, which the step shows as frame 2: the standing
        // picture opens the walk only once.
        walkFrame = 1;
        animateFidder();
        return;
    }
    Music::playSound(kStepSound);
    // walkFrame is 1 to 6 here, so the longest name, such as Door/6.png, needs 11 characters with
    // its terminator.
    char frame[32];
    // asset frames 1..6
    std::snprintf(frame, sizeof frame, "Door/%d.png", walkFrame);
    walkingMother->setTexture(frame);
    walkingMother->runAction(engine::Sequence::create(
        engine::Delay::create(kStepSeconds), engine::CallFunc::create(this, &GamePlaySceneDoor::animateFidder)));
}

// Only records that the move is over; the picture on show stays until the step loop next looks at
// the count, up to one step later.
void GamePlaySceneDoor::originalpos() { ++walkEnded; }

void GamePlaySceneDoor::originalposs1()
{
    walkingMother->setVisible(false);
    motherInside->setVisible(true);
    animateNode(nextButton, 0.3f, 1.04f, 1);
}
