/*
 * Empties the picture and both command lists together, leaving keptCommands() at 0.
 */
#include "render/StillPrefix.h"

namespace engine {

void StillPrefix::forget()
{
    picture_ = Frame();
    kept_.clear();
    previous_.clear();
}

} // namespace engine
