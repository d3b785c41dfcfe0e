// Multiplies the node's scale at start by the given factors over its duration.
#pragma once

#include "scene/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    // Seconds; autoreleased.
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    // A scale by the inverse factors (a zero factor is left as it is: nothing undoes it).
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;

private:
    ScaleBy(float seconds, float factorX, float factorY)
        : ScaleTo(seconds, factorX, factorY), factorX_(factorX), factorY_(factorY)
    {}

    float factorX_;
    float factorY_;
};

} // namespace engine
