// Whether the game is in the foreground: the window has the focus and is not minimised or
// hidden. Window events move it; each change says whether the game goes to the background
// or comes back.
#pragma once

#include <cstdint>

namespace engine {

class WindowActivity {
public:
    enum class Change { None, ToBackground, ToForeground };

    // One SDL window event id (SDL_WINDOWEVENT_FOCUS_LOST, ..._MINIMIZED, ...).
    Change onWindowEvent(std::uint8_t windowEvent);
    bool isActive() const { return focused_ && visible_; }

private:
    // A new window counts as focused and visible: the game starts in the foreground, even on
    // a desktop that announces the focus late or never.
    bool focused_ = true;
    bool visible_ = true;
};

} // namespace engine
