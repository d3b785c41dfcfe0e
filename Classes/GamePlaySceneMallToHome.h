// The drive home: the mirror of the drive to the mall; the road scrolls past to the right.
#pragma once

#include "RoadTrip.h"

class GamePlaySceneMallToHome : public RoadTrip {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneMallToHome* create();

protected:
    GamePlaySceneMallToHome();
};
