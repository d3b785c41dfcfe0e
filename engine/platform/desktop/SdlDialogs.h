// SDL's message boxes: a notice with one button over the game's window.
#pragma once

#include <string>

namespace engine {

class DesktopWindow;

class SdlDialogs {
public:
    // Shows the text under the title until it is dismissed; parent may be null.
    static void showNotice(const DesktopWindow* parent, const std::string& title, const std::string& text);
};

} // namespace engine
