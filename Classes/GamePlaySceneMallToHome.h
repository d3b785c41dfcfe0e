// The drive home: the mirror of the drive to the mall.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneMallToHome : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneMallToHome* create();

protected:
    GamePlaySceneMallToHome();
};
