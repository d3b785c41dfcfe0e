// Changes the node's opacity from its value at start to the given one over its duration.
#pragma once

#include "scene/ActionInterval.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
public:
    // Seconds, opacity 0-255; autoreleased.
    static FadeTo* create(float seconds, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float seconds, std::uint8_t opacity) : ActionInterval(seconds), end_(opacity) {}

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

} // namespace engine
