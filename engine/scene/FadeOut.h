// Fades the node down to transparent over its duration.
#pragma once

#include "scene/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    // Seconds; autoreleased.
    static FadeOut* create(float seconds);
    // A fade in of the same length.
    FiniteTimeAction* reverse() const override;

private:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

} // namespace engine
