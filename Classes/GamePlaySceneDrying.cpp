#include "GamePlaySceneDrying.h"

#include "Music.h"
#include "Utils.h"

#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/ParticleEmitter.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <cstdio>
#include <string>

using namespace drying;

namespace {

using Scene = GamePlaySceneDrying;

constexpr const char* kSelectSound = "Sounds/select-2.mp3";
constexpr const char* kClipSound = "Sounds/hang-on-wire/hang-on-wire.mp3";
constexpr const char* kNightPrompt = "Sounds/hang-on-wire/drop-down.mp3";

constexpr int kSkyZ = -1; // and the sun, drawn over the sky
constexpr int kBackgroundZ = 0;
constexpr int kLineZ = 3;
constexpr int kGarmentZ = 4; // and the baskets' backs
constexpr int kBasketFrontZ = 5;
constexpr int kNightZ = 7; // and the hint hands, drawn over the night

// Which member a garment's arrival on the line calls.
const Scene::Member kArrival[kGarments + 1] = {
    nullptr,         &Scene::istrue,  &Scene::istrue1, &Scene::istrue2, &Scene::istrue3,  &Scene::istruee,
    &Scene::istrue4, &Scene::istrue5, &Scene::istrue6, &Scene::istrue7, &Scene::istruee1,
};

// Which member a garment's landing in its basket calls; the last of each group has its own steps.
const Scene::Member kLanding[kGarments + 1] = {
    nullptr, &Scene::makefalse,  &Scene::makefalse1,  &Scene::makefalse2,  &Scene::makefalse3,
    nullptr, &Scene::makefalsee, &Scene::makefalsee1, &Scene::makefalsee2, &Scene::makefalsee3,
    nullptr,
};

std::string garmentName(int k) { return "garments[" + std::to_string(k) + "]"; }

} // namespace

engine::Scene* GamePlaySceneDrying::scene() { return sceneWith(create()); }

GamePlaySceneDrying* GamePlaySceneDrying::create() { return setUp(new GamePlaySceneDrying()); }

GamePlaySceneDrying::GamePlaySceneDrying() : ActivityScene(ActivityKind::Drying) {}

void GamePlaySceneDrying::clearFlags()
{
    picked.fill(false);
    onLine.fill(false);
    canReturn.fill(false);
    dragging.fill(false);
    coloursOpen = false;
    nextButtonPulsing = false;
}

void GamePlaySceneDrying::pulse(engine::Node* node) { animateNode(node, kPulseSeconds, kPulseScale, 1); }

void GamePlaySceneDrying::setUpElements()
{
    addPicture(nullptr, "MainMenu/sky.png", 480, 409, kSkyZ);
    background = addPicture("background", "drying/bg.png", 480, 320, kBackgroundZ);
    whiteBasketBack = addPicture("whiteBasketBack", "MachineWash/white-in.png", 796.5f, 46, kGarmentZ);
    whiteBasketFront = addPicture("whiteBasketFront", "MachineWash/white-out.png", 796.5f, 56.5f, kBasketFrontZ);
    colourBasketBack = addPicture("colourBasketBack", "MachineWash/colour-b-1.png", 207, 50.5f, kGarmentZ);
    colourBasketFront = addPicture("colourBasketFront", "MachineWash/colour-b-2.png", 207, 49, kBasketFrontZ);
    for (int k = 1; k <= kGarments; ++k) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "MachineWash/c-%d.png", k); // asset frames 1..10
        garments[k] = addPicture(garmentName(k).c_str(), picture, kGarment[k].start.x, kGarment[k].start.y, kGarmentZ);
    }
    pulse(garments[1]);
    clothesLine = addPicture("clothesLine", "drying/crop.png", 475.5f, 356.7f, kLineZ);
    nightSplash = addPicture("nightSplash", "drying/splash.png", 480, 320, kNightZ);
    nightSplash->setVisible(false);

    // The sun keeps the same shape on any window: one scale from the width.
    sun = engine::Sprite::create("MainMenu/sun-out.png");
    sun->setName("sun");
    sun->setScale(Utils::getWidth(1));
    sun->setPosition(Utils::designToWindow({799.5f, 556}));
    addChild(sun, kSkyZ);
    sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSunTurnSeconds, kSunTurnDegrees)));

    whitesHintHand = addPicture("whitesHintHand", "hand.png", 796.5f, 149.5f, kNightZ);
    whitesHintHand->setVisible(false);
    coloursHintHand = addPicture("coloursHintHand", "hand.png", 207, 150, kNightZ);
    coloursHintHand->setVisible(false);
    celebrationBurst = addCelebrationBurst();
}

// --- touches ---

bool GamePlaySceneDrying::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 l = touch->location();
    auto hangTests = [this, l](int first) {
        for (int k = first; k <= lastOfGroup(first); ++k) {
            if (garments[k]->boundingBox().containsPoint(l) && canHang(k)) hang(k);
        }
    };
    // The garment whose turn it is to come down is claimed: its moves follow.
    auto takeDownTests = [this, l](int first) {
        for (int k = first; k <= lastOfGroup(first); ++k) {
            if (!garments[k]->boundingBox().containsPoint(l) || !canReturn[k]) continue;
            wrongPlace_.clear(garments[k]);
            garments[k]->stopAllActions();
            for (int j = first; j <= lastOfGroup(first); ++j) dragging[j] = false;
            dragging[k] = true;
            return true;
        }
        return false;
    };
    hangTests(1);
    if (takeDownTests(1)) return true;
    hangTests(kLastWhite + 1);
    return takeDownTests(kLastWhite + 1);
}

// Garment k goes up only when every garment before it in its group hangs and none from it on
// does; the colours only once the whites hang, and the last of each group only while nothing
// else is on its way.
bool GamePlaySceneDrying::canHang(int k) const
{
    if (picked[k]) return false;
    const int first = firstOfGroup(k);
    for (int j = first; j < k; ++j) {
        if (!onLine[j]) return false;
    }
    for (int j = k; j <= lastOfGroup(k); ++j) {
        if (onLine[j]) return false;
    }
    if (!isWhite(k) && !coloursOpen) return false;
    if (k == lastOfGroup(k) && isEngaged) return false;
    return true;
}

void GamePlaySceneDrying::hang(int k)
{
    engine::Sprite* garment = garments[k];
    Music::playSound(kSelectSound);
    garment->stopAllActions(); // ends its pulse
    picked[k] = true;
    if (k == lastOfGroup(k)) isEngaged = true;
    garment->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::Delay::create(kHangDelay),
                                 engine::MoveBy::create(kHangSeconds, Utils::designToWindow(kGarment[k].hangMove)),
                                 engine::CallFunc::create(this, kArrival[k])),
        engine::ScaleTo::create(kHangScaleSeconds, Utils::getWidth(kHangScale), Utils::getHeight(kHangScale))));
}

void GamePlaySceneDrying::touchMoved(engine::Touch* touch)
{
    const engine::Vec2 l = touch->location();
    for (int k = 1; k <= kGarments; ++k) {
        if (!dragging[k]) continue;
        if (k == kGarments && !nextButtonPulsing) {
            nextButtonPulsing = true;
            pulse(nextButton);
        }
        engine::Sprite* garment = garments[k];
        // Under a finger again (a second one may have let go of it meanwhile).
        wrongPlace_.clear(garment);
        // Not fitted again: it keeps the scale at which the take-down stopped its pulse.
        garment->setPosition(l);
        const engine::Sprite* basket = isWhite(k) ? whiteBasketBack : colourBasketBack;
        if (!garment->boundingBox().intersectsRect(basket->boundingBox())) continue;
        garment->setPosition(Utils::designToWindow(kGarment[k].returnSpot));
        dragging[k] = false;
        canReturn[k] = false;
        land(k);
    }
}

// The hand over garment k's own basket.
engine::Sprite* GamePlaySceneDrying::hintHandOf(int k) const { return isWhite(k) ? whitesHintHand : coloursHintHand; }

// Let go short of its basket, the garment stays where it lies and must be dragged again, and
// the garments after it wait: it pulses there and the hand points at its basket until it is
// taken again; then it is back at the scale it was let go at.
void GamePlaySceneDrying::touchEnded(engine::Touch*)
{
    for (int k = 1; k <= kGarments; ++k) {
        if (dragging[k]) wrongPlace_.mark(garments[k], pulseAction(kPulseSeconds, kPulseScale, 1), hintHandOf(k));
    }
}

void GamePlaySceneDrying::land(int k)
{
    if (const Member next = kLanding[k]) {
        (this->*next)();
    } else if (k == kLastWhite) {
        readyToReturn(kLastWhite + 1);
        isEngaged = false;
        whitesHintHand->setVisible(false);
        coloursHintHand->setVisible(true);
    } else {
        coloursHintHand->setVisible(false);
        celebrationBurst->reset();
        stopReminding();
    }
}

// --- timed chains ---

void GamePlaySceneDrying::arrived(int k)
{
    if (k == kGarments) celebrationBurst->reset();
    Music::playSound(kClipSound);
    onLine[k] = true;
    if (k < kGarments) {
        pulse(garments[k + 1]);
        waitForChild();
        if (k == kLastWhite) coloursOpen = true;
        isEngaged = false;
        return;
    }
    stopReminding();
    // All hang: the last garment leaves the scene engaged; the sun sets, and when it is down
    // night falls.
    nightSplash->runAction(
        engine::Sequence::create(engine::Delay::create(kNightDelay), engine::CallFunc::create(this, &Scene::night)));
    sun->runAction(engine::MoveBy::create(kSunSetSeconds, Utils::designToWindow(kSunSet)));
}

void GamePlaySceneDrying::night()
{
    Music::playSound(kNightPrompt);
    nightSplash->setVisible(true);
    readyToReturn(1);
    whitesHintHand->setVisible(true);
}

// Garment k is the one that may come down next: it pulses.
void GamePlaySceneDrying::readyToReturn(int k)
{
    canReturn[k] = true;
    pulse(garments[k]);
    waitForChild(kNightPrompt);
}

void GamePlaySceneDrying::istrue() { arrived(1); }
void GamePlaySceneDrying::istrue1() { arrived(2); }
void GamePlaySceneDrying::istrue2() { arrived(3); }
void GamePlaySceneDrying::istrue3() { arrived(4); }
void GamePlaySceneDrying::istruee() { arrived(5); }
void GamePlaySceneDrying::istrue4() { arrived(6); }
void GamePlaySceneDrying::istrue5() { arrived(7); }
void GamePlaySceneDrying::istrue6() { arrived(8); }
void GamePlaySceneDrying::istrue7() { arrived(9); }
void GamePlaySceneDrying::istruee1() { arrived(10); }

void GamePlaySceneDrying::makefalse() { readyToReturn(2); }
void GamePlaySceneDrying::makefalse1() { readyToReturn(3); }
void GamePlaySceneDrying::makefalse2() { readyToReturn(4); }
void GamePlaySceneDrying::makefalse3() { readyToReturn(5); }
void GamePlaySceneDrying::makefalsee() { readyToReturn(7); }
void GamePlaySceneDrying::makefalsee1() { readyToReturn(8); }
void GamePlaySceneDrying::makefalsee2() { readyToReturn(9); }
void GamePlaySceneDrying::makefalsee3() { readyToReturn(10); }
