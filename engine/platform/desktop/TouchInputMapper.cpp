/*
 * Each event passes the synthetic filter first, then takes the mouse path, whose one touch is
 * tracked here, or the finger path, whose touches fingers_ tracks. Both convert window units to
 * game points by the mapping setSizes last set, so the sizes must be current before events are
 * mapped. mouseDown_ tells whether a mouse touch is open, and mouseLast_ holds the point at which
 * a cancel reports it.
 */
#include "platform/desktop/TouchInputMapper.h"

#include <SDL.h>

namespace engine {

void TouchInputMapper::setSizes(int gameWidth, int gameHeight, int windowWidth, int windowHeight)
{
    fingers_.setSizes(gameWidth, gameHeight, windowWidth, windowHeight);
    // Kept here as well, because mapFinger needs them to scale SDL's fractions before fingers_
    // sees the point.
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

bool TouchInputMapper::isSynthetic(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION:
        return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return event.tfinger.touchId == SDL_MOUSE_TOUCHID;
    default:
        return false;
    }
}

std::vector<TouchInputMapper::TouchEvent> TouchInputMapper::map(const SDL_Event& event)
{
    if (isSynthetic(event)) return {};
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return mapMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return mapFinger(event);
    default:
        return {};
    }
}

std::vector<TouchInputMapper::TouchEvent> TouchInputMapper::mapMouse(const SDL_Event& event)
{
    std::vector<TouchEvent> out;
    // The release went to another window (a dialog took the mouse): the touch it would have
    // ended is cancelled where it was last seen, so the next press is a touch of its own.
    auto cancelLost = [&] {
        if (mouseDown_) out.push_back({TouchPhase::Cancelled, kMouseTouchId, mouseLast_});
        mouseDown_ = false;
    };
    if (event.type == SDL_MOUSEMOTION) {
        if (!mouseDown_) return {};
        if ((event.motion.state & SDL_BUTTON_LMASK) == 0) {
            cancelLost();
            return out;
        }
        // Whether the point lies on the frame is ignored, so a drag that strays over the bars
        // keeps moving its touch.
        mapping().toGame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), &mouseLast_);
        return {{TouchPhase::Moved, kMouseTouchId, mouseLast_}};
    }
    if (event.button.button != SDL_BUTTON_LEFT) return {};
    Vec2 at;
    const bool onFrame = mapping().toGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y), &at);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        cancelLost();
        // A press on the bars begins no touch, but out may still carry the cancel of a lost one.
        if (!onFrame) return out;
        mouseDown_ = true;
        mouseLast_ = at;
        out.push_back({TouchPhase::Began, kMouseTouchId, at});
        return out;
    }
    // A release with no open touch gives nothing, such as after a press on the bars or after
    // cancelAll.
    if (!mouseDown_) return {};
    mouseDown_ = false;
    return {{TouchPhase::Ended, kMouseTouchId, at}};
}

std::vector<TouchInputMapper::TouchEvent> TouchInputMapper::mapFinger(const SDL_Event& event)
{
    // Both ids form the key, since two touch devices may use the same finger id.
    const SurfaceTouchMapper::PointerKey key{event.tfinger.touchId, event.tfinger.fingerId};
    // Finger points are fractions of the window.
    const float x = event.tfinger.x * static_cast<float>(windowWidth_);
    const float y = event.tfinger.y * static_cast<float>(windowHeight_);
    std::optional<TouchEvent> touch;
    switch (event.type) {
    case SDL_FINGERDOWN:
        touch = fingers_.begin(key, x, y);
        break;
    case SDL_FINGERMOTION:
        touch = fingers_.move(key, x, y);
        break;
    default:
        touch = fingers_.end(key, x, y);
        break;
    }
    if (!touch) return {};
    return {*touch};
}

std::vector<TouchInputMapper::TouchEvent> TouchInputMapper::cancelAll()
{
    std::vector<TouchEvent> out;
    if (mouseDown_) out.push_back({TouchPhase::Cancelled, kMouseTouchId, mouseLast_});
    for (const TouchEvent& t : fingers_.cancelAll()) out.push_back(t);
    // Cleared so that the button's later release or move does not report on a touch already
    // cancelled.
    mouseDown_ = false;
    return out;
}

} // namespace engine
