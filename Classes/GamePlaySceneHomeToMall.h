// The drive to the mall. For now a bare layer, so the play button has somewhere to go.
#pragma once

#include "core/Layer.h"

namespace engine {
class Scene;
}

class GamePlaySceneHomeToMall : public engine::Layer {
public:
    // A scene holding a new drive-to-the-mall layer.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneHomeToMall* create();

    bool init() override;

protected:
    GamePlaySceneHomeToMall() = default;
};
