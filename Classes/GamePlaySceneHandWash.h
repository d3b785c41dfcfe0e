// The hand wash: ten garments washed one by one in the basin, scrubbed, rubbed and rinsed.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneHandWash : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneHandWash* create();

protected:
    GamePlaySceneHandWash();
};
