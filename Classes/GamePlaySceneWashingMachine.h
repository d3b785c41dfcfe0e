// The washing machine: the whites, then the colours, each loaded into the drum, given their
// powder and water, washed and dragged back into their basket.
#pragma once

#include "ActivityScene.h"
#include "WashingMachineTables.h"
#include "WrongPlaceMark.h"

#include <cstdint>

namespace engine {
class ProgressBar;
class Sprite;
} // namespace engine

class GamePlaySceneWashingMachine : public ActivityScene {
public:
    static constexpr int kGarments = washingmachine::kGarments;
    // A call-back member, for the tables of which member ends which step.
    using Member = void (GamePlaySceneWashingMachine::*)();

    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneWashingMachine* create();

    // --- arrival in the drum, garment by garment (1-4, 5, 6-9, 10) ---
    void istrue();
    void istrue1();
    void istrue2();
    void istrue3();
    void istruee(); // the whites are in: the burst, the powder prompt, the white bottle pulses
    void istrue4();
    void istrue5();
    void istrue6();
    void istrue7();
    void istruee1(); // the colours are in: the burst, the colour bottle pulses
    // --- back in the basket: the next garment of the group may be taken out (1-4, 6-9) ---
    void makefalse();
    void makefalse1();
    void makefalse2();
    void makefalse3();
    void makefalsee();
    void makefalsee1();
    void makefalsee2();
    void makefalsee3();
    // The colours are all back: the next button pulses and the door opens.
    void makefalsee4();
    // Shows the next powder frame every 0.5 s; after the fifth the taps may turn.
    void animateFidder();
    // A bottle is back upright: the burst, its group's powder is in, its tap pulses.
    void bot();
    void bott1();
    // The drum is full: the clock jiggles and the group's garments turn for 5 s.
    void rotateclothe();
    void rotateclothe1();
    // The wash has ended: the washed pictures, the water gone, the door hint.
    void back();
    void back1();

    // --- the scene's nodes; garments and the per-garment flags are indexed 1 to 10 ---
    engine::Sprite* background = nullptr;
    engine::Sprite* whitesTap = nullptr;
    engine::Sprite* coloursTap = nullptr;
    engine::Sprite* powderTray = nullptr;
    engine::Sprite* programKnob = nullptr;
    engine::Sprite* waterSprite = nullptr;
    engine::Sprite* washClock = nullptr;
    engine::Sprite* machineDoor = nullptr;
    engine::Sprite* doorHintHand = nullptr;
    engine::Sprite* whitesHintHand = nullptr;
    engine::Sprite* coloursHintHand = nullptr;
    engine::Sprite* whiteBasketBack = nullptr;
    engine::Sprite* whiteBasketFront = nullptr;
    engine::Sprite* colourBasketBack = nullptr;
    engine::Sprite* colourBasketFront = nullptr;
    engine::Sprite* machineBody = nullptr;
    engine::Sprite* whiteBottle = nullptr;
    engine::Sprite* colourBottle = nullptr;
    engine::Sprite* powderFlow = nullptr;
    engine::Sprite* garments[kGarments + 1] = {}; // [0] unused
    engine::ProgressBar* waterLevel = nullptr;
    engine::ParticleEmitter* celebrationBurst = nullptr;

    // --- progress, moved only forward ---
    std::int32_t powderFrame = 0;       // the powder frame showing, 0 when none
    bool picked[kGarments + 1] = {};    // sent into the drum (never cleared)
    bool inMachine[kGarments + 1] = {}; // its flight into the drum has ended
    bool canReturn[kGarments + 1] = {}; // the one that may now be dragged back
    bool dragging[kGarments + 1] = {};  // follows the finger
    bool coloursOpen = false;           // the whites are back; the colours may go in
    bool whiteBottleReady = false;
    bool colourBottleReady = false;
    bool whitePowderIn = false;
    bool colourPowderIn = false;
    bool tapReady = false; // the powder frames have finished
    bool whitesDoorReady = false;
    bool coloursDoorReady = false;

protected:
    GamePlaySceneWashingMachine();

    void clearFlags() override;
    void setUpElements() override;
    // The door, the garments' loads and take-outs, the bottles and the taps, in that order;
    // claims the touch only when a garment is taken out to be dragged.
    bool touchBegan(engine::Touch* touch) override;
    // Drags the garment being taken out; it lands when it meets its basket.
    void touchMoved(engine::Touch* touch) override;
    // A garment let go anywhere but in its basket is marked where it lies (the cancel alike).
    void touchEnded(engine::Touch* touch) override;

private:
    void pulse(engine::Node* node);
    void fireBurst();

    // The load test of garment k: earlier ones of its group in the drum, it and later ones not.
    bool mayLoad(int k) const;
    void load(int k);
    // Sets inMachine k and starts the pulse of garment k + 1.
    void arrive(int k);
    // The take-out of garment k: it alone of its group follows the finger.
    void takeOut(int k);
    // Pulses garment k and lets it be taken out.
    void handOnTo(int k);
    // Garment k has met its basket.
    void land(int k);
    void whitesLanded();
    void coloursLanded();

    void pour(engine::Sprite* bottle, bool& readyFlag, const washingmachine::BottlePour& pour, Member whenBack);
    // The tap turns, the water rises, the group goes behind the closed door.
    void startFill(engine::Sprite* tap, engine::Sprite* otherTap, int firstGarment, Member whenFull);
    void startWash(int firstGarment, Member whenWashed);
    void endWash(int firstGarment);
    void setGroupZ(int firstGarment, int z);
    engine::Sprite* hintHandOf(int k) const;

    WrongPlaceMark wrongPlace_;
};
