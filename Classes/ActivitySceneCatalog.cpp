/*
 * Holds the fixed table that tells the activity scenes apart and looks rows up by kind. The table
 * is built on first use, each row starting from the profile's defaults and changing them through
 * chained setters. ActivityScene takes a reference to its row when constructed and reads it from
 * then on, so the rows must stay unchanged and in place. The rows also link the scenes: each way
 * on is a function that is called only when the player leaves.
 */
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

#include "base/Check.h"

#include <algorithm>

namespace {

using Profile = ActivitySceneProfile;
using Step = ArrivalStep;

// A row's way on is a plain function without arguments, while SavePhotoScene::scene takes one;
// this wrapper supplies null for it.
engine::Scene* photoFinish() { return SavePhotoScene::scene(nullptr); }

// The one place the rows live, shared by profile() and all(). A new ActivityKind needs a row here,
// or its lookup fails the check in profile().
const std::vector<ActivitySceneProfile>& table()
{
    // Being a static local, the vector is built once, on the first call, and const keeps it from
    // growing, so references to its rows stay valid. The setters return the temporary they were
    // called on, and the list copies it before it goes. A row without arrivingWith, such as Door,
    // keeps the default of overlay and then "loadAdMob". HandWash and WashingMachine both lead to
    // Drying, so the chain joins again there.
    static const std::vector<ActivitySceneProfile> rows = {
        Profile(ActivityKind::HomeToMall, "GamePlaySceneHomeToMall")
            .arrivingWith({Step::Overlay, Step::OpeningSound, Step::LoadAdMob})
            .withOpeningSound("Sounds/ambulance-scene/ambulance/when-going.mp3")
            .withEntrancePrompt("Sounds/mommy-going-for-shopping/start.mp3")
            .leadingTo(&GamePlaySceneBabyShopping::scene),
        // The next button stands at the bottom right.
        Profile(ActivityKind::BabyShopping, "GamePlaySceneBabyShopping")
            .arrivingWith({Step::Overlay, Step::OpeningSound, Step::LoadAdMob})
            .withOpeningSound("Sounds/shopping scene/start.mp3")
            .withEntrancePrompt("Sounds/shopping scene/turn-on-light.mp3")
            .withNextButtonAt({860.f, 55.f})
            .leadingTo(&GamePlaySceneMallToHome::scene),
        Profile(ActivityKind::MallToHome, "GamePlaySceneMallToHome")
            .arrivingWith({Step::Overlay, Step::OpeningSound, Step::LoadAdMob})
            .withOpeningSound("Sounds/coming-back-to-home/start.mp3")
            .leadingTo(&GamePlaySceneDoor::scene),
        Profile(ActivityKind::Door, "GamePlaySceneDoor")
            .withEntrancePrompt("Sounds/mommy-in-front-of-home/home-lock.mp3")
            .leadingTo(&GamePlaySceneInDoor::scene),
        Profile(ActivityKind::InDoor, "GamePlaySceneInDoor")
            .withEntrancePrompt("Sounds/drop-clothes/start.mp3")
            .leadingTo(&GamePlaySceneSelection::scene),
        // The choice itself leads on; the home button is alone in the menu and stays enabled
        // while the scene fades out.
        Profile(ActivityKind::Selection, "GamePlaySceneSelection")
            .arrivingWith({Step::LoadAdMob, Step::Overlay})
            .withEntrancePrompt("Sounds/selection-scene/start.mp3")
            .withNextButton(NextButtonUse::None)
            .keepingMenuOnExit(),
        // No "loadAdMob" here.
        Profile(ActivityKind::HandWash, "GamePlaySceneHandWash")
            .arrivingWith({Step::Overlay})
            .withEntrancePrompt("Sounds/hand-wash/speaking/start.mp3")
            .leadingTo(&GamePlaySceneDrying::scene),
        // The home button stands at the right edge, under the next button.
        Profile(ActivityKind::WashingMachine, "GamePlaySceneWashingMachine")
            .arrivingWith({Step::LoadAdMob, Step::Overlay, Step::OpeningSound})
            .withOpeningSound("Sounds/hang-on-wire/machine-wash/speaking/start.mp3")
            .withEntrancePrompt("Sounds/machine-wash/speaking/move-white-clothes.mp3")
            .withHomeButtonAt({860.f, 300.f})
            .leadingTo(&GamePlaySceneDrying::scene),
        Profile(ActivityKind::Drying, "GamePlaySceneDrying")
            .withEntrancePrompt("Sounds/hang-on-wire/start.mp3")
            .leadingTo(&GamePlayScenePressing::scene),
        // The camera button takes the place of the next button and opens the photo finish.
        Profile(ActivityKind::Pressing, "GamePlayScenePressing")
            .arrivingWith({Step::LoadAdMob, Step::Overlay})
            .withEntrancePrompt("Sounds/hang-in-cabinet/speaking/start.mp3")
            .withNextButton(NextButtonUse::CreatedOnly)
            .withCameraButton("camera.png", {907.5f, 395.5f})
            .leadingTo(&photoFinish),
    };
    return rows;
}

} // namespace

// Returns a reference into the static table, which callers may hold on to, as ActivityScene does.
const ActivitySceneProfile& ActivitySceneCatalog::profile(ActivityKind kind)
{
    const std::vector<ActivitySceneProfile>& rows = table();
    // Matched by kind and not by position, so reordering the enum or the rows does not break the
    // lookup. Were a kind listed twice, the first row would win.
    const auto row = std::find_if(rows.begin(), rows.end(), [kind](const auto& r) { return r.kind == kind; });
    // Another scene's row would give the scene that scene's buttons, sounds and way on.
    if (!PB_CHECK(row != rows.end(), "every activity kind has a row")) return rows.front();
    return *row;
}

// Hands out the table itself, not a copy, so the order seen by the caller is the order of the rows
// above.
const std::vector<ActivitySceneProfile>& ActivitySceneCatalog::all() { return table(); }
