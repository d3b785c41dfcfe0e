// What stays the same from frame to frame at the bottom of the picture: a scene's background
// and the pictures standing on it, drawn first, often do not move while a burst or a pulse
// plays over them. When a frame begins with the very commands the frame before began with,
// the picture those commands made is kept, and the frames after start from it instead of
// drawing them again. Drawn either way, every frame has the same bytes.
#pragma once

#include "render/DrawList.h"
#include "render/Frame.h"

#include <cstddef>
#include <vector>

namespace engine {

class StillPrefix {
public:
    StillPrefix() = default;
    StillPrefix(const StillPrefix&) = delete;
    StillPrefix& operator=(const StillPrefix&) = delete;

    // How many commands the kept picture holds: the first ones of the last drawn frame, or 0.
    std::size_t keptCommands() const { return kept_.size(); }
    // Lets go of the kept picture and its memory; the next frames draw everything until a
    // beginning stays still again.
    void forget();

private:
    friend class DrawList;

    Frame picture_;                           // the frame after the kept commands
    std::vector<DrawList::Command> kept_;     // those commands, pictures by serial only
    std::vector<DrawList::Command> previous_; // the last drawn frame's commands, alike
};

} // namespace engine
