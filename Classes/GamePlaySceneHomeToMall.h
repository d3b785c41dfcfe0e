// The drive to the mall: the car leaves the house and the road scrolls past.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneHomeToMall : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneHomeToMall* create();

protected:
    GamePlaySceneHomeToMall();
};
