// SDL's message boxes: a notice with one button, and a question a grown-up must answer.
#pragma once

#include <SDL.h>

#include <string>

namespace engine {

class SdlDialogs {
public:
    // Shows the text under the title until it is dismissed; parent may be null.
    static void showNotice(SDL_Window* parent, const std::string& title, const std::string& text);
    // True only when the accepting button is pressed; closing the box, Escape, Return and any
    // failure to show it all decline, so no stray key press says yes.
    static bool confirm(SDL_Window* parent, const std::string& title, const std::string& text,
                        const std::string& acceptLabel, const std::string& declineLabel);
};

} // namespace engine
