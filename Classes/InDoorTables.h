// The room's blinking decorations, numbered 1 to 4 as they are made (index 0 is unused).
// Positions are design units.
#pragma once

#include "base/Vec2.h"

namespace indoor {

constexpr int kDecorations = 4;

struct DecorationSpec {
    const char* picture;
    engine::Vec2 spot;
};

inline const DecorationSpec kDecoration[kDecorations + 1] = {
    {},
    {"InDoor/B-2.png", {46.5f, 304.f}},
    {"InDoor/B-1.png", {118.5f, 304.f}},
    {"InDoor/B-43.png", {858.f, 310.f}},
    {"InDoor/B-E4.png", {925.5f, 262.f}},
};

} // namespace indoor
