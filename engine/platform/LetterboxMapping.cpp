#include "platform/LetterboxMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

LetterboxMapping::LetterboxMapping(int gameWidth, int gameHeight, int windowWidth, int windowHeight)
    : gameWidth_(gameWidth), gameHeight_(gameHeight)
{
    if (gameWidth <= 0 || gameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
    const double scale = std::min(static_cast<double>(windowWidth) / gameWidth,
                                  static_cast<double>(windowHeight) / gameHeight);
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
    const float u = (windowX - static_cast<float>(viewport_.x)) / static_cast<float>(viewport_.width);
    const float v = (windowY - static_cast<float>(viewport_.y)) / static_cast<float>(viewport_.height);
    const bool inside = u >= 0.f && u < 1.f && v >= 0.f && v < 1.f;
    const float cu = std::clamp(u, 0.f, 1.f);
    const float cv = std::clamp(v, 0.f, 1.f);
    *game = Vec2(cu * static_cast<float>(gameWidth_), (1.f - cv) * static_cast<float>(gameHeight_));
    return inside;
}

} // namespace engine
