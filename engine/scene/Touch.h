// One finger on the screen: its id and where it is, was and began, in window points.
#pragma once

#include "base/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int id() const { return id_; }
    // Window points, origin bottom left, y up.
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    Vec2 delta() const { return location_ - previous_; }

    // The dispatcher moves the touch; the previous location becomes the old current one.
    void moveTo(Vec2 location)
    {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace engine
