// A drive between the house and the mall: a tap calls the car down to the road, a second tap
// drives it, the tyres spin and the road scrolls past, and at the end the next button pulses.
// The drive to the mall and the drive home share this; each gives its own values.
#pragma once

#include "ActivityScene.h"

#include "base/Vec2.h"

namespace engine {
class Sprite;
}

// What tells one drive from the other. Points and offsets are design units.
struct RoadTripValues {
    struct Strip {
        const char* picture;
        float startX; // where the strip stands at the start
        float endX;   // where the drive leaves it
    };
    Strip strips[4];       // road strips 1 to 4
    bool roadCarFirst;     // the road car is made before the start car, which then draws over it
    bool roadCarMirrored;  // the road car faces the other way
    engine::Vec2 startCar; // the car standing at the start
    engine::Vec2 hint;     // the hand over the standing car
    float tyreLeftX;
    engine::Vec2 roll;        // the standing car's way down to the road
    engine::Vec2 roadHint;    // the hand over the road car
    float tyreTurn;           // degrees the tyres turn every 2 s (the sign is the direction)
    const char* arrivalSound; // said when the drive is over
};

class RoadTrip : public ActivityScene {
public:
    static constexpr int kStripCount = 4;

    // Ends the roll down to the road: the road car, its tyres and the hand take over.
    void istrue4();
    // Ends the drive: the engine falls silent, the tyres stop, the arrival is said and the
    // next button pulses.
    void endTravel();

    engine::Sprite* roadStrips[kStripCount] = {}; // strip k at index k - 1
    engine::Sprite* startCar = nullptr;
    engine::Sprite* roadCar = nullptr;
    engine::Sprite* tyreLeft = nullptr;
    engine::Sprite* tyreRight = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* sunRays = nullptr;
    bool carBusy = false;   // the car is moving; taps on it are ignored
    bool carCalled = false; // the first tap has sent the car down to the road

protected:
    // values must outlive the scene (the drives keep theirs in static tables).
    RoadTrip(ActivityKind kind, const RoadTripValues& values);

    void clearFlags() override;
    void setUpElements() override;
    // Calls the car, then drives it; never claims the touch.
    bool touchBegan(engine::Touch* touch) override;

private:
    void addStartCar();
    void addRoadCar();
    engine::Sprite* addTyre(const char* name, float x);
    void callCar();
    void drive();

    const RoadTripValues& values_;
};
