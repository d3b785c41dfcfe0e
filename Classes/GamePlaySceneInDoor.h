// Unpacking indoors: a tap on the mother walks her into the room, growing smaller, one step
// every 0.4 s; then she drops the shopping bag, which slides down and opens on three new
// garments and her speech bubble, and the next button pulses.
#pragma once

#include "ActivityScene.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
} // namespace engine

class GamePlaySceneInDoor : public ActivityScene {
public:
    static constexpr int kDecorations = 4;

    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneInDoor* create();

    // One step of the walk: the next frame of 2 to 6 with its sound, and the next step 0.4 s
    // later; the first step after the walk has ended drops the bag instead.
    void animateFidder();
    // The end of the walk.
    void originalpos();
    // The mother drops the bag; it slides down and shrinks.
    void originalposs1();
    // The mother takes her talking pose; the next button pulses.
    void istrue1();
    // The bag has landed: it opens on the garments and the bubble.
    void istrue();

    // --- the nodes; the decorations are numbered 1 to 4 ---
    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, kDecorations + 1> blinkingDecor{};
    engine::Sprite* walkingMother = nullptr;
    engine::Sprite* shoppingBag = nullptr;
    engine::Sprite* redGarment = nullptr;
    engine::Sprite* blueGarment = nullptr;
    engine::Sprite* whiteGarment = nullptr;
    engine::Sprite* talkingMother = nullptr;
    engine::Sprite* speechBubble = nullptr;
    engine::Sprite* hintHand = nullptr;

    // --- progress ---
    bool motherWalking = false;
    int walkFrame = 1; // the walking frame last shown
    int walkEnded = 0; // 1 once the walk is over

protected:
    GamePlaySceneInDoor();

    void clearFlags() override;
    void setUpElements() override;
    // The mother, once; the touch is never claimed.
    bool touchBegan(engine::Touch* touch) override;
};
