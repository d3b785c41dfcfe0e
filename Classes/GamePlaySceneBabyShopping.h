// The baby shop: the shop opens dark; the light switch turns it on, and then seven items are
// bought one after another, each offered with its pulse and bubble, tapped into the cart and
// cheered with a burst, until the next button pulses.
#pragma once

#include "ActivityScene.h"

#include <array>
#include <string>

namespace engine {
class ParticleEmitter;
class Sprite;
} // namespace engine

class GamePlaySceneBabyShopping : public ActivityScene {
public:
    static constexpr int kItems = 7;

    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneBabyShopping* create();

    // Hides the first bubble and shows item 1's.
    void pop();
    // Arrival in the cart of items 1 to 6 (each offers the next item), and of item 7.
    void alpha();
    void alpha1();
    void alpha2();
    void alpha3();
    void alpha4();
    void alpha5();
    void alpha6();

    // --- the nodes; arrays are indexed by the item's number, 1 to 7 (lamps and lights from 1) ---
    engine::Sprite* background = nullptr;
    engine::Sprite* cartBack = nullptr;
    engine::Sprite* cartFront = nullptr;
    std::array<engine::Sprite*, kItems + 1> shopItems{};
    std::array<engine::Sprite*, kItems + 1> itemBubbles{}; // itemBubbles[k] is shown while item k is offered
    engine::Sprite* introBubble = nullptr;
    engine::Sprite* hintHand = nullptr;
    std::array<engine::Sprite*, 4> shopLights{};
    engine::Sprite* darkness = nullptr;
    engine::Sprite* switchPlate = nullptr;
    engine::Sprite* switchKnob = nullptr;
    std::array<engine::Sprite*, 3> ceilingLamps{};
    engine::Sprite* shopAssistant = nullptr;
    engine::Sprite* shelfStand = nullptr;
    engine::ParticleEmitter* celebrationBurst = nullptr;

    // --- progress, all false after set-up ---
    bool lightsOn = false;
    bool firstItemBought = false;
    std::array<bool, kItems + 1> itemOffered{}; // items 2 to 7: this one is to be bought next

protected:
    GamePlaySceneBabyShopping();

    void clearFlags() override;
    void setUpElements() override;
    // The switch, then each item in turn; every test that holds acts, and the touch is never
    // claimed.
    bool touchBegan(engine::Touch* touch) override;

private:
    bool canBuy(int k) const;
    void buy(int k);
    // The arrival of item k: the burst, and item k + 1 offered when there is one.
    void itemArrived(int k);
};
