/*
 * Creates window-sized nodes that can sign up for touches, and ties that registration to the
 * layer's lifetime: leaving through onExit() or being destroyed ends it.
 */
#include "core/Layer.h"

#include "director/Director.h"

namespace engine {

Layer* Layer::create()
{
    Layer* l = new Layer();
    if (!l->init()) {
        // The object is not in the autorelease pool yet, so it can be deleted directly; the pool
        // would otherwise release it a second time.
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
    setContentSize(Director::instance().winSize());
    return true;
}

bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}

void Layer::registerTouches(int priority, bool swallows)
{
    Director::instance().touchDispatcher().addTargetedHandler(this, priority, swallows);
    touchRegistered_ = true;
}

void Layer::unregisterTouches()
{
    // Makes repeated calls harmless: after onExit() has unregistered the layer, the destructor's
    // call does nothing.
    if (!touchRegistered_) return;
    Director::instance().touchDispatcher().removeHandler(this);
    touchRegistered_ = false;
}

void Layer::onExit()
{
    unregisterTouches();
    Node::onExit();
}

} // namespace engine
