/*
 * Builds fade-out actions whose reverse is a fade-in of the same duration.
 */
#include "action/FadeOut.h"

#include "action/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float seconds) { return autoreleased(new FadeOut(seconds)); }

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration()); }

} // namespace engine
