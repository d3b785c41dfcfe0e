/*
 * Keeps a list of marked garments with the scale each had when it was marked. Clearing takes the
 * entry out, stops the tagged pulse and puts that scale back. The nodes are not owned, so a
 * garment must still exist when its mark is cleared.
 */
#include "WrongPlaceMark.h"

#include "scene/Action.h"
#include "scene/Node.h"

#include <algorithm>

void WrongPlaceMark::mark(engine::Node* garment, engine::Action* pulse, engine::Node* hand)
{
    if (!garment || isMarked(garment)) return;
    // Recorded before the pulse starts, while the scale is still the one to restore.
    entries_.push_back({garment, garment->scaleX(), garment->scaleY()});
    if (pulse) {
        pulse->setTag(kPulseTag);
        garment->runAction(pulse);
    }
    if (hand) hand->setVisible(true);
}

void WrongPlaceMark::clear(engine::Node* garment)
{
    auto entry =
        std::find_if(entries_.begin(), entries_.end(), [garment](const Entry& e) { return e.garment == garment; });
    if (entry == entries_.end()) return;
    // Copied first, because erase() invalidates the iterator.
    const Entry gone = *entry;
    entries_.erase(entry);
    unmark(gone);
}

void WrongPlaceMark::clearAll()
{
    std::vector<Entry> gone;
    gone.swap(entries_);
    for (const Entry& e : gone) unmark(e);
}

// A pulse cut short would leave the garment bigger or smaller than it lay.
void WrongPlaceMark::unmark(const Entry& entry)
{
    entry.garment->stopActionByTag(kPulseTag);
    entry.garment->setScale(entry.scaleX, entry.scaleY);
}

bool WrongPlaceMark::isMarked(const engine::Node* garment) const
{
    return std::any_of(entries_.begin(), entries_.end(), [garment](const Entry& e) { return e.garment == garment; });
}
