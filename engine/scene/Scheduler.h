// Timed callbacks keyed by (target, key), stepped once per frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static Scheduler& instance();

    // interval in seconds, 0 for every frame. Replaces a callback with the same target and key.
    // The callback receives the seconds since its previous call (or since it was scheduled).
    // A callback scheduled during update() is first considered at the next update(). The
    // target is not retained: a node unschedules itself when it is cleaned up or destroyed.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                  bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    // Pausing applies to the target's callbacks until it is resumed, including callbacks it
    // schedules meanwhile. A target with no callbacks keeps no state: scheduling on it later
    // takes the `paused` argument.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Calls every due callback of every unpaused target, in the order they were scheduled.
    void update(float dt);
    void removeAll();

private:
    Scheduler() = default;

    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        double interval;
        double elapsed;   // towards the next call, carrying the remainder of a period
        double sinceCall; // since the previous call, handed to the callback
        unsigned long addedAt;
        bool paused;
        bool removed;
    };

    Timer* find(const Node* target, const std::string& key);
    void eraseRemoved();

    // Held by pointer so that a timer being called stays put while others are scheduled.
    std::vector<Timer*> timers_;
    unsigned long updates_ = 0;
    bool updating_ = false;
};

} // namespace engine
