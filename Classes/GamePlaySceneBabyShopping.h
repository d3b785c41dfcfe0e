// The baby shop: the light goes on and seven items go into the cart.
#pragma once

#include "ActivityScene.h"

class GamePlaySceneBabyShopping : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneBabyShopping* create();

protected:
    GamePlaySceneBabyShopping();
};
