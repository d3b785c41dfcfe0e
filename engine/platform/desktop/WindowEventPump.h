// The game window's events, pumped from the window system and handed out as DesktopEvents:
// keys by what they mean, pointer input already mapped into game points through the window's
// letterbox (which it follows as the window is resized), focus and visibility as the game's
// going to the background and back.
#pragma once

#include "platform/desktop/DesktopEvent.h"
#include "platform/desktop/TouchInputMapper.h"
#include "platform/desktop/WindowActivity.h"

union SDL_Event;

namespace engine {

class DesktopWindow;

class WindowEventPump {
public:
    // window must be open; the game's frame is gameWidth x gameHeight points.
    WindowEventPump(const DesktopWindow& window, int gameWidth, int gameHeight);

    // The next event if one is waiting.
    bool poll(DesktopEvent* event);
    // Sleeps until an event comes (true) or the seconds are over (false).
    bool wait(DesktopEvent* event, double seconds);
    // Cancels every touch in progress (the game is leaving the foreground mid-drag).
    std::vector<SurfaceTouchMapper::TouchEvent> cancelTouches() { return input_.cancelAll(); }
    bool isActive() const { return activity_.isActive(); }

private:
    // The window's size now, for mapping pointers.
    void followTheWindowsSize();
    DesktopEvent translate(const SDL_Event& e);

    const DesktopWindow& window_;
    int gameWidth_;
    int gameHeight_;
    TouchInputMapper input_;
    WindowActivity activity_;
};

} // namespace engine
