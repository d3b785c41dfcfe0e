/*
 * Plays a car ride in two taps. The first, on the standing car, starts a 4 s roll whose end
 * callback swaps that car for the hidden road car and its tyres; the second, on the road car,
 * spins the tyres and slides the road strips until a timed callback ends the ride. Two flags link
 * touches and callbacks: carCalled lets the roll start once, and carBusy blocks the drive during
 * the roll. The values that differ between rides come from values_, in design units that Utils
 * maps to the window.
 */
#include "RoadTrip.h"

#include "Music.h"
#include "Utils.h"

#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <string>

namespace {

constexpr engine::Vec2 kRoadCar(480.f, 128.f);
constexpr float kTyreRightX = 640.f;
constexpr float kTyreY = 48.f;
constexpr engine::Vec2 kSky(480.f, 409.f);
constexpr float kStartCarScale = 0.7f;
constexpr float kRollSeconds = 4.f;
constexpr float kTyreTurnSeconds = 2.f;
constexpr float kRoadDelay = 0.5f;
constexpr float kRoadSeconds = 10.f;
// Equals kRoadDelay + kRoadSeconds, 0.5 + 10, so the arrival comes as the strips reach their end.
// Change the three together.
constexpr float kTravelSeconds = 10.5f;
constexpr const char* kCarTapSound = "Sounds/select-2.mp3";
constexpr const char* kEngineLoop = "Sounds/mommy-going-for-shopping/car-running.mp3";

} // namespace

RoadTrip::RoadTrip(ActivityKind kind, const RoadTripValues& values) : ActivityScene(kind), values_(values) {}

void RoadTrip::clearFlags()
{
    // With both flags down only the start car answers a tap, since drive() also needs carCalled.
    carBusy = false;
    carCalled = false;
}

void RoadTrip::addStartCar()
{
    // A plain scale, not fitted: the roll down makes up the window's factor.
    startCar = engine::Sprite::create("HomeToMall/car-1.png");
    startCar->setName("startCar");
    startCar->setPosition(Utils::designToWindow(values_.startCar));
    // On a window 1920 wide, getWidth(1) is 2, so the roll takes the x scale from 0.7 to 1.4.
    startCar->setScale(kStartCarScale);
    addChild(startCar, 2);
}

void RoadTrip::addRoadCar()
{
    roadCar = addPicture("roadCar", "HomeToMall/car-2.png", kRoadCar.x, kRoadCar.y, 2, FitMeasure::AfterPlacing);
    roadCar->setFlipX(values_.roadCarMirrored);
    roadCar->setVisible(false);
}

engine::Sprite* RoadTrip::addTyre(const char* name, float x)
{
    // Round on every window: one scale on both axes.
    engine::Sprite* tyre = engine::Sprite::create("HomeToMall/tire.png");
    tyre->setName(name);
    tyre->setPosition(Utils::designToWindow({x, kTyreY}));
    // H / 640, so a window 1280 high gives scale 2 on both axes, whatever its width.
    tyre->setScale(Utils::getHeight(1));
    tyre->setVisible(false);
    addChild(tyre, 2);
    return tyre;
}

void RoadTrip::setUpElements()
{
    for (int k = 1; k <= kStripCount; ++k) {
        const RoadTripValues::Strip& strip = values_.strips[k - 1];
        engine::Sprite* sprite = engine::Sprite::create(strip.picture);
        sprite->setName("roadStrips[" + std::to_string(k) + "]");
        // Anchored at its corner, a strip has its left edge at startX, and at endX after the
        // drive.
        sprite->setAnchorPoint({0.f, 0.f});
        sprite->setPosition(Utils::designToWindow({strip.startX, 0.f}));
        Utils::makeMultiResolution(sprite);
        addChild(sprite, 0);
        roadStrips[k - 1] = sprite;
    }
    // Both cars share z 2, so the order they are added in decides which one covers the other.
    if (values_.roadCarFirst) {
        addRoadCar();
        addStartCar();
    } else {
        addStartCar();
        addRoadCar();
    }
    hintHand = addPicture("hintHand", "hand.png", values_.hint.x, values_.hint.y, 2, FitMeasure::AfterPlacing);
    tyreLeft = addTyre("tyreLeft", values_.tyreLeftX);
    addPicture(nullptr, "MainMenu/sky.png", kSky.x, kSky.y, -1, FitMeasure::AfterPlacing);
    sunRays = addPicture("sunRays", "MainMenu/ray.png", kSky.x, kSky.y, -1, FitMeasure::AfterPlacing);
    tyreRight = addTyre("tyreRight", kTyreRightX);
}

bool RoadTrip::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = touch->location();
    // callCar() raises both flags, so a touch inside both boxes cannot call the car and start the
    // drive at once.
    if (startCar->boundingBox().containsPoint(point) && !carCalled) callCar();
    // The road car's box counts while it is still hidden; the flags keep it from driving early.
    if (roadCar->boundingBox().containsPoint(point) && carCalled && !carBusy) drive();
    return false;
}

void RoadTrip::callCar()
{
    Music::playSound(kCarTapSound);
    carBusy = true;
    hintHand->setVisible(false);
    carCalled = true;
    stopReminding();
    // The car grows by the window's factor while it comes down.
    startCar->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::MoveBy::create(kRollSeconds, Utils::designToWindow(values_.roll)),
                                 engine::CallFunc::create(this, &RoadTrip::istrue4)),
        engine::ScaleBy::create(kRollSeconds, Utils::getWidth(1), Utils::getHeight(1))));
}

void RoadTrip::istrue4()
{
    // carCalled stays up while carBusy drops: the one combination in which touchBegan() lets
    // drive() run.
    carBusy = false;
    hintHand->setVisible(true);
    hintHand->setPosition(Utils::designToWindow(values_.roadHint));
    startCar->setVisible(false);
    roadCar->setVisible(true);
    tyreLeft->setVisible(true);
    tyreRight->setVisible(true);
    waitForChild();
}

void RoadTrip::drive()
{
    Music::playSound(kCarTapSound);
    hintHand->setVisible(false);
    // endTravel() leaves this up, so more taps on the road car do not start a second drive.
    carBusy = true;
    stopReminding();
    Music::playEffectInLoop(kEngineLoop, true);
    for (engine::Sprite* tyre : {tyreRight, tyreLeft}) {
        // This turn has no end of its own; endTravel() has to stop it.
        tyre->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTyreTurnSeconds, values_.tyreTurn)));
    }
    for (int k = 1; k <= kStripCount; ++k) {
        roadStrips[k - 1]->runAction(engine::Sequence::create(
            engine::Delay::create(kRoadDelay),
            engine::MoveTo::create(kRoadSeconds, Utils::designToWindow({values_.strips[k - 1].endX, 0.f}))));
    }
    // Runs on the scene itself, beside the strips' own sequences, so one callback ends the ride
    // for all of them.
    runAction(engine::Sequence::create(engine::Delay::create(kTravelSeconds),
                                       engine::CallFunc::create(this, &RoadTrip::endTravel)));
}

void RoadTrip::endTravel()
{
    // This also ends the engine loop.
    Music::stopAllEffect();
    tyreLeft->stopAllActions();
    tyreRight->stopAllActions();
    Music::playSound(values_.arrivalSound);
    animateNode(nextButton, 0.3f, 1.04f, 1);
}
