#include "scene/ActionManager.h"

#include "base/Check.h"
#include "scene/Action.h"
#include "scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager& ActionManager::instance()
{
    // Never destroyed: nodes still running actions at exit are not torn down behind the
    // program's back during static destruction.
    static ActionManager* manager = new ActionManager();
    return *manager;
}

ActionManager::TargetEntry* ActionManager::find(const Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::stopSlot(Slot& slot)
{
    Action* action = slot.action;
    if (!action) return;
    slot.action = nullptr;
    action->stop();
    action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!PB_CHECK(action && target, "addAction needs an action and a target")) return;
    // An action holds the progress of one run on one node; running it on a second node, or
    // twice, would corrupt both runs.
    if (!PB_CHECK(!action->target(), "the action is already running")) return;
    TargetEntry* entry = find(target);
    if (!entry) {
        entry = new TargetEntry{target, {}, paused};
        target->retain();
        entries_.push_back(entry);
        index_[target] = entry;
    }
    const bool inASlot =
        std::any_of(entry->slots.begin(), entry->slots.end(), [action](const Slot& s) { return s.action == action; });
    if (!PB_CHECK(!inASlot, "the action already runs on this target")) return;
    action->retain();
    entry->slots.push_back(Slot{action, updates_});
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetEntry* entry = find(target);
    if (!entry) return;
    BusyScope busy(*this);
    // Index-based: stopping an action may run code that adds actions to this target.
    for (std::size_t i = 0; i < entry->slots.size(); ++i) stopSlot(entry->slots[i]);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    TargetEntry* entry = find(action->target());
    if (!entry) return;
    BusyScope busy(*this);
    for (Slot& slot : entry->slots) {
        if (slot.action == action) {
            stopSlot(slot);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetEntry* entry = find(target);
    if (!entry) return;
    BusyScope busy(*this);
    for (Slot& slot : entry->slots) {
        if (slot.action && slot.action->tag() == tag) {
            stopSlot(slot);
            break;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    TargetEntry* entry = find(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->tag() == tag) return slot.action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    TargetEntry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return s.action; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (TargetEntry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetEntry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt)
{
    if (!PB_CHECK(!updating_, "ActionManager::update is not re-entrant")) return;
    updating_ = true;
    BusyScope busy(*this);
    ++updates_;
    // Entries and slots are only appended or emptied while updating, never erased, so the
    // indices stay valid; entries added during this update hold only new actions.
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        TargetEntry* entry = entries_[e];
        for (std::size_t s = 0; s < entry->slots.size() && !entry->paused; ++s) {
            Action* action = entry->slots[s].action;
            if (!action || entry->slots[s].addedAt == updates_) continue;
            // Held for the step: its own call-back may stop it, which releases the manager's
            // reference.
            action->retain();
            action->step(dt);
            Slot& slot = entry->slots[s]; // the vector may have grown during the step
            if (slot.action == action && action->isDone()) stopSlot(slot);
            action->release();
        }
    }
    updating_ = false;
}

void ActionManager::compact()
{
    std::vector<TargetEntry*> emptied;
    for (TargetEntry* entry : entries_) {
        auto& slots = entry->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.action == nullptr; }),
                    slots.end());
        if (slots.empty()) emptied.push_back(entry);
    }
    if (emptied.empty()) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const TargetEntry* e) { return e->slots.empty(); }),
        entries_.end());
    for (TargetEntry* entry : emptied) index_.erase(entry->target);
    // Released last, when the manager is consistent again: a target may be destroyed here,
    // and its destructor may ask the manager to remove its actions.
    for (TargetEntry* entry : emptied) {
        Node* target = entry->target;
        delete entry;
        target->release();
    }
}

void ActionManager::removeAll()
{
    // Repeated: stopping an action may start others.
    while (!entries_.empty()) {
        {
            BusyScope busy(*this);
            for (std::size_t e = 0; e < entries_.size(); ++e) {
                TargetEntry* entry = entries_[e];
                for (std::size_t s = 0; s < entry->slots.size(); ++s) stopSlot(entry->slots[s]);
            }
        }
        if (busy_ > 0) return; // called from inside the manager: the outer call compacts
    }
}

} // namespace engine
