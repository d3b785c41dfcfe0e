// The drying line's values that differ per garment, indexed by the garment's number (1 to 5
// the whites in the basket on the right, 6 to 10 the colours on the left; index 0 is unused).
// Positions and offsets are design units.
#pragma once

#include "GarmentGroups.h"

#include "base/Vec2.h"

namespace drying {

using garmentgroups::firstOfGroup;
using garmentgroups::isWhite;
using garmentgroups::kGarments;
using garmentgroups::kLastWhite;
using garmentgroups::lastOfGroup;

struct GarmentSpec {
    engine::Vec2 start;      // in its basket
    engine::Vec2 hangMove;   // the flight up to the line, by this offset
    engine::Vec2 onLine;     // where that flight ends: start + hangMove
    engine::Vec2 returnSpot; // where it is put when it lands back in its basket
};

inline const GarmentSpec kGarment[kGarments + 1] = {
    {},
    {{864.f, 104.5f}, {-749.5f, 310.f}, {114.5f, 414.5f}, {864.f, 104.5f}},
    {{822.f, 106.f}, {-496.f, 275.f}, {326.f, 381.f}, {822.f, 106.f}},
    // Garments 3 and 8 come back lower in their baskets than where they started.
    {{790.f, 142.f}, {-276.f, 220.5f}, {514.f, 362.5f}, {790.f, 108.f}},
    {{750.f, 104.f}, {-27.f, 255.f}, {723.f, 359.f}, {750.f, 104.f}},
    {{710.f, 107.f}, {127.f, 310.5f}, {837.f, 417.5f}, {710.f, 107.f}},
    {{277.5f, 98.5f}, {-150.f, 160.f}, {127.5f, 258.5f}, {277.5f, 98.5f}},
    {{237.f, 101.f}, {78.f, 106.f}, {315.f, 207.f}, {237.f, 101.f}},
    {{200.f, 114.f}, {308.5f, 70.5f}, {508.5f, 184.5f}, {200.f, 100.f}},
    {{165.f, 97.f}, {525.f, 100.f}, {690.f, 197.f}, {165.f, 97.f}},
    {{130.f, 100.f}, {704.f, 155.f}, {834.f, 255.f}, {130.f, 100.f}},
};

// A tapped garment waits, flies up by its hang move, then calls its arrival member; meanwhile
// it shrinks to the scale it hangs at.
constexpr float kHangDelay = 0.5f;
constexpr float kHangSeconds = 2.f;
constexpr float kHangScaleSeconds = 2.5f;
constexpr float kHangScale = 0.8f; // design scale on the line

// The pulse that marks what to touch next.
constexpr float kPulseSeconds = 0.4f;
constexpr float kPulseScale = 1.1f;

// The sun turns from the start; when the last garment hangs it sets, and night falls.
constexpr float kSunTurnSeconds = 8.f;
constexpr float kSunTurnDegrees = 720.f;
constexpr engine::Vec2 kSunSet{-600.f, -168.f}; // design offset
constexpr float kSunSetSeconds = 5.f;
constexpr float kNightDelay = 5.f; // from the last garment's arrival to the night

} // namespace drying
