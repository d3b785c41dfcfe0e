// The ironing room: ten washed garments wait in two baskets; one at a time goes to the
// ironing stand, the iron is rubbed over it, and a tap hangs it on its hanger. The camera
// button takes the picture that the photo finish shows.
#pragma once

#include "ActivityScene.h"

#include <array>
#include <vector>

namespace engine {
class ParticleEmitter;
class Sprite;
} // namespace engine

class GamePlayScenePressing : public ActivityScene {
public:
    static constexpr int kGarments = 10;

    // A scene holding a new ironing layer.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlayScenePressing* create();

    // Arrival on the stand of the colours 1 to 5 ...
    void istrue();
    void istrue1();
    void istrue2();
    void istrue3();
    void istruee();
    // ... and of the whites 6 to 10.
    void istrue4();
    void istrue5();
    void istrue6();
    void istrue7();
    void istruee1();
    // End of the ironing of garment 1 (check), and of garments 2 to 10 (check1 ... check9).
    void check();
    void check1();
    void check2();
    void check3();
    void check4();
    void check5();
    void check6();
    void check7();
    void check8();
    void check9();

    // --- the nodes; arrays are indexed by the garment's number, 1 to 10 ---
    engine::Sprite* background = nullptr;
    engine::Sprite* photoFrame = nullptr; // shown when the photo is taken
    engine::Sprite* whiteBasketBack = nullptr;
    engine::Sprite* whiteBasketFront = nullptr;
    engine::Sprite* colourBasketBack = nullptr;
    engine::Sprite* colourBasketFront = nullptr;
    std::array<engine::Sprite*, kGarments + 1> garments{};
    engine::Sprite* iron = nullptr;
    engine::Sprite* ironingStand = nullptr;
    std::array<engine::Sprite*, kGarments + 1> hangers{};
    engine::ParticleEmitter* steamEmitter = nullptr;
    engine::ParticleEmitter* celebrationBurst = nullptr;

    // --- progress, all false after set-up; isEngaged (the base's) is set while a colour
    // garment travels to the stand ---
    bool ironEnabled = false;                      // a garment has arrived on the stand; the iron may be picked up
    bool ironHeld = false;                         // the iron has been picked up and follows the finger
    bool whitesOpen = false;                       // garment 5's ironing has ended; the whites may go
    std::array<bool, kGarments + 1> picked{};      // sent to the stand
    std::array<bool, kGarments + 1> onBoard{};     // on the stand, waiting for the iron
    std::array<bool, kGarments> ironed{};          // garments 1 to 9: ironing ended (10 has none)
    std::array<bool, kGarments + 1> readyToHang{}; // ironed, waiting for the tap that hangs it

    static constexpr float kIronRestX = 638.f; // design point where a released iron rests
    static constexpr float kIronRestY = 132.f;

protected:
    GamePlayScenePressing();

    void clearFlags() override;
    void setUpElements() override;
    // The whites (pick, then hang, each in turn), the iron, then the colours; every test
    // that holds acts, and only picking up the iron claims the touch.
    bool touchBegan(engine::Touch* touch) override;
    // The held iron follows the finger; its first contact with a garment on the stand starts
    // the ironing.
    void touchMoved(engine::Touch* touch) override;
    // The iron goes back to its rest.
    void touchEnded(engine::Touch* touch) override;
    // Takes the photo, then leaves for the photo finish.
    void cameraButtonPressed() override;
    // Draws photoNodes, in order and each in its own place, into a window-sized picture and
    // saves it as "picture1.png" and "GalleryImageName.png" (PNG data in both). A save that
    // fails is logged; the photo finish then shows what it finds.
    void takePhoto();

    // The nodes the photo shows, the first drawn beneath the rest: the frame, the room, the
    // garments, the hangers and the baskets; never the iron, the stand, the steam, the burst
    // or the buttons.
    std::vector<engine::Node*> photoNodes;

private:
    engine::Sprite* addUniformPicture(const std::string& name, const char* path, float x, float y, int z);
    void addSteam();
    bool canSend(int k) const;
    void sendToStand(int k);
    void hangUp(int k);
    void arrived(int k);
    void ironingEnded(int k);
};
