#include "platform/desktop/DesktopVideo.h"

#include <SDL.h>

namespace engine {

DesktopVideo::DesktopVideo()
{
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window's close button comes as a window event only; a quit event then means the
    // process was told to stop (an interrupt from the terminal).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!ok_) error_ = SDL_GetError();
}

DesktopVideo::~DesktopVideo() { SDL_Quit(); }

} // namespace engine
