// Each of the game's twelve scenes brought to its busiest moment through the harness, as a child
// plays it: the road scrolling, the shop's last burst, the rub in the hands, the drum turning,
// the steam and the burst in the ironing room, the menu's bubbles and rays, the photo. Shared by
// the benchmarks and anything else that wants a scene at full load.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace pbtest {

class GameHarness;

struct SceneMoment {
    const char* scene;  // the running scene's name at the moment
    const char* moment; // what is going on, in a few words
    // The scene on its own, as the scene before it makes it.
    engine::Scene* (*make)();
    // From the scene just shown (entrance finished) to the moment, in game time; false when a
    // step did not find its node.
    bool (*playTo)(GameHarness& game);
    // Null, or the scene the moment is played from when it is not this one (the photo is taken
    // in the ironing room).
    engine::Scene* (*playedFrom)();
};

// The twelve scenes in the order of the game.
const SceneMoment* sceneMoments(int* count);
// Shows the moment's scene (or the one it is played from) without fade and plays to its moment; false when a step did not
// find its node or the scene at the end is not the expected one.
bool playToMoment(GameHarness& game, const SceneMoment& moment);

} // namespace pbtest
