/*
 * Keeps a table of the pointers that are down, which begin fills, move updates and the shared
 * finish path or cancelAll empties, so that an id stays fixed for a touch's life and is then
 * reused.
 */
#include "director/SurfaceTouchMapper.h"

namespace engine {

void SurfaceTouchMapper::setSizes(int gameWidth, int gameHeight, int surfaceWidth, int surfaceHeight)
{
    // Touches in progress stay down; their stored points are not converted, and cancelAll would
    // report them as they are.
    mapping_ = LetterboxMapping(gameWidth, gameHeight, surfaceWidth, surfaceHeight);
}

int SurfaceTouchMapper::freeId() const
{
    // With first id 1 and ids 1 and 3 down, this gives 2.
    for (int id = firstId_;; ++id) {
        bool used = false;
        for (const auto& d : down_) used = used || d.second.id == id;
        if (!used) return id;
    }
}

std::optional<SurfaceTouchMapper::TouchEvent> SurfaceTouchMapper::begin(PointerKey pointer, float x, float y)
{
    Vec2 at;
    if (!mapping_.toGame(x, y, &at) || down_.count(pointer)) return std::nullopt;
    // Chosen before the entry is inserted, since a new Down holds id 0 and would make 0 look
    // taken.
    const int id = freeId();
    down_[pointer] = Down{id, at};
    return TouchEvent{TouchPhase::Began, id, at};
}

std::optional<SurfaceTouchMapper::TouchEvent> SurfaceTouchMapper::move(PointerKey pointer, float x, float y)
{
    const auto it = down_.find(pointer);
    if (it == down_.end()) return std::nullopt;
    // The result is ignored because a drag may leave the frame.
    mapping_.toGame(x, y, &it->second.last);
    return TouchEvent{TouchPhase::Moved, it->second.id, it->second.last};
}

std::optional<SurfaceTouchMapper::TouchEvent> SurfaceTouchMapper::finish(TouchPhase phase, PointerKey pointer, float x,
                                                                         float y)
{
    const auto it = down_.find(pointer);
    if (it == down_.end()) return std::nullopt;
    Vec2 at;
    mapping_.toGame(x, y, &at);
    // Copied out first, as erasing invalidates the iterator.
    const int id = it->second.id;
    down_.erase(it);
    return TouchEvent{phase, id, at};
}

std::optional<SurfaceTouchMapper::TouchEvent> SurfaceTouchMapper::end(PointerKey pointer, float x, float y)
{
    return finish(TouchPhase::Ended, pointer, x, y);
}

std::optional<SurfaceTouchMapper::TouchEvent> SurfaceTouchMapper::cancel(PointerKey pointer, float x, float y)
{
    return finish(TouchPhase::Cancelled, pointer, x, y);
}

std::vector<SurfaceTouchMapper::TouchEvent> SurfaceTouchMapper::cancelAll()
{
    std::vector<TouchEvent> out;
    for (const auto& d : down_) out.push_back({TouchPhase::Cancelled, d.second.id, d.second.last});
    down_.clear();
    return out;
}

} // namespace engine
