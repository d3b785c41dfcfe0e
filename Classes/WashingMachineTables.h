// The washing machine's values that differ per garment and per bottle, indexed by the game's
// numbers (garments 1 to 10; index 0 is unused). Positions and offsets are design units.
#pragma once

#include "GarmentGroups.h"

#include "base/Vec2.h"

namespace washingmachine {

using garmentgroups::firstOfGroup;
using garmentgroups::isWhite;
using garmentgroups::kGarments;
using garmentgroups::kLastWhite;
using garmentgroups::lastOfGroup;

struct GarmentSpec {
    const char* unwashedPicture; // from set-up
    const char* washedPicture;   // when its group's wash ends
    engine::Vec2 start;
    engine::Vec2 returnSpot; // where it is put when it lands in its basket
    engine::Vec2 loadMove;   // the flight into the drum, by this offset
};

inline const GarmentSpec kGarment[kGarments + 1] = {
    {},
    {"MachineWash/c-11.png", "MachineWash/c-1.png", {222.f, 133.f}, {222.f, 133.f}, {290.f, 47.f}},
    {"MachineWash/c-22.png", "MachineWash/c-2.png", {181.f, 133.f}, {181.f, 133.f}, {300.f, 43.f}},
    // Garment 3 starts higher than the spot it is later returned to.
    {"MachineWash/c-33.png", "MachineWash/c-3.png", {140.f, 165.f}, {140.f, 133.f}, {330.f, 50.f}},
    {"MachineWash/c-44.png", "MachineWash/c-4.png", {99.f, 133.f}, {99.f, 133.f}, {365.f, 54.f}},
    {"MachineWash/c-55.png", "MachineWash/c-5.png", {58.f, 133.f}, {58.f, 133.f}, {380.f, 56.f}},
    {"MachineWash/c-66.png", "MachineWash/c-6.png", {874.f, 130.f}, {874.f, 130.f}, {-360.f, 50.f}},
    {"MachineWash/c-77.png", "MachineWash/c-7.png", {832.f, 133.f}, {832.f, 133.f}, {-340.f, 52.f}},
    {"MachineWash/c-88.png", "MachineWash/c-8.png", {790.f, 133.f}, {790.f, 133.f}, {-306.f, 54.f}},
    {"MachineWash/c-99.png", "MachineWash/c-9.png", {748.f, 133.f}, {748.f, 133.f}, {-284.f, 56.f}},
    {"MachineWash/c-1010.png", "MachineWash/c-10.png", {706.f, 133.f}, {706.f, 133.f}, {-290.f, 58.f}},
};

// The pulse that marks what to touch next.
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 1.1f;

// A garment's flight into the drum: after a wait it moves by its load move, and it shrinks to
// the design scale kLoadScale over the whole flight; its arrival member runs when the move ends.
constexpr float kLoadDelay = 0.5f;
constexpr float kLoadMoveSeconds = 2.f;
constexpr float kLoadScaleSeconds = 2.5f;
constexpr float kLoadScale = 0.5f;

// A bottle's pour: upside down, over the tray, the powder frames, a wait, back, upright.
struct BottlePour {
    const char* prompt;
    engine::Vec2 overTray; // the move there; the way back is its opposite
    float waitOverTray;    // after the powder frames start
};

constexpr float kPourDelay = 0.5f;
constexpr float kPourMoveSeconds = 1.5f;
constexpr float kPourBackSeconds = 2.5f;

inline const BottlePour kWhitePour = {"Sounds/machine-wash/speaking/white-powder.mp3", {-61.5f, 10.5f}, 2.f};
inline const BottlePour kColourPour = {"Sounds/machine-wash/speaking/coloured-powder.mp3", {119.5f, 11.5f}, 2.5f};

// The water fill, the wash turn and each knob turn take 5 s.
constexpr float kFillSeconds = 5.f;
constexpr float kWashSeconds = 5.f;
constexpr float kKnobSeconds = 5.f;
constexpr float kKnobTurn = -140.f;
// The door: open at set-up and after a door tap, closed by a fill.
constexpr float kDoorOpen = 180.f;
constexpr float kDoorOpenAtEnd = -180.f;
constexpr float kDoorClosed = -360.f;
constexpr float kUpright = -360.f;
// Garment z-orders: in front of the door, or behind it while the drum is full.
constexpr int kGarmentZ = 4;
constexpr int kBehindDoorZ = 2;

} // namespace washingmachine
