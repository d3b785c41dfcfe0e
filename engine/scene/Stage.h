// What the nodes need to know of the stage they play on, without knowing the director that
// runs it: the window's size and where layers register for touches. The director keeps it
// up to date; the nodes only read it.
#pragma once

#include "base/Size.h"

namespace engine {

class TouchHandler;

// Where targeted touch handlers are registered; the director's touch dispatcher is one.
class TouchRegistry {
public:
    virtual ~TouchRegistry() = default;
    // Lower priorities are asked first; a swallowing handler that claims a touch ends the offer.
    virtual void addTargetedHandler(TouchHandler* handler, int priority, bool swallows) = 0;
    virtual void removeHandler(TouchHandler* handler) = 0;
};

class Stage {
public:
    static Stage& instance();

    // Window points (a point is a pixel); 960 x 640 until the director sets its frame.
    Size winSize() const { return winSize_; }
    void setWinSize(Size size) { winSize_ = size; }

    // Null before a director attaches its dispatcher; layers then register nowhere.
    TouchRegistry* touchRegistry() const { return touches_; }
    void setTouchRegistry(TouchRegistry* registry) { touches_ = registry; }

private:
    Stage() = default;
    Size winSize_{960.f, 640.f};
    TouchRegistry* touches_ = nullptr;
};

} // namespace engine
