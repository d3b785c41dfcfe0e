// The hand wash's values that differ per garment, per rub and per colour group, indexed by
// the game's numbers (garments and rubs 1 to 10; index 0 is unused). Positions and offsets
// are design units.
#pragma once

#include "GarmentGroups.h"

#include "base/Vec2.h"

namespace handwash {

using garmentgroups::firstOfGroup;
using garmentgroups::isWhite;
using garmentgroups::kGarments;
using garmentgroups::kLastWhite;
using garmentgroups::lastOfGroup;

struct GarmentSpec {
    const char* startPicture;
    const char* rubbedPicture; // after its rub
    engine::Vec2 basketSpot;   // where it waits
    int z;
    // The move to the table: by this offset over 1.5 s after 0.5 s, while scaling to the
    // design scale tableScale over scaleSeconds.
    engine::Vec2 tableMove;
    float tableScale;
    float scaleSeconds;
    engine::Vec2 handsSpot;  // where it is put when dropped in the hands
    engine::Vec2 bucketSlot; // where it is put when dropped in its bucket
    // What its arrival on the table does besides pulsing the bottle and marking it there.
    bool arrivalClearsPowder;
    bool arrivalClearsEngaged;
    bool arrivalOpensColours; // sets whitesPlaced
    bool arrivalFiresBurst;
    bool bucketFiresBurst; // landing in its bucket
};

// clang-format off
inline const GarmentSpec kGarment[kGarments + 1] = {
    {},
    {"MachineWash/c-11.png", "Handwashing/c-6.png", {220.f, 218.5f}, 3, {567.5f, -148.5f}, 0.95f, 4.5f,
     {736.5f, 283.f}, {450.f, 197.5f}, false, true, false, false, false},
    {"MachineWash/c-22.png", "Handwashing/c-7.png", {188.f, 220.f}, 3, {599.5f, -150.f}, 0.99f, 4.5f,
     {736.5f, 282.5f}, {465.f, 197.5f}, true, true, false, false, false},
    // Garment 3 lands higher on the table than the others, at (787.5, 114).
    {"MachineWash/c-33.png", "Handwashing/c-8.png", {140.f, 265.f}, 3, {647.5f, -151.f}, 0.99f, 4.5f,
     {736.5f, 282.5f}, {463.f, 197.f}, true, true, false, false, false},
    {"MachineWash/c-44.png", "Handwashing/c-9.png", {95.f, 218.f}, 3, {692.5f, -148.f}, 0.99f, 4.5f,
     {736.5f, 282.5f}, {480.f, 197.f}, true, true, false, false, false},
    {"MachineWash/c-55.png", "Handwashing/c-10.png", {49.f, 217.5f}, 3, {738.f, -147.5f}, 0.99f, 4.5f,
     {736.5f, 282.5f}, {480.f, 197.f}, true, false, true, true, true},
    {"MachineWash/c-66.png", "Handwashing/c-1.png", {232.5f, 95.5f}, 7, {540.f, -15.5f}, 0.99f, 4.5f,
     {736.5f, 282.5f}, {470.f, 35.5f}, true, false, false, false, false},
    {"MachineWash/c-77.png", "Handwashing/c-2.png", {191.5f, 98.f}, 7, {586.5f, -28.f}, 0.99f, 2.f,
     {736.5f, 282.5f}, {478.f, 34.f}, true, false, false, false, false},
    {"MachineWash/c-88.png", "Handwashing/c-3.png", {140.5f, 100.f}, 7, {637.5f, -30.f}, 0.99f, 2.f,
     {736.5f, 282.5f}, {480.f, 32.f}, true, false, false, false, false},
    {"MachineWash/c-99.png", "Handwashing/c-4.png", {99.5f, 102.f}, 7, {678.5f, -32.f}, 0.99f, 2.f,
     {736.5f, 282.5f}, {460.f, 31.f}, true, false, false, false, false},
    {"MachineWash/c-1010.png", "Handwashing/c-5.png", {58.f, 96.f}, 7, {720.f, -26.f}, 0.99f, 2.f,
     {736.5f, 282.5f}, {484.f, 30.f}, true, false, false, true, true},
};
// clang-format on

// One rub: three rounds of 0.5 s wait, down-right in 0.5 s, 1 s wait, back in 0.5 s.
struct RubSpec {
    float handsDrop;   // how far the front hands go down
    float garmentDrop; // how far the rubbed garment goes down
    // A garment still lying in the hands from before waits this much longer in each round
    // before its change member (0: no such garment).
    int lateGarment;
    float lateDelay;
};

inline const RubSpec kRub[kGarments + 1] = {
    {},
    {35.5f, 30.5f, 0, 0.f},
    {50.5f, 40.5f, 0, 0.f},
    {50.5f, 40.5f, 0, 0.f},
    {50.5f, 40.5f, 0, 0.f},
    {50.5f, 40.5f, 0, 0.f},
    {50.5f, 40.5f, 0, 0.f},
    {50.5f, 40.5f, 1, 3.f},
    {50.5f, 40.5f, 0, 0.f},
    {50.5f, 40.5f, 0, 0.f},
    {30.5f, 40.5f, 0, 0.f},
};

// The rub's fixed motions, shared by every rub.
constexpr float kRubHandsShift = 90.5f;                  // sideways, front hands
constexpr engine::Vec2 kRubBackHandsMove{18.5f, -40.5f}; // back hands, and other garments
constexpr float kRubGarmentShift = 18.5f;
constexpr float kRubChangeDelay = 7.f; // the rubbed garment's change member

// Per colour group: how far its bottle travels to pour, and where the hint over its bucket
// stands.
struct GroupSpec {
    float pourDx;
    engine::Vec2 bucketHint;
};

inline const GroupSpec kWhiteGroup{465.f, {450.f, 249.5f}};
inline const GroupSpec kColourGroup{562.5f, {450.f, 90.f}};
inline const GroupSpec& group(int k) { return isWhite(k) ? kWhiteGroup : kColourGroup; }

constexpr float kPourDy = -180.5f;
constexpr engine::Vec2 kSpongeRest{187.5f, 400.f};
constexpr engine::Vec2 kSpongeAtTable{672.f, 71.f};

} // namespace handwash
