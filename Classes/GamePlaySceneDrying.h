// The drying line: the washed garments hung up on the line.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneDrying : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneDrying* create();

protected:
    GamePlaySceneDrying();
};
