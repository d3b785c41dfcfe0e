// A garment let go anywhere but its own place stays where it lies until it is dragged again,
// and the garments after it wait for it. The mark shows the child which one: the garment
// pulses where it lies and the hint hand over its own place shows, until it is taken again.
#pragma once

#include <vector>

namespace engine {
class Action;
class Node;
} // namespace engine

class WrongPlaceMark {
public:
    // The tag of the pulse the mark runs, so that taking the mark away stops that pulse alone.
    static constexpr int kPulseTag = 7301;

    // Marks the garment: runs pulse on it (an action not yet run; a null pulse runs nothing),
    // remembers the scale it lies at, and shows hand (may be null). A garment already marked
    // keeps its mark and the new pulse is not run.
    void mark(engine::Node* garment, engine::Action* pulse, engine::Node* hand);
    // The garment is taken again: the mark's pulse stops and the garment is back at exactly
    // the scale it was let go at. The hand is left to the scene's own steps, which take it down
    // or keep it as they always do. Nothing happens for a garment that is not marked.
    void clear(engine::Node* garment);
    void clearAll();

    bool isMarked(const engine::Node* garment) const;

private:
    struct Entry {
        engine::Node* garment;
        float scaleX;
        float scaleY;
    };
    static void unmark(const Entry& entry);

    std::vector<Entry> entries_;
};
