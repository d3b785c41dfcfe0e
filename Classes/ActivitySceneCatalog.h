// What tells the activity scenes apart in their shared frame: one row per scene, read by
// ActivityScene at set-up, on arrival and when a button is pressed.
#pragma once

#include "base/Vec2.h"

#include <utility>
#include <vector>

namespace engine {
class Scene;
}

enum class ActivityKind {
    HomeToMall,
    BabyShopping,
    MallToHome,
    Door,
    InDoor,
    Selection,
    HandWash,
    WashingMachine,
    Drying,
    Pressing,
};

// The calls a scene makes while it is set up, before its own elements; their order differs.
enum class ArrivalStep {
    Overlay,      // showImage: the advertising overlay and the interstitial request
    LoadAdMob,    // the host message "loadAdMob"
    OpeningSound, // the scene's opening sound
};

// Where the next button goes.
enum class NextButtonUse {
    InMenu,      // beside the home button
    CreatedOnly, // made, but never shown or pressed
    None,        // not made at all
};

// One scene's row. The defaults are what most scenes do: the overlay and then "loadAdMob" on
// arrival, no sounds, the home button top left, the next button top right in the menu, no
// camera, the menu disabled on exit, no next scene. A row sets only what differs, through the
// chained setters below.
struct ActivitySceneProfile {
    ActivityKind kind;
    const char* className; // also the name of the scene's layer
    std::vector<ArrivalStep> arrival{ArrivalStep::Overlay, ArrivalStep::LoadAdMob};
    const char* openingSound = nullptr;      // null: none
    const char* entrancePrompt = nullptr;    // null: none
    engine::Vec2 homePosition{100.f, 500.f}; // design point
    NextButtonUse next = NextButtonUse::InMenu;
    engine::Vec2 nextPosition{860.f, 500.f}; // design point
    const char* cameraPicture = nullptr;     // null: no camera button
    engine::Vec2 cameraPosition{};           // design point
    bool disablesMenuOnExit = true;
    // The scene the next (or camera) button leads to; null when none.
    engine::Scene* (*nextScene)() = nullptr;

    // The row of the scene of this kind, whose class (and layer) is named sceneClass.
    ActivitySceneProfile(ActivityKind sceneKind, const char* sceneClass) : kind(sceneKind), className(sceneClass) {}

    ActivitySceneProfile& arrivingWith(std::vector<ArrivalStep> steps)
    {
        arrival = std::move(steps);
        return *this;
    }
    ActivitySceneProfile& withOpeningSound(const char* path)
    {
        openingSound = path;
        return *this;
    }
    ActivitySceneProfile& withEntrancePrompt(const char* path)
    {
        entrancePrompt = path;
        return *this;
    }
    ActivitySceneProfile& withHomeButtonAt(engine::Vec2 designPoint)
    {
        homePosition = designPoint;
        return *this;
    }
    ActivitySceneProfile& withNextButton(NextButtonUse use)
    {
        next = use;
        return *this;
    }
    ActivitySceneProfile& withNextButtonAt(engine::Vec2 designPoint)
    {
        nextPosition = designPoint;
        return *this;
    }
    ActivitySceneProfile& withCameraButton(const char* picture, engine::Vec2 designPoint)
    {
        cameraPicture = picture;
        cameraPosition = designPoint;
        return *this;
    }
    // The menu stays enabled while the scene leaves.
    ActivitySceneProfile& keepingMenuOnExit()
    {
        disablesMenuOnExit = false;
        return *this;
    }
    ActivitySceneProfile& leadingTo(engine::Scene* (*scene)())
    {
        nextScene = scene;
        return *this;
    }
};

class ActivitySceneCatalog {
public:
    // The row of a scene; every kind has one.
    static const ActivitySceneProfile& profile(ActivityKind kind);
    // Every row, in the order the game reaches the scenes.
    static const std::vector<ActivitySceneProfile>& all();
};
