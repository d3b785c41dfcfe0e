/*
 * Builds a scene in two steps, construction then init(), and hands it out autoreleased, or null
 * when init() fails.
 */
#include "scene/Scene.h"

#include "scene/Stage.h"

namespace engine {

Scene* Scene::create()
{
    Scene* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scene::Scene() { setAnchorAtPosition(false); }

bool Scene::init()
{
    setContentSize(Stage::instance().winSize());
    return true;
}

} // namespace engine
