/*
 * Holds the one shared Stage, built when instance() is first called.
 */
#include "scene/Stage.h"

namespace engine {

Stage& Stage::instance()
{
    static Stage stage;
    return stage;
}

} // namespace engine
