// The usual start of a scene's tests: the harness at a window size, the scene shown and its
// layer found with the arrival's sounds cleared, and how often an effect has played since.
#pragma once

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pbtest {

// The harness's options for a window of width x height points.
inline GameHarness::Options windowOf(int width, int height)
{
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    return o;
}

// Shows the scene and finds its layer, the node called name, in layer; then clears the audio
// calls of the arrival. A scene that cannot be shown or lacks the layer fails the test there.
template <class Layer>
void showLayer(GameHarness& game, engine::Scene* scene, const std::string& name, Layer*& layer)
{
    ASSERT_TRUE(game.showScene(scene));
    layer = game.nodeAs<Layer>(name);
    ASSERT_NE(layer, nullptr);
    game.audio().clearCalls();
}

// How often the effect has played since the audio calls were last cleared.
inline std::size_t effectCount(const GameHarness& game, const std::string& path)
{
    const std::vector<std::string> effects = game.sounds(engine::RecordingAudioEngine::kEffect);
    return static_cast<std::size_t>(std::count(effects.begin(), effects.end(), path));
}

} // namespace pbtest
