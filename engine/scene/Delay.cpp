/*
 * Builds plain waits; ActionInterval does the timing, and a reversed wait is equally long.
 */
#include "scene/Delay.h"

namespace engine {

Delay* Delay::create(float seconds) { return autoreleased(new Delay(seconds)); }

FiniteTimeAction* Delay::reverse() const { return create(duration()); }

} // namespace engine
