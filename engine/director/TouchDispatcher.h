// Targeted touch dispatch: handlers by priority, claiming and swallowing, multi-touch by id.
#pragma once

#include "scene/Stage.h"
#include "scene/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {

class TouchHandler;

class TouchDispatcher : public TouchRegistry {
public:
    // Lower priorities are asked first; of equal priorities the handler registered later is
    // asked first. A swallowing handler that claims a touch stops the offer of its began-event.
    // Does not take ownership. Registering a handler again replaces its priority and swallow
    // flag and counts as a new registration. During a dispatch the change takes effect after it.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows) override;
    // The handler gets no more events at once, even for touches it claimed; the list itself
    // changes after the running dispatch. Unknown handlers are ignored.
    void removeHandler(TouchHandler* handler) override;
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;
    std::size_t handlerCount() const;

    // Platform side: queue an event (window points) for delivery at the start of the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    std::size_t queuedCount() const { return queue_.size(); }
    // Director side: delivers the queued events in order. Before each event, blocked() is
    // asked; once it is true the rest of the queue is dropped and every claimed touch gets a
    // cancel (a scene transition is running).
    void deliverQueued(const std::function<bool()>& blocked);
    // Delivers one event at once (tests, and the path deliverQueued takes for each event).
    void dispatch(TouchPhase phase, int id, Vec2 location);
    // Sends a cancel to the handlers of every claimed touch and forgets all touches.
    void cancelAllTouches();
    // Drops queued events, touches and handlers (tests, director reset).
    void reset();

    // Touches currently down (began and neither ended nor cancelled).
    std::size_t activeTouchCount() const { return touches_.size(); }

private:
    struct Entry {
        TouchHandler* handler = nullptr;
        int priority = 0;
        bool swallows = false;
        uint64_t order = 0; // registration order; later first among equal priorities
        bool removed = false;
    };
    struct Queued {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    struct Active {
        Touch touch;
        std::vector<TouchHandler*> claimers;
    };

    void began(int id, Vec2 location);
    void routed(TouchPhase phase, int id, Vec2 location);
    void applyPending();
    bool isLive(const TouchHandler* handler) const;

    std::vector<Entry> entries_; // sorted: priority ascending, order descending
    std::vector<Entry> pendingAdds_;
    std::map<int, Active> touches_;
    std::vector<Queued> queue_;
    int dispatching_ = 0;
    uint64_t nextOrder_ = 0;
};

} // namespace engine
