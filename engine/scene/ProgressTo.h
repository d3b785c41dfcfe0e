// Fills or empties a progress bar to a percentage over its duration. A fill to 100 % of a bar
// that already stands at 100 % begins again from 0 %, so a second fill rises like the first.
#pragma once

#include "scene/ActionInterval.h"

namespace engine {

class ProgressBar;

class ProgressTo : public ActionInterval {
public:
    // Seconds, percentage 0-100; autoreleased. On a node that is not a progress bar it
    // only waits.
    static ProgressTo* create(float seconds, float percentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo(float seconds, float percentage) : ActionInterval(seconds), end_(percentage) {}

    ProgressBar* bar_ = nullptr;
    float start_ = 0.f;
    float end_;
};

} // namespace engine
