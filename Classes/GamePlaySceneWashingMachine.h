// The washing machine: the whites, then the colours, loaded, washed and taken out.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneWashingMachine : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneWashingMachine* create();

protected:
    GamePlaySceneWashingMachine();
};
