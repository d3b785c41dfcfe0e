/*
 * Shows a blocking SDL message box; when SDL cannot show it, the reason goes to the log and the
 * caller is not told.
 */
#include "platform/desktop/SdlDialogs.h"

#include "platform/Log.h"
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

namespace engine {

void SdlDialogs::showNotice(const DesktopWindow* parent, const std::string& title, const std::string& text)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 parent ? parent->handle() : nullptr) != 0) {
        log("desktop: cannot show a message box: %s", SDL_GetError());
    }
}

} // namespace engine
