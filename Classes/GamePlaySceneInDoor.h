// Unpacking indoors: the new things come out of the shopping bags.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneInDoor : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneInDoor* create();

protected:
    GamePlaySceneInDoor();
};
