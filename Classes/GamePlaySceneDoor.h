// The front door: the lock turns, the two door leaves slide apart and the mother walks in,
// stepping and growing smaller, until she stands inside and the next button pulses.
#pragma once

#include "ActivityScene.h"

namespace engine {
class Sprite;
}

class GamePlaySceneDoor : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneDoor* create();

    // One step of the walk: the next frame with its step sound, 0.3 s apart; after the walk
    // has ended, the step that brings the mother inside.
    void animateFidder();
    // The walk has ended.
    void originalpos();
    // The mother stands inside; the next button pulses.
    void originalposs1();

    engine::Sprite* background = nullptr;
    engine::Sprite* doorRight = nullptr;
    engine::Sprite* doorLeft = nullptr;
    engine::Sprite* doorLock = nullptr; // a child of doorRight
    engine::Sprite* parkedCar = nullptr;
    engine::Sprite* tyreLeft = nullptr;
    engine::Sprite* tyreRight = nullptr;
    engine::Sprite* walkingMother = nullptr;
    engine::Sprite* motherInside = nullptr;
    engine::Sprite* doorHintHand = nullptr;
    engine::Sprite* motherHintHand = nullptr;
    bool doorOpened = false;    // the door has been tapped and is opening
    bool motherWalking = false; // the mother has been tapped and walks in
    int walkFrame = 0;          // the walking frame last shown
    int walkEnded = 0;          // the ends of the walk (1 once it is over)

protected:
    GamePlaySceneDoor();

    void clearFlags() override;
    void setUpElements() override;
    // Opens the door, then walks the mother in; never claims the touch.
    bool touchBegan(engine::Touch* touch) override;

private:
    engine::Sprite* addTyre(const char* name, float x);
    void openDoor();
    void walkIn();
};
