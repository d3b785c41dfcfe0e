// A targeted touch handler: offered each touch that begins, and given the rest of the touches
// it claims.
#pragma once

namespace engine {

class Touch;

class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    // Return true to claim the touch: this handler then receives its moves and its end or
    // cancel. The touch is only valid during the call.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* /*touch*/) {}
    virtual void onTouchEnded(Touch* /*touch*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/) {}
};

} // namespace engine
