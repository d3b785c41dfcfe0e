#include "GamePlaySceneMallToHome.h"

namespace {

// The same road laid out from right to left: the mall's end is on screen at the start, the
// road slides right by 2880 and the house's end ("HomeToMall/1.png") comes last, at x = 0.
// The road car is made first, so the standing car draws over it; the car faces the other way
// and its tyres turn backwards.
const RoadTripValues kBackHome = {
    {{"HomeToMall/4.png", 0.f, 2880.f},
     {"HomeToMall/3.png", -960.f, 1920.f},
     {"HomeToMall/2.png", -1920.f, 960.f},
     {"HomeToMall/1.png", -2880.f, 0.f}},
    true,
    true,
    {480.f, 252.f},
    {480.f, 320.f},
    316.f,
    {-35.f, -126.f},
    {480.f, 120.f},
    -360.f,
    "Sounds/coming-back-to-home/reached-home.mp3",
};

} // namespace

engine::Scene* GamePlaySceneMallToHome::scene() { return sceneWith(create()); }

GamePlaySceneMallToHome* GamePlaySceneMallToHome::create() { return setUp(new GamePlaySceneMallToHome()); }

GamePlaySceneMallToHome::GamePlaySceneMallToHome() : RoadTrip(ActivityKind::MallToHome, kBackHome) {}
