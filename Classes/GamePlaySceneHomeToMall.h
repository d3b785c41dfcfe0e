// The drive to the mall: the car leaves the house and the road scrolls past to the left.
#pragma once

#include "RoadTrip.h"

class GamePlaySceneHomeToMall : public RoadTrip {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneHomeToMall* create();

protected:
    GamePlaySceneHomeToMall();
};
