#include "scene/Scheduler.h"

#include "base/Check.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Time a timer may fall short of its interval and still be due, so that float rounding of
// the frame step does not delay it by a frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

Scheduler& Scheduler::instance()
{
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key)
{
    for (Timer* t : timers_) {
        if (!t->removed && t->target == target && t->key == key) return t;
    }
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                         bool paused)
{
    if (!PB_CHECK(callback, "schedule needs a callback")) return;
    // A negative interval is a caller's slip; it means every frame.
    const double every = interval > 0.f ? interval : 0.0;
    bool targetPaused = paused;
    for (Timer* t : timers_) {
        if (t->removed || t->target != target) continue;
        targetPaused = targetPaused || t->paused;
        // Replaced as a new timer: the old one may be the callback running right now.
        if (t->key == key) t->removed = true;
    }
    timers_.push_back(new Timer{target, key, std::move(callback), every, 0.0, 0.0, updates_, targetPaused, false});
    if (!updating_) eraseRemoved();
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    if (Timer* t = find(target, key)) t->removed = true;
    if (!updating_) eraseRemoved();
}

void Scheduler::unscheduleAll(Node* target)
{
    for (Timer* t : timers_) {
        if (t->target == target) t->removed = true;
    }
    if (!updating_) eraseRemoved();
}

void Scheduler::pauseTarget(Node* target)
{
    for (Timer* t : timers_) {
        if (t->target == target) t->paused = true;
    }
}

void Scheduler::resumeTarget(Node* target)
{
    for (Timer* t : timers_) {
        if (t->target == target) t->paused = false;
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer* t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::update(float dt)
{
    if (!PB_CHECK(!updating_, "Scheduler::update is not re-entrant")) return;
    updating_ = true;
    ++updates_;
    // Index-based: callbacks may schedule more timers; removed ones are only marked.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->removed || t->paused || t->addedAt == updates_) continue;
        t->elapsed += dt;
        t->sinceCall += dt;
        if (t->elapsed + kTimeSlack < t->interval) continue;
        const double since = t->sinceCall;
        t->sinceCall = 0.0;
        // The remainder carries over so that a timer keeps its period without drift; a
        // long frame calls it once, not once per missed period.
        t->elapsed = t->interval > 0.0 ? std::max(0.0, std::fmod(t->elapsed, t->interval)) : 0.0;
        if (t->interval - t->elapsed < kTimeSlack) t->elapsed = 0.0;
        // A copy: the callback may unschedule or replace itself.
        std::function<void(float)> callback = t->callback;
        callback(static_cast<float>(since));
    }
    updating_ = false;
    eraseRemoved();
}

void Scheduler::eraseRemoved()
{
    auto end = std::remove_if(timers_.begin(), timers_.end(), [](Timer* t) {
        if (!t->removed) return false;
        delete t;
        return true;
    });
    timers_.erase(end, timers_.end());
}

void Scheduler::removeAll()
{
    for (Timer* t : timers_) t->removed = true;
    if (!updating_) eraseRemoved();
}

} // namespace engine
