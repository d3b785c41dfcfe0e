// Turns the window's pointer events into the engine's touches: the left mouse button is one
// finger, each real finger (by device and finger id) is another. The mouse events SDL makes
// up from fingers, and the finger events it makes up from the mouse, are dropped, so no tap
// counts twice. Points pass through the letterbox back into game points.
#pragma once

#include "scene/Touch.h"
#include "platform/LetterboxMapping.h"

#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

namespace engine {

class TouchInputMapper {
public:
    struct TouchEvent {
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location; // game points, origin bottom left
    };

    // The mouse's touch id; fingers take the lowest free id above it.
    static constexpr int kMouseTouchId = 0;

    // The game's size in points and the window's size in the units of its mouse events.
    void setSizes(int gameWidth, int gameHeight, int windowWidth, int windowHeight);
    const LetterboxMapping& mapping() const { return mapping_; }

    // The touches one window event makes (none for most events). A touch begins only on the
    // frame, not on the bars; once begun it follows the pointer, held to the frame's edge. A
    // mouse touch whose release went elsewhere (a dialog) is cancelled at the next press or
    // at a move without the button.
    std::vector<TouchEvent> map(const SDL_Event& event);
    // Cancels every touch in progress (the window lost its focus in the middle of a drag).
    std::vector<TouchEvent> cancelAll();

    // True for pointer events that SDL synthesised from the other kind of device.
    static bool isSynthetic(const SDL_Event& event);
    std::size_t touchesDown() const { return fingers_.size() + (mouseDown_ ? 1 : 0); }

private:
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
    std::vector<TouchEvent> mapMouse(const SDL_Event& event);
    std::vector<TouchEvent> mapFinger(const SDL_Event& event);
    int freeFingerId() const;

    LetterboxMapping mapping_{960, 640, 960, 640};
    int windowWidth_ = 960;
    int windowHeight_ = 640;
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    std::map<FingerKey, std::pair<int, Vec2>> fingers_; // touch id and last game point
};

} // namespace engine
