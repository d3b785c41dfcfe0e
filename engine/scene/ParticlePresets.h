// Our emitter presets. Each returns a filled configuration for a window of the given size;
// the emitter node is placed at the configuration's position.
#pragma once

#include "base/Size.h"
#include "scene/ParticleConfig.h"

namespace engine {

// A one-shot burst of 0.1 s from the window centre, in every direction (angle 90, variance
// 360), no gravity, fading to (0.5, 0.5, 0.5, 0).
ParticleConfig explosionPreset(Size window);
// A slow grey column rising from the middle of the bottom edge, without end.
ParticleConfig smokePreset(Size window);
// Flakes drifting down from across the top edge, without end.
ParticleConfig snowPreset(Size window);

} // namespace engine
