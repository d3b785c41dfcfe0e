// A child's worth of touches and a careless host, for a while, on one scene: taps, drags, long
// presses, cancelled touches and several fingers at once, mostly on the scene's own pictures;
// random waits; the app sent to the background and back; host answers late, twice, garbled and
// after their scene is gone; home and next pressed twice during their fade. The storm keeps
// bringing the scene back when a button takes the game elsewhere, and watches what must not
// happen: two scene changes inside one fade, a scene flag that moves backwards, nodes or
// objects that keep piling up.
#pragma once

#include "support/GameHarness.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace soak {

struct StormScene {
    const char* label;
    // A fresh scene holding the layer under test.
    std::function<engine::Scene*()> make;
    // The scene's progress flags that only ever move forward, read from its layer; empty when
    // the scene keeps none.
    std::function<std::vector<bool>(engine::Node* layer)> forwardFlags;
};

// Test names and failure lines show the scene's label.
inline void PrintTo(const StormScene& scene, std::ostream* os) { *os << scene.label; }

struct StormReport {
    double seconds = 0; // simulated
    int events = 0;
    int touches = 0;
    int hostAnswers = 0;
    int sceneVisits = 0;                 // times the scene under test was shown
    int sceneChanges = 0;                // scene changes the game itself made
    std::size_t mostFlagsSet = 0;        // the most forward flags one visit reached
    std::vector<std::string> scenesSeen; // the running layers' names, in order of arrival
    std::vector<std::string> faults;     // what went wrong, one line each
    // Live engine objects and nodes of the running scene, sampled every simulated 10 s.
    std::vector<std::size_t> liveObjects;
    std::vector<std::size_t> nodes;
    // The same as each fresh visit of the scene has come up (objects without the cached
    // pictures): equal visits, so whatever grows from one to the next is left over from the
    // earlier ones.
    std::vector<std::size_t> visitObjects;
    std::vector<std::size_t> visitNodes;
};

class TouchStorm {
public:
    // A storm on one scene, brought back whenever it is left.
    TouchStorm(pbtest::GameHarness& game, const StormScene& scene, unsigned seed);
    // Noise along a playthrough: whichever of the scenes runs is watched.
    TouchStorm(pbtest::GameHarness& game, std::vector<StormScene> scenes, unsigned seed);
    ~TouchStorm();

    // Runs for at least the simulated seconds.
    StormReport run(double seconds);

    // --- along a playthrough, between its own steps ---
    // One event that leaves the way on open: touches on the scene's pictures (never on a
    // button), a wait, background and back, or a host answer.
    void noise();
    // Answers that are due arrive, and the running scene's flags are checked.
    void settle();
    // Whatever the host still had to say arrives; the report so far.
    StormReport finish();

private:
    void adoptRunningScene();
    void showScene();
    void step();
    void touchSomewhere();
    void pressButtonsDuringFade();
    void answerHost();
    void deliverDueAnswers();
    void frames(int n);
    void checkFlags();
    engine::Vec2 somewhere();
    void fault(const std::string& what);

    pbtest::GameHarness& game_;
    std::vector<StormScene> scenes_;
    std::function<std::vector<bool>(engine::Node*)> reader_; // the watched layer's flags
    bool gentle_ = false;                                    // no buttons, no touches off the scene's pictures
    std::mt19937 random_;
    StormReport report_;
    int nextFinger_ = 1000;
    engine::Node* layer_ = nullptr;
    std::vector<bool> flags_;
    struct PendingAnswer {
        double at;
        std::string wire;
    };
    std::vector<PendingAnswer> pending_;
    double lastSceneChange_ = -100;
    bool ownChange_ = false; // the storm itself is putting a scene up (no fade)
};

} // namespace soak
