// The front door: the lock turns, the door opens and the mother walks in.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneDoor : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneDoor* create();

protected:
    GamePlaySceneDoor();
};
