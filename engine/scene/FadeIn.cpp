/*
 * Builds fades to opacity 255, with FadeOut as the reverse; FadeTo does the interpolation.
 */
#include "scene/FadeIn.h"

#include "scene/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float seconds) { return autoreleased(new FadeIn(seconds)); }

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration()); }

} // namespace engine
