/*
 * Reuses ScaleTo's interpolation by turning factors into absolute end scales at start.
 */
#include "scene/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float seconds, float factor) { return create(seconds, factor, factor); }

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY)
{
    return autoreleased(new ScaleBy(seconds, factorX, factorY));
}

FiniteTimeAction* ScaleBy::reverse() const
{
    auto inverse = [](float f) { return f != 0.f ? 1.f / f : f; };
    return create(duration(), inverse(factorX_), inverse(factorY_));
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale: 2 with factor 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

} // namespace engine
