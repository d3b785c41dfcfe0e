// The wash selection: the washing machine or the hands, two pulsing pictures; a tap on one
// says it aloud and fades over to that way of washing.
#pragma once

#include "ActivityScene.h"

namespace engine {
class Sprite;
}

class GamePlaySceneSelection : public ActivityScene {
public:
    // A scene holding a new selection layer.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneSelection* create();

    engine::Sprite* background = nullptr;
    engine::Sprite* windowGlass = nullptr;
    engine::Sprite* windowInside = nullptr;
    engine::Sprite* machineChoice = nullptr;
    engine::Sprite* handChoice = nullptr;
    engine::Sprite* sunInner = nullptr;
    engine::Sprite* sunOuter = nullptr;
    // A choice once made is not made again while the scene fades out.
    bool machineChosen = false;
    bool handChosen = false;

protected:
    GamePlaySceneSelection();

    void clearFlags() override;
    void setUpElements() override;
    // Tests both choices against their boxes of the moment; never claims the touch, so a tap
    // that meets no choice goes on to the home button.
    bool touchBegan(engine::Touch* touch) override;
};
