#include "platform/desktop/TouchInputMapper.h"

namespace engine {

void TouchInputMapper::setSizes(int gameWidth, int gameHeight, int windowWidth, int windowHeight)
{
    mapping_ = LetterboxMapping(gameWidth, gameHeight, windowWidth, windowHeight);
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
        mapping_.toGame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), &mouseLast_);
        return {{TouchPhase::Moved, kMouseTouchId, mouseLast_}};
    }
    if (event.button.button != SDL_BUTTON_LEFT) return {};
    Vec2 at;
    const bool onFrame = mapping_.toGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y), &at);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        cancelLost();
        if (!onFrame) return out;
        mouseDown_ = true;
        mouseLast_ = at;
        out.push_back({TouchPhase::Began, kMouseTouchId, at});
        return out;
    }
    if (!mouseDown_) return {};
    mouseDown_ = false;
    return {{TouchPhase::Ended, kMouseTouchId, at}};
}

int TouchInputMapper::freeFingerId() const
{
    for (int id = kMouseTouchId + 1;; ++id) {
        bool used = false;
        for (const auto& f : fingers_) used = used || f.second.first == id;
        if (!used) return id;
    }
}

std::vector<TouchInputMapper::TouchEvent> TouchInputMapper::mapFinger(const SDL_Event& event)
{
    const FingerKey key{event.tfinger.touchId, event.tfinger.fingerId};
    // Finger points are fractions of the window.
    Vec2 at;
    const bool onFrame = mapping_.toGame(event.tfinger.x * static_cast<float>(windowWidth_),
                                         event.tfinger.y * static_cast<float>(windowHeight_), &at);
    auto it = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        if (it != fingers_.end() || !onFrame) return {};
        const int id = freeFingerId();
        fingers_[key] = {id, at};
        return {{TouchPhase::Began, id, at}};
    }
    if (it == fingers_.end()) return {};
    const int id = it->second.first;
    if (event.type == SDL_FINGERMOTION) {
        it->second.second = at;
        return {{TouchPhase::Moved, id, at}};
    }
    fingers_.erase(it);
    return {{TouchPhase::Ended, id, at}};
}

std::vector<TouchInputMapper::TouchEvent> TouchInputMapper::cancelAll()
{
    std::vector<TouchEvent> out;
    if (mouseDown_) out.push_back({TouchPhase::Cancelled, kMouseTouchId, mouseLast_});
    for (const auto& f : fingers_) out.push_back({TouchPhase::Cancelled, f.second.first, f.second.second});
    mouseDown_ = false;
    fingers_.clear();
    return out;
}

} // namespace engine
