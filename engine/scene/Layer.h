// A window-sized node that can take touches as a targeted handler.
#pragma once

#include "scene/Node.h"
#include "scene/TouchHandler.h"

namespace engine {

class Layer : public Node, public TouchHandler {
public:
    // Autoreleased; content size is the window size, anchor (0, 0), placed by its corner.
    static Layer* create();
    bool init() override;

    // Touch hooks; by default a layer claims nothing.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Registers this layer with the director's dispatcher (again: replaces the earlier one).
    void registerTouches(int priority, bool swallows);
    // Safe to call when not registered.
    void unregisterTouches();
    bool isTouchRegistered() const { return touchRegistered_; }
    // The game's touch-registration hook; by default priority 0, not swallowing.
    virtual void registerWithTouchDispatcher() { registerTouches(0, false); }

    // Leaving the stage also unregisters (a layer off stage never receives touches).
    void onExit() override;

protected:
    Layer();
    ~Layer() override;

private:
    bool touchRegistered_ = false;
};

} // namespace engine
