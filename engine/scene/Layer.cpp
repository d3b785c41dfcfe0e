/*
 * Sizes a node to the window and ties its touch registration to its time on the stage.
 * touchRegistered_ notes that the layer was handed to the registry; unregistering, reached from
 * both onExit and the destructor, acts only while it is set.
 */
#include "scene/Layer.h"

#include "scene/Stage.h"

namespace engine {

Layer* Layer::create()
{
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Layer::Layer() { setAnchorAtPosition(false); }

// A layer must never stay in the dispatcher after it is gone.
Layer::~Layer() { unregisterTouches(); }

bool Layer::init()
{
    setContentSize(Stage::instance().winSize());
    return true;
}

bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}

void Layer::registerTouches(int priority, bool swallows)
{
    TouchRegistry* registry = Stage::instance().touchRegistry();
    // With no registry the flag is left as it was, so it never records a registration that did not
    // happen.
    if (!registry) return;
    registry->addTargetedHandler(this, priority, swallows);
    touchRegistered_ = true;
}

void Layer::unregisterTouches()
{
    if (!touchRegistered_) return;
    if (TouchRegistry* registry = Stage::instance().touchRegistry()) registry->removeHandler(this);
    touchRegistered_ = false;
}

void Layer::onExit()
{
    unregisterTouches();
    Node::onExit();
}

} // namespace engine
