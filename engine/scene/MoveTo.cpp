/*
 * Measures the offset to end_ when the action starts, then leaves the stepping to MoveBy's update.
 */
#include "scene/MoveTo.h"

#include "scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, Vec2 position) { return autoreleased(new MoveTo(seconds, position)); }

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    delta_ = target ? end_ - target->position() : Vec2();
}

} // namespace engine
