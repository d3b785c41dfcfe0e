/*
 * Divides SDL's performance counter by its ticks per second to get seconds.
 */
#include "platform/desktop/DesktopClock.h"

#include <SDL.h>

namespace engine {

double DesktopClock::seconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace engine
