/*
 * Folds window events into two flags and reports a change only when isActive() flips.
 */
#include "platform/desktop/WindowActivity.h"

#include <SDL.h>

namespace engine {

WindowActivity::Change WindowActivity::onWindowEvent(std::uint8_t windowEvent)
{
    const bool wasActive = isActive();
    switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        visible_ = false;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        visible_ = true;
        break;
    default:
        break;
    }
    // If the focus loss comes before the minimising, the first event reports ToBackground and the
    // second None, since isActive() is already false.
    if (wasActive == isActive()) return Change::None;
    return isActive() ? Change::ToForeground : Change::ToBackground;
}

} // namespace engine
