// Timed callbacks keyed by (target, key), stepped once per frame.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;

class Scheduler {
public:
    static Scheduler& instance();

    // interval in seconds, 0 for every frame. Replaces a callback with the same target and key.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    void removeAll();
};

} // namespace engine
