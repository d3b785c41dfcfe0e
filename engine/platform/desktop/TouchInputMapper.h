// Turns the window's pointer events into the engine's touches: the left mouse button is one
// finger, each real finger (by device and finger id) is another. The mouse events SDL makes
// up from fingers, and the finger events it makes up from the mouse, are dropped, so no tap
// counts twice. Fingers take the road every platform's pointers take (SurfaceTouchMapper):
// the same letterbox back into game points and the same ids.
#pragma once

#include "director/SurfaceTouchMapper.h"

#include <vector>

// The window system's event, known to the platform's sources only.
union SDL_Event;

namespace engine {

class TouchInputMapper {
public:
    using TouchEvent = SurfaceTouchMapper::TouchEvent;

    // The mouse's touch id; fingers take the lowest free id above it.
    static constexpr int kMouseTouchId = 0;

    TouchInputMapper() { setSizes(960, 640, 960, 640); }

    // The game's size in points and the window's size in the units of its mouse events.
    void setSizes(int gameWidth, int gameHeight, int windowWidth, int windowHeight);
    const LetterboxMapping& mapping() const { return fingers_.mapping(); }

    // The touches one window event makes (none for most events). A touch begins only on the
    // frame, not on the bars; once begun it follows the pointer, held to the frame's edge. A
    // mouse touch whose release went elsewhere (a dialog) is cancelled at the next press or
    // at a move without the button.
    std::vector<TouchEvent> map(const SDL_Event& event);
    // Cancels every touch in progress (the window lost its focus in the middle of a drag).
    std::vector<TouchEvent> cancelAll();

    // True for pointer events that SDL synthesised from the other kind of device.
    static bool isSynthetic(const SDL_Event& event);
    std::size_t touchesDown() const { return fingers_.touchesDown() + (mouseDown_ ? 1 : 0); }

private:
    std::vector<TouchEvent> mapMouse(const SDL_Event& event);
    std::vector<TouchEvent> mapFinger(const SDL_Event& event);

    int windowWidth_ = 960;
    int windowHeight_ = 640;
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    SurfaceTouchMapper fingers_{kMouseTouchId + 1};
};

} // namespace engine
