// Fits the game's frame into a window or drawing surface of another size: one uniform scale,
// centred, with bars where the aspects differ; and maps window points back to the game's
// points. The desktop's window and the device's surface both use it.
#pragma once

#include "base/Vec2.h"

namespace engine {

class LetterboxMapping {
public:
    // The part of the window the frame covers, in window units, origin top left.
    struct Viewport {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Game size in points; window size in the units its events or its drawing use. Sides of
    // zero or less (a minimised window) give an empty viewport that maps nothing.
    LetterboxMapping(int gameWidth, int gameHeight, int windowWidth, int windowHeight);

    const Viewport& viewport() const { return viewport_; }
    bool isEmpty() const { return viewport_.width <= 0 || viewport_.height <= 0; }

    // A window point (origin top left, y down) in game points (origin bottom left, y up).
    // Returns false for a point on the bars or outside the window; *game is then the nearest
    // point of the frame's edge, so a drag that leaves the frame stays on its border.
    bool toGame(float windowX, float windowY, Vec2* game) const;

private:
    int gameWidth_;
    int gameHeight_;
    Viewport viewport_;
};

} // namespace engine
