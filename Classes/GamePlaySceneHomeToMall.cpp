#include "GamePlaySceneHomeToMall.h"

namespace {

// The road runs left to right from the house to the mall and slides left by 2880, so strip 4
// ends where strip 1 began.
const RoadTripValues kToTheMall = {
    {{"HomeToMall/1.png", 0.f, -2880.f},
     {"HomeToMall/2.png", 960.f, -1920.f},
     {"HomeToMall/3.png", 1920.f, -960.f},
     {"HomeToMall/4.png", 2880.f, 0.f}},
    false,
    false,
    {444.f, 336.f},
    {444.f, 440.f},
    318.f,
    {0.f, -172.f},
    {480.f, 230.f},
    360.f,
    "Sounds/mommy-going-for-shopping/reached.mp3",
};

} // namespace

engine::Scene* GamePlaySceneHomeToMall::scene() { return sceneWith(create()); }

GamePlaySceneHomeToMall* GamePlaySceneHomeToMall::create() { return setUp(new GamePlaySceneHomeToMall()); }

GamePlaySceneHomeToMall::GamePlaySceneHomeToMall() : RoadTrip(ActivityKind::HomeToMall, kToTheMall) {}
