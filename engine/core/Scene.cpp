/*
 * Creates autoreleased scenes sized to the window as it is when init() runs; a failed init()
 * yields null.
 */
#include "core/Scene.h"

#include "director/Director.h"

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
    setContentSize(Director::instance().winSize());
    return true;
}

} // namespace engine
