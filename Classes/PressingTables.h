// The ironing room's values that differ per garment, indexed by the garment's number (1 to 5
// in the colours basket on the left, 6 to 10 in the whites basket on the right; index 0 is
// unused). Positions and offsets are design units.
#pragma once

#include "base/Vec2.h"

namespace pressing {

constexpr int kGarments = 10;
constexpr int kLastColour = 5; // garments 1 to 5 are the colours, 6 to 10 the whites

constexpr bool isColour(int k) { return k <= kLastColour; }

// How a garment travels from the stand to its hanger.
enum class HangMove {
    By, // an offset from where it lies
    To, // a design point
};

struct GarmentSpec {
    const char* picture;       // as it comes out of the wash
    engine::Vec2 start;        // in its basket
    engine::Vec2 toStand;      // moved by this onto the stand
    const char* ironedPicture; // replaces the picture when its ironing ends
    HangMove hangMove;
    engine::Vec2 hang;   // the offset or the point of hangMove
    engine::Vec2 hanger; // where its hanger hangs; the garment ends just below it
};

// clang-format off
inline const GarmentSpec kGarment[kGarments + 1] = {
    {},
    {"MachineWash/c-1.png", {168.f, 139.f}, {276.f, -73.5f}, "drying/d-6.png", HangMove::By, {-276.f, 260.5f},
     {168.f, 385.f}},
    {"MachineWash/c-2.png", {133.f, 135.f}, {311.f, -38.5f}, "drying/d-7.png", HangMove::By, {-177.f, 247.5f},
     {267.f, 385.f}},
    {"MachineWash/c-3.png", {98.f, 174.f}, {346.f, -36.5f}, "drying/d-8.png", HangMove::To, {364.5f, 340.f},
     {364.5f, 388.f}},
    {"MachineWash/c-4.png", {63.f, 130.f}, {381.f, -34.5f}, "drying/d-9.png", HangMove::To, {189.f, 175.f},
     {192.f, 244.f}},
    {"MachineWash/c-5.png", {25.f, 128.f}, {419.f, -32.5f}, "drying/d-10.png", HangMove::To, {316.5f, 201.f},
     {321.f, 242.5f}},
    {"MachineWash/c-6.png", {922.5f, 134.5f}, {-478.5f, -39.f}, "drying/d-1.png", HangMove::To, {607.5f, 359.f},
     {609.f, 395.5f}},
    {"MachineWash/c-7.png", {887.f, 131.f}, {-443.f, -35.5f}, "drying/d-2.png", HangMove::To, {702.f, 349.f},
     {703.5f, 397.f}},
    {"MachineWash/c-8.png", {850.f, 129.f}, {-394.f, -33.5f}, "drying/d-3.png", HangMove::By, {349.f, 259.5f},
     {804.f, 398.5f}},
    {"MachineWash/c-9.png", {815.f, 128.f}, {-369.f, -32.5f}, "drying/d-4.png", HangMove::To, {627.f, 201.f},
     {624.f, 262.f}},
    {"MachineWash/c-10.png", {790.f, 132.f}, {-346.f, -38.5f}, "drying/d-5.png", HangMove::By, {328.5f, 130.f},
     {772.5f, 263.5f}},
};
// clang-format on

} // namespace pressing
