#include "platform/desktop/SdlDialogs.h"

#include "platform/Log.h"

namespace engine {

void SdlDialogs::showNotice(SDL_Window* parent, const std::string& title, const std::string& text)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent) != 0) {
        log("desktop: cannot show a message box: %s", SDL_GetError());
    }
}

bool SdlDialogs::confirm(SDL_Window* parent, const std::string& title, const std::string& text,
                         const std::string& acceptLabel, const std::string& declineLabel)
{
    enum { kDecline = 0, kAccept = 1 };
    // Both keyboard defaults decline: saying yes takes a deliberate click on its button.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kDecline,
         declineLabel.c_str()},
        {0, kAccept, acceptLabel.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_WARNING;
    box.window = parent;
    box.title = title.c_str();
    box.message = text.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        log("desktop: cannot ask for confirmation: %s", SDL_GetError());
        return false;
    }
    return pressed == kAccept;
}

} // namespace engine
