// The hand wash: ten garments washed one by one. The tap is opened once; then each garment
// goes to the table, gets powder from its group's bottle, is scrubbed with the sponge, is
// carried into the rubbing hands, rubbed, and carried into its group's rinse bucket.
#pragma once

#include "ActivityScene.h"
#include "WrongPlaceMark.h"

#include "base/Vec2.h"

#include <array>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class GamePlaySceneHandWash : public ActivityScene {
public:
    // A scene holding a new layer of this activity.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlaySceneHandWash* create();

    // This scene's pulse, forever: wait 0.3 s, scale by 1.04 in 0.3 s, the reverse of that.
    void animateNode(engine::Node* node);
    using ActivityScene::animateNode;
    // Clears the busy flag and hides the water stream.
    void unEnguage() override;

    // The water: the stream's frames, and the basin filling.
    void animateFall();
    void animateWater();
    // Arrival on the table of garments 1 to 10.
    void istrue();
    void istrue1();
    void istrue2();
    void istrue3();
    void istruee();
    void istrue4();
    void istrue5();
    void istrue6();
    void istrue7();
    void istruee1();
    // The powder's frames, and the white and the colour bottle back in place.
    void animateFidder();
    void bot();
    void bott1();
    // The end of the rub of garments 1 to 10: the rubbed picture, ready for the bucket.
    void change();
    void change1();
    void change2();
    void change3();
    void change4();
    void change5();
    void change6();
    void change7();
    void change8();
    void change9();

    // --- the nodes; arrays are indexed by the garment's number, 1 to 10 ---
    engine::Sprite* background = nullptr;
    engine::Sprite* tap = nullptr;
    engine::Sprite* basinWater = nullptr;
    engine::Sprite* whiteBasketFront = nullptr;
    engine::Sprite* whiteBasketBack = nullptr;
    engine::Sprite* colourBasketFront = nullptr;
    engine::Sprite* colourBasketBack = nullptr;
    engine::Sprite* waterStream = nullptr; // its tag counts the stream's frames
    engine::Sprite* sponge = nullptr;
    engine::Sprite* whiteBucketFront = nullptr;
    engine::Sprite* whiteBucketBack = nullptr;
    engine::Sprite* colourBucketFront = nullptr;
    engine::Sprite* colourBucketBack = nullptr;
    engine::Sprite* whiteBottle = nullptr;
    engine::Sprite* colourBottle = nullptr;
    std::array<engine::Sprite*, 11> garments{};
    engine::Sprite* handsBack = nullptr;
    engine::Sprite* handsFront = nullptr;
    engine::Sprite* powderFlow = nullptr;
    engine::Sprite* lather1 = nullptr;
    engine::Sprite* lather2 = nullptr;
    engine::Sprite* rubHintHand = nullptr;
    engine::Sprite* bucketHintHand = nullptr;
    engine::ParticleEmitter* celebrationBurst = nullptr;

    // --- progress; all zero after set-up (isEngaged is the shared busy flag) ---
    using PerGarment = std::array<bool, 11>;
    float scrubProgress = 0.f; // 0..255, also the lathers' opacity
    int powderFrame = 0;       // the powder frame last shown
    bool tapOpened = false;
    bool spongeReady = false;
    bool spongeHeld = false;
    bool readyForHands = false;
    bool whitePowderIn = false;
    bool colourPowderIn = false;
    PerGarment onTable{};
    bool whitesPlaced = false;
    bool whiteBottleReady = false;
    bool colourBottleReady = false;
    PerGarment carriedToHands{};
    PerGarment inHands{};
    PerGarment rinseReady{};
    PerGarment carriedToBucket{};
    PerGarment inBucket{};
    bool scrubSoundOn = false;
    PerGarment rubAvailable{};
    PerGarment rubDone{};

protected:
    GamePlaySceneHandWash();

    void clearFlags() override;
    void setUpElements() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    void addCelebration();
    void openTap();
    // Garment k to the table, when its conditions hold.
    void trySendToTable(int k, engine::Vec2 at);
    bool mayGoToTable(int k) const;
    void arriveOnTable(int k);
    // The picks report the touch as taken.
    bool tryPickForHands(int k, engine::Vec2 at);
    bool tryPickForBucket(int k, engine::Vec2 at);
    void tryPour(engine::Sprite* bottle, bool ready, bool& powderIn, int groupOf, engine::Vec2 at);
    void bottleBack(engine::Sprite* bottle);
    void startRub(int k);
    void changeGarment(int k);
    void carryToHands(int k, engine::Vec2 at);
    void carryToBucket(int k, engine::Vec2 at);
    void scrub(engine::Vec2 at);
    static bool inside(const engine::Node* node, engine::Vec2 at);
    // This scene's pulse as an action not yet run.
    static engine::Action* growPulse();
    // The touch's tests in their fixed order; true when a pick or the sponge takes the touch.
    bool testTouch(engine::Vec2 at);
    // Every garment still carried when the touch goes is let go where it lies.
    void markLetGo();
    // Stops every action of the node and puts it back at the size its pulse started from.
    void stopPulse(engine::Node* node);

    struct PulseRest {
        engine::Node* node;
        float scaleX;
        float scaleY;
    };
    std::vector<PulseRest> pulseRests_;
    WrongPlaceMark wrongPlace_;
};
