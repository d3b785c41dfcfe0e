// The drying line: the ten washed garments are tapped up onto the line one at a time, whites
// then colours; when all hang the sun sets, night falls, and they are dragged back into their
// baskets in the same order.
#pragma once

#include "ActivityScene.h"
#include "DryingTables.h"
#include "WrongPlaceMark.h"

#include <array>

namespace engine {
class ParticleEmitter;
class Sprite;
} // namespace engine

class GamePlaySceneDrying : public ActivityScene {
public:
    static constexpr int kGarments = drying::kGarments;
    // A call-back member, for the tables of which member ends which step.
    using Member = void (GamePlaySceneDrying::*)();

    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneDrying* create();

    // --- arrival on the line: the clip, the next garment pulses (1-4, 5, 6-9) ---
    void istrue();
    void istrue1();
    void istrue2();
    void istrue3();
    void istruee(); // the whites hang: the colours open
    void istrue4();
    void istrue5();
    void istrue6();
    void istrue7();
    void istruee1(); // all hang: the burst, the sun sets, and 5 s later the night
    // Night falls: the prompt, the dark, garment 1 may be taken down.
    void night();
    // --- back in the basket: the next garment of the group may be taken down (1-4, 6-9) ---
    void makefalse();
    void makefalse1();
    void makefalse2();
    void makefalse3();
    void makefalsee();
    void makefalsee1();
    void makefalsee2();
    void makefalsee3();

    // --- the scene's nodes; garments and the per-garment flags are indexed 1 to 10 ---
    engine::Sprite* background = nullptr;
    engine::Sprite* whiteBasketBack = nullptr; // the whites' drop target
    engine::Sprite* whiteBasketFront = nullptr;
    engine::Sprite* colourBasketBack = nullptr; // the colours' drop target
    engine::Sprite* colourBasketFront = nullptr;
    std::array<engine::Sprite*, kGarments + 1> garments{};
    engine::Sprite* clothesLine = nullptr;
    engine::Sprite* nightSplash = nullptr;
    engine::Sprite* sun = nullptr;
    engine::Sprite* whitesHintHand = nullptr;
    engine::Sprite* coloursHintHand = nullptr;
    engine::ParticleEmitter* celebrationBurst = nullptr;

    // --- progress, all false after set-up; isEngaged (the base's) is set while garment 5 or
    // 10 is sent up, and stays set after garment 10 until garment 5 is back in its basket ---
    std::array<bool, kGarments + 1> picked{};    // sent up to the line (never cleared)
    std::array<bool, kGarments + 1> onLine{};    // its flight to the line has ended
    bool coloursOpen = false;                    // garment 5 hangs; the colours may go up
    std::array<bool, kGarments + 1> canReturn{}; // the garment that may now be taken down
    std::array<bool, kGarments + 1> dragging{};  // follows the finger
    bool nextButtonPulsing = false;              // garment 10 has moved; the next button pulses

protected:
    GamePlaySceneDrying();

    void clearFlags() override;
    void setUpElements() override;
    // The hang tests of the whites, their take-down tests, then the colours' hang and
    // take-down tests; only a take-down claims the touch.
    bool touchBegan(engine::Touch* touch) override;
    // The garment taken down follows the finger and lands when it meets its basket.
    void touchMoved(engine::Touch* touch) override;
    // A garment let go anywhere but in its basket is marked where it lies (the cancel alike).
    void touchEnded(engine::Touch* touch) override;

private:
    void pulse(engine::Node* node);
    bool canHang(int k) const;
    void hang(int k);
    void arrived(int k);
    void land(int k);
    void readyToReturn(int k);
    engine::Sprite* hintHandOf(int k) const;

    WrongPlaceMark wrongPlace_;
};
