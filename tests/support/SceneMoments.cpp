#include "support/SceneMoments.h"

#include "support/GameHarness.h"

#include "GamePlaySceneBabyShopping.h"
#include "GamePlaySceneDoor.h"
#include "GamePlaySceneDrying.h"
#include "GamePlaySceneHandWash.h"
#include "GamePlaySceneHomeToMall.h"
#include "GamePlaySceneInDoor.h"
#include "GamePlaySceneMallToHome.h"
#include "GamePlayScenePressing.h"
#include "GamePlaySceneSelection.h"
#include "GamePlaySceneWashingMachine.h"
#include "MainMenu.h"
#include "SavePhotoScene.h"

#include "scene/Node.h"
#include "scene/NodeQuery.h"

namespace pbtest {

namespace {

std::string garment(int k) { return "garments[" + std::to_string(k) + "]"; }
std::string shopItem(int k) { return "shopItems[" + std::to_string(k) + "]"; }

// A tap on a named node, then the seconds given.
bool tapThen(GameHarness& game, const std::string& name, double seconds)
{
    if (!game.tapNode(name)) return false;
    game.advance(seconds);
    return true;
}

bool menuBubbles(GameHarness& game)
{
    game.advance(1.5);
    return true;
}

bool choices(GameHarness& game)
{
    game.advance(0.5);
    return true;
}

// The car rolls down, starts and the road scrolls for a second of its 10.5 s.
bool roadToMall(GameHarness& game)
{
    return tapThen(game, "roadCar", 0.5) && tapThen(game, "startCar", 4.2) && tapThen(game, "roadCar", 1.0);
}

bool roadHome(GameHarness& game)
{
    return tapThen(game, "roadCar", 0.5) && tapThen(game, "startCar", 2.0) && tapThen(game, "roadCar", 2.2) &&
           tapThen(game, "roadCar", 1.0);
}

// The light on, items 1 to 6 bought, the 7th reaching the cart with the last burst.
bool lastPurchase(GameHarness& game)
{
    if (!tapThen(game, "switchKnob", 2.0)) return false;
    for (int k = 1; k <= 6; ++k) {
        if (!tapThen(game, shopItem(k), 2.2)) return false;
    }
    return tapThen(game, shopItem(7), 2.05);
}

// The door opened and the mother walking in.
bool walkIn(GameHarness& game)
{
    return tapThen(game, "walkingMother", 0.5) && tapThen(game, "doorRight", 1.5) &&
           tapThen(game, "walkingMother", 1.0);
}

bool walkToBasket(GameHarness& game)
{
    game.tap(700, 150);
    game.advance(0.5);
    return tapThen(game, "walkingMother", 2.0);
}

// Garment 1 poured on (the burst at the bottle's return), scrubbed quickly, and rubbing in the
// hands while the burst's last particles fall.
bool rubInHands(GameHarness& game)
{
    if (!tapThen(game, "tap", 3.3) || !tapThen(game, garment(1), 2.1) || !tapThen(game, "whiteBottle", 7.1)) {
        return false;
    }
    // The sponge rubbed over the lather, a finger of its own, one move a frame.
    const engine::Node* sponge = game.node("sponge");
    if (!sponge) return false;
    const int finger = 9001;
    game.platform().touchDown(finger, engine::NodeQuery::worldBox(sponge).center());
    game.runFrames(1);
    for (int i = 0; i < 60; ++i) {
        game.platform().touchMove(finger, GameHarness::designToWindow(700.f + static_cast<float>(i % 20) * 5.f, 80.f));
        game.runFrames(1);
    }
    game.platform().touchUp(finger, GameHarness::designToWindow(700.f, 80.f));
    game.runFrames(1);
    if (!game.dragNode(garment(1), 736, 300, 10)) return false;
    return tapThen(game, "handsFront", 0.5);
}

// The whites loaded and powdered, the tap opened: the drum turning behind the door, the water
// bar rising and the clock shaking.
bool drumTurning(GameHarness& game)
{
    for (int k = 1; k <= 5; ++k) {
        if (!tapThen(game, garment(k), 2.6)) return false;
    }
    return tapThen(game, "whiteBottle", 6.6) && tapThen(game, "whitesTap", 7.5);
}

// Garment 10 reaching the line with the burst, the sun about to set.
bool lastOnLine(GameHarness& game)
{
    for (int k = 1; k <= 10; ++k) {
        if (!tapThen(game, garment(k), 2.6)) return false;
    }
    return true;
}

// Garments 1 to 9 ironed and hung, garment 10 ironed with the steam and hung with the burst.
bool lastIroned(GameHarness& game)
{
    for (int k = 1; k <= 10; ++k) {
        if (!tapThen(game, garment(k), 2.6)) return false;
        if (!game.dragNode("iron", 444, 90)) return false;
        game.advance(k < 10 ? 3.1 : 2.0);
        if (k == 10) break;
        if (!tapThen(game, garment(k), 2.1)) return false;
    }
    // The steam still rising over garment 10 when it is tapped up with the burst.
    game.advance(1.1);
    return tapThen(game, garment(10), 0.3);
}

// The camera from the ironing room, and the photo finish shown.
bool photoFinish(GameHarness& game) { return tapThen(game, "cameraButton", 1.5); }

engine::Scene* photoAlone() { return SavePhotoScene::scene(nullptr); }

const SceneMoment kMoments[] = {
    {"MainMenu", "bubbles and rays", &MainMenu::scene, &menuBubbles, nullptr},
    {"GamePlaySceneHomeToMall", "road scrolling", &GamePlaySceneHomeToMall::scene, &roadToMall, nullptr},
    {"GamePlaySceneBabyShopping", "last burst", &GamePlaySceneBabyShopping::scene, &lastPurchase, nullptr},
    {"GamePlaySceneMallToHome", "road scrolling", &GamePlaySceneMallToHome::scene, &roadHome, nullptr},
    {"GamePlaySceneDoor", "walking in", &GamePlaySceneDoor::scene, &walkIn, nullptr},
    {"GamePlaySceneInDoor", "walking to the basket", &GamePlaySceneInDoor::scene, &walkToBasket, nullptr},
    {"GamePlaySceneSelection", "the two choices", &GamePlaySceneSelection::scene, &choices, nullptr},
    {"GamePlaySceneHandWash", "rub in the hands", &GamePlaySceneHandWash::scene, &rubInHands, nullptr},
    {"GamePlaySceneWashingMachine", "drum turning", &GamePlaySceneWashingMachine::scene, &drumTurning, nullptr},
    {"GamePlaySceneDrying", "last garment and burst", &GamePlaySceneDrying::scene, &lastOnLine, nullptr},
    {"GamePlayScenePressing", "steam and burst", &GamePlayScenePressing::scene, &lastIroned, nullptr},
    {"SavePhotoScene", "the photo", &photoAlone, &photoFinish, &GamePlayScenePressing::scene},
};

} // namespace

const SceneMoment* sceneMoments(int* count)
{
    *count = static_cast<int>(sizeof(kMoments) / sizeof(kMoments[0]));
    return kMoments;
}

bool playToMoment(GameHarness& game, const SceneMoment& moment)
{
    if (!game.showScene(moment.playedFrom ? moment.playedFrom() : moment.make())) return false;
    if (!moment.playTo(game)) return false;
    return game.runningSceneName() == moment.scene;
}

} // namespace pbtest
