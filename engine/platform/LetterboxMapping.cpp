#include "platform/LetterboxMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

LetterboxMapping::LetterboxMapping(int gameWidth, int gameHeight, int windowWidth, int windowHeight)
    : gameWidth_(gameWidth), gameHeight_(gameHeight)
{
    if (gameWidth <= 0 || gameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
    const double scale =
        std::min(static_cast<double>(windowWidth) / gameWidth, static_cast<double>(windowHeight) / gameHeight);
    // The side that fits exactly keeps the window's whole length, so no one-pixel bar appears
    // from rounding on that side.
    viewport_.width = std::min(windowWidth, static_cast<int>(std::lround(gameWidth * scale)));
    viewport_.height = std::min(windowHeight, static_cast<int>(std::lround(gameHeight * scale)));
    viewport_.x = (windowWidth - viewport_.width) / 2;
    viewport_.y = (windowHeight - viewport_.height) / 2;
}

bool LetterboxMapping::toGame(float windowX, float windowY, Vec2* game) const
{
    if (isEmpty()) {
        *game = Vec2();
        return false;
    }
    // In doubles: a window of the frame's own size gives back the very point it was given.
    const double u = static_cast<double>(windowX) - viewport_.x;
    const double v = static_cast<double>(windowY) - viewport_.y;
    const bool inside = u >= 0 && u < viewport_.width && v >= 0 && v < viewport_.height;
    const double cu = std::clamp(u, 0.0, static_cast<double>(viewport_.width));
    const double cv = std::clamp(v, 0.0, static_cast<double>(viewport_.height));
    *game = Vec2(static_cast<float>(cu * gameWidth_ / viewport_.width),
                 static_cast<float>(gameHeight_ - cv * gameHeight_ / viewport_.height));
    return inside;
}

} // namespace engine
