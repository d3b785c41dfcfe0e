#include "scene/ActionInstant.h"

namespace engine {

double ActionInstant::advance(double dt)
{
    if (done_) return dt;
    // Marked done first: the work may be a call-back that stops or restarts this action.
    done_ = true;
    update(1.f);
    return dt;
}

} // namespace engine
