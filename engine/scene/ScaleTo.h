// Scales the node from its scale at start to the given scale over its duration.
#pragma once

#include "scene/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    // Seconds; autoreleased.
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float seconds, float scaleX, float scaleY) : ActionInterval(seconds), endX_(scaleX), endY_(scaleY) {}

    float startX_ = 1.f;
    float startY_ = 1.f;
    float endX_;
    float endY_;
};

} // namespace engine
