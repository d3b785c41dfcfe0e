/*
 * Builds fades to opacity 0, with FadeIn as the reverse; FadeTo does the interpolation.
 */
#include "scene/FadeOut.h"

#include "scene/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float seconds) { return autoreleased(new FadeOut(seconds)); }

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration()); }

} // namespace engine
