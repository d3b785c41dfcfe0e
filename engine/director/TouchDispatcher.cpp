#include "director/TouchDispatcher.h"

#include "scene/TouchHandler.h"

#include <algorithm>

namespace engine {

namespace {
bool askedBefore(int pa, uint64_t oa, int pb, uint64_t ob)
{
    if (pa != pb) return pa < pb;
    return oa > ob; // the later registration first
}
} // namespace

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows)
{
    if (!handler) return;
    Entry e{handler, priority, swallows, nextOrder_++, false};
    if (dispatching_ > 0) {
        // A pending add of the same handler is replaced; a live entry keeps serving until the
        // dispatch ends, then gives way to the new one.
        pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(),
                                          [handler](const Entry& p) { return p.handler == handler; }),
                           pendingAdds_.end());
        pendingAdds_.push_back(e);
        return;
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [handler](const Entry& p) { return p.handler == handler; }),
        entries_.end());
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& p) { return askedBefore(e.priority, e.order, p.priority, p.order); });
    entries_.insert(at, e);
}

void TouchDispatcher::removeHandler(TouchHandler* handler)
{
    if (!handler) return;
    pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(),
                                      [handler](const Entry& p) { return p.handler == handler; }),
                       pendingAdds_.end());
    // Its claims end at once: it must never be called again, even if it is about to be freed.
    for (auto& [id, active] : touches_) {
        auto& c = active.claimers;
        c.erase(std::remove(c.begin(), c.end(), handler), c.end());
    }
    if (dispatching_ > 0) {
        for (Entry& e : entries_) {
            if (e.handler == handler) e.removed = true;
        }
        return;
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [handler](const Entry& p) { return p.handler == handler; }),
        entries_.end());
}

void TouchDispatcher::removeAllHandlers()
{
    pendingAdds_.clear();
    for (auto& [id, active] : touches_) active.claimers.clear();
    if (dispatching_ > 0) {
        for (Entry& e : entries_) e.removed = true;
    } else {
        entries_.clear();
    }
}

bool TouchDispatcher::isLive(const TouchHandler* handler) const
{
    for (const Entry& e : entries_) {
        if (e.handler == handler && !e.removed) return true;
    }
    return false;
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const
{
    if (isLive(handler)) return true;
    for (const Entry& e : pendingAdds_) {
        if (e.handler == handler) return true;
    }
    return false;
}

std::size_t TouchDispatcher::handlerCount() const
{
    std::size_t n = pendingAdds_.size();
    for (const Entry& e : entries_) {
        if (e.removed) continue;
        const bool replaced = std::any_of(pendingAdds_.begin(), pendingAdds_.end(),
                                          [&](const Entry& p) { return p.handler == e.handler; });
        if (!replaced) ++n;
    }
    return n;
}

void TouchDispatcher::applyPending()
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    std::vector<Entry> adds;
    adds.swap(pendingAdds_);
    for (const Entry& a : adds) {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& p) { return p.handler == a.handler; }),
            entries_.end());
        auto at = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& p) { return askedBefore(a.priority, a.order, p.priority, p.order); });
        entries_.insert(at, a);
    }
}

void TouchDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location) { queue_.push_back({phase, id, location}); }

void TouchDispatcher::deliverQueued(const std::function<bool()>& blocked)
{
    // Events queued by the handlers themselves wait for the next frame.
    std::vector<Queued> batch;
    batch.swap(queue_);
    for (const Queued& q : batch) {
        if (blocked && blocked()) {
            cancelAllTouches();
            return; // the rest of the batch is dropped
        }
        dispatch(q.phase, q.id, q.location);
    }
    if (blocked && blocked()) cancelAllTouches();
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location)
{
    ++dispatching_;
    if (phase == TouchPhase::Began) {
        began(id, location);
    } else {
        routed(phase, id, location);
    }
    if (dispatching_ > 0 && --dispatching_ == 0) applyPending();
}

void TouchDispatcher::began(int id, Vec2 location)
{
    // A finger that goes down again without having come up: its old touch is cancelled first.
    if (touches_.count(id)) routed(TouchPhase::Cancelled, id, location);

    // The touch lives here until the offer is over, so that nothing a handler does to the
    // dispatcher can pull it away under the handlers.
    Touch touch(id, location);
    std::vector<TouchHandler*> claimers;
    // entries_ only changes after the dispatch (or is emptied by a reset): walk it by index.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry e = entries_[i];
        if (e.removed) continue;
        if (!e.handler->onTouchBegan(&touch)) continue;
        claimers.push_back(e.handler);
        if (e.swallows) break;
    }
    // Handlers removed during the offer (by themselves or by later ones) hold no claim.
    claimers.erase(std::remove_if(claimers.begin(), claimers.end(), [this](TouchHandler* h) { return !isLive(h); }),
                   claimers.end());
    if (!claimers.empty()) touches_[id] = Active{touch, std::move(claimers)};
}

void TouchDispatcher::routed(TouchPhase phase, int id, Vec2 location)
{
    auto it = touches_.find(id);
    if (it == touches_.end()) return; // unclaimed or unknown: nobody listens
    Active& active = it->second;
    active.touch.moveTo(location);
    // Copy: a handler may remove another (or itself); removed handlers are skipped.
    const std::vector<TouchHandler*> claimers = active.claimers;
    const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    Touch touch = active.touch;
    if (last) touches_.erase(it);
    for (TouchHandler* h : claimers) {
        if (!isLive(h)) continue;
        if (!last) {
            auto again = touches_.find(id);
            if (again == touches_.end()) break;
            const auto& now = again->second.claimers;
            if (std::find(now.begin(), now.end(), h) == now.end()) continue;
        }
        switch (phase) {
        case TouchPhase::Moved:
            h->onTouchMoved(&touch);
            break;
        case TouchPhase::Ended:
            h->onTouchEnded(&touch);
            break;
        case TouchPhase::Cancelled:
            h->onTouchCancelled(&touch);
            break;
        case TouchPhase::Began:
            break;
        }
    }
}

void TouchDispatcher::cancelAllTouches()
{
    std::vector<int> ids;
    for (const auto& [id, active] : touches_) ids.push_back(id);
    ++dispatching_;
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it != touches_.end()) routed(TouchPhase::Cancelled, id, it->second.touch.location());
    }
    if (dispatching_ > 0 && --dispatching_ == 0) applyPending();
}

void TouchDispatcher::reset()
{
    queue_.clear();
    touches_.clear();
    pendingAdds_.clear();
    entries_.clear();
    dispatching_ = 0;
    nextOrder_ = 0;
}

} // namespace engine
