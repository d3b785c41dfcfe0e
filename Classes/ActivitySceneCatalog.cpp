#include "ActivitySceneCatalog.h"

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
#include "SavePhotoScene.h"

#include <cassert>

namespace {

using Step = ArrivalStep;

constexpr engine::Vec2 kHome(100.f, 500.f);
constexpr engine::Vec2 kNext(860.f, 500.f);
constexpr engine::Vec2 kNowhere(0.f, 0.f);

engine::Scene* photoFinish() { return SavePhotoScene::scene(nullptr); }

const std::vector<ActivitySceneProfile>& table()
{
    static const std::vector<ActivitySceneProfile> rows = {
        {ActivityKind::HomeToMall, "GamePlaySceneHomeToMall",
         {Step::Overlay, Step::OpeningSound, Step::LoadAdMob},
         "Sounds/ambulance-scene/ambulance/when-going.mp3", "Sounds/mommy-going-for-shopping/start.mp3",
         kHome, NextButtonUse::InMenu, kNext, nullptr, kNowhere, true, &GamePlaySceneBabyShopping::scene},
        {ActivityKind::BabyShopping, "GamePlaySceneBabyShopping",
         {Step::Overlay, Step::OpeningSound, Step::LoadAdMob},
         "Sounds/shopping scene/start.mp3", "Sounds/shopping scene/turn-on-light.mp3",
         kHome, NextButtonUse::InMenu, engine::Vec2(860.f, 55.f), nullptr, kNowhere, true,
         &GamePlaySceneMallToHome::scene},
        {ActivityKind::MallToHome, "GamePlaySceneMallToHome",
         {Step::Overlay, Step::OpeningSound, Step::LoadAdMob},
         "Sounds/coming-back-to-home/start.mp3", nullptr,
         kHome, NextButtonUse::InMenu, kNext, nullptr, kNowhere, true, &GamePlaySceneDoor::scene},
        {ActivityKind::Door, "GamePlaySceneDoor",
         {Step::Overlay, Step::LoadAdMob},
         nullptr, "Sounds/mommy-in-front-of-home/home-lock.mp3",
         kHome, NextButtonUse::InMenu, kNext, nullptr, kNowhere, true, &GamePlaySceneInDoor::scene},
        {ActivityKind::InDoor, "GamePlaySceneInDoor",
         {Step::Overlay, Step::LoadAdMob},
         nullptr, "Sounds/drop-clothes/start.mp3",
         kHome, NextButtonUse::InMenu, kNext, nullptr, kNowhere, true, &GamePlaySceneSelection::scene},
        // The choice itself leads on; the home button is alone in the menu and stays enabled
        // while the scene fades out.
        {ActivityKind::Selection, "GamePlaySceneSelection",
         {Step::LoadAdMob, Step::Overlay},
         nullptr, "Sounds/selection-scene/start.mp3",
         kHome, NextButtonUse::None, kNowhere, nullptr, kNowhere, false, nullptr},
        // No "loadAdMob" here.
        {ActivityKind::HandWash, "GamePlaySceneHandWash",
         {Step::Overlay},
         nullptr, "Sounds/hand-wash/speaking/start.mp3",
         kHome, NextButtonUse::InMenu, kNext, nullptr, kNowhere, true, &GamePlaySceneDrying::scene},
        // The home button stands at the right edge, under the next button.
        {ActivityKind::WashingMachine, "GamePlaySceneWashingMachine",
         {Step::LoadAdMob, Step::Overlay, Step::OpeningSound},
         "Sounds/hang-on-wire/machine-wash/speaking/start.mp3", "Sounds/machine-wash/speaking/move-white-clothes.mp3",
         engine::Vec2(860.f, 300.f), NextButtonUse::InMenu, kNext, nullptr, kNowhere, true,
         &GamePlaySceneDrying::scene},
        {ActivityKind::Drying, "GamePlaySceneDrying",
         {Step::Overlay, Step::LoadAdMob},
         nullptr, "Sounds/hang-on-wire/start.mp3",
         kHome, NextButtonUse::InMenu, kNext, nullptr, kNowhere, true, &GamePlayScenePressing::scene},
        // The camera button takes the place of the next button and opens the photo finish.
        {ActivityKind::Pressing, "GamePlayScenePressing",
         {Step::LoadAdMob, Step::Overlay},
         nullptr, "Sounds/hang-in-cabinet/speaking/start.mp3",
         kHome, NextButtonUse::CreatedOnly, kNext, "camera.png", engine::Vec2(907.5f, 395.5f), true,
         &photoFinish},
    };
    return rows;
}

} // namespace

const ActivitySceneProfile& ActivitySceneCatalog::profile(ActivityKind kind)
{
    for (const ActivitySceneProfile& row : table()) {
        if (row.kind == kind) return row;
    }
    assert(false && "every activity kind has a row");
    return table().front();
}

const std::vector<ActivitySceneProfile>& ActivitySceneCatalog::all() { return table(); }
