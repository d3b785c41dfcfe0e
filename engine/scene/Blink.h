// Hides and shows the node a number of times over its duration; when it ends, completed or
// stopped, the node's visibility is what it was at start.
#pragma once

#include "scene/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
public:
    // Seconds, number of blinks; autoreleased. Each blink is hidden for the first half of
    // its share of the duration and shown for the second.
    static Blink* create(float seconds, unsigned times);
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink(float seconds, unsigned times) : ActionInterval(seconds), times_(times) {}

    unsigned times_;
    bool originalVisible_ = true;
};

} // namespace engine
