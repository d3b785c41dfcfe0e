// Fades the node up to full opacity over its duration.
#pragma once

#include "scene/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    // Seconds; autoreleased.
    static FadeIn* create(float seconds);
    // A fade out of the same length.
    FiniteTimeAction* reverse() const override;

private:
    explicit FadeIn(float seconds) : FadeTo(seconds, 255) {}
};

} // namespace engine
