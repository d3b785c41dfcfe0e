// What tells the activity scenes apart in their shared frame: one row per scene, read by
// ActivityScene at set-up, on arrival and when a button is pressed.
#pragma once

#include "base/Vec2.h"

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

struct ActivitySceneProfile {
    ActivityKind kind;
    const char* className; // also the name of the scene's layer
    std::vector<ArrivalStep> arrival;
    const char* openingSound;   // null: none
    const char* entrancePrompt; // null: none
    engine::Vec2 homePosition;  // design point
    NextButtonUse next;
    engine::Vec2 nextPosition;  // design point
    const char* cameraPicture;  // null: no camera button
    engine::Vec2 cameraPosition;
    bool disablesMenuOnExit;
    // The scene the next (or camera) button leads to; null when none.
    engine::Scene* (*nextScene)();
};

class ActivitySceneCatalog {
public:
    // The row of a scene; every kind has one.
    static const ActivitySceneProfile& profile(ActivityKind kind);
    // Every row, in the order the game reaches the scenes.
    static const std::vector<ActivitySceneProfile>& all();
};
