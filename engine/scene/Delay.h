// Waits for its duration and changes nothing.
#pragma once

#include "scene/ActionInterval.h"

namespace engine {

class Delay : public ActionInterval {
public:
    // Seconds; autoreleased.
    static Delay* create(float seconds);
    FiniteTimeAction* reverse() const override;

private:
    explicit Delay(float seconds) : ActionInterval(seconds) {}
};

} // namespace engine
