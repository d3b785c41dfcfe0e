// Pointers on a drawing surface to the game's touches: each pointer, known by the platform's
// own key, gets the lowest free touch id from a first id, and its points (surface units,
// origin top left) pass through the letterbox into window points. The desktop's fingers and
// the device's pointers take this one road to the touch dispatcher.
#pragma once

#include "platform/LetterboxMapping.h"
#include "scene/Touch.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class SurfaceTouchMapper {
public:
    struct TouchEvent {
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location; // window points, origin bottom left
    };
    // A pointer as the platform names it: a device (a touch screen) and a finger on it.
    using PointerKey = std::pair<int64_t, int64_t>;

    // Ids below firstId are left to the caller (the desktop's mouse is touch 0).
    explicit SurfaceTouchMapper(int firstId = 0) : firstId_(firstId) {}

    // The game's size in points and the surface's in the units of its events. Until a size is
    // set (or with a side of zero) nothing maps and no touch begins.
    void setSizes(int gameWidth, int gameHeight, int surfaceWidth, int surfaceHeight);
    const LetterboxMapping& mapping() const { return mapping_; }

    // A touch begins only on the frame, not on the bars, and not for a pointer already down;
    // once begun it follows the pointer, held to the frame's edge. Moves, ends and cancels of
    // a pointer that is not down give nothing.
    std::optional<TouchEvent> begin(PointerKey pointer, float x, float y);
    std::optional<TouchEvent> move(PointerKey pointer, float x, float y);
    std::optional<TouchEvent> end(PointerKey pointer, float x, float y);
    std::optional<TouchEvent> cancel(PointerKey pointer, float x, float y);
    // Cancels every touch in progress where it was last seen, in the order of the keys.
    std::vector<TouchEvent> cancelAll();

    std::size_t touchesDown() const { return down_.size(); }

private:
    struct Down {
        int id = 0;
        Vec2 last;
    };
    std::optional<TouchEvent> finish(TouchPhase phase, PointerKey pointer, float x, float y);
    int freeId() const;

    int firstId_;
    LetterboxMapping mapping_{0, 0, 0, 0};
    std::map<PointerKey, Down> down_;
};

} // namespace engine
