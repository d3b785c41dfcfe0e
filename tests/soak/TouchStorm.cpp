#include "soak/TouchStorm.h"

#include "NativeStartup.h"

#include "base/Ref.h"
#include "director/Director.h"
#include "render/TextureCache.h"
#include "scene/Node.h"
#include "scene/NodeQuery.h"
#include "scene/Scene.h"

#include <algorithm>

namespace soak {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFade = 0.8;
constexpr double kSampleEvery = 10.0;

std::size_t countNodes(const engine::Node* node)
{
    if (!node) return 0;
    std::size_t n = 1;
    for (const engine::Node* child : node->children()) n += countNodes(child);
    return n;
}

double now() { return engine::Director::instance().totalTime(); }

// Host texts of every kind: the two real answers, odd ones and broken ones.
const char* const kAnswers[] = {
    R"({"calling_method_name":"returnFromAD","calling_method_params":{"bundleid":"loadADMob"}})",
    R"({"calling_method_name":"returnFromAD"})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"0"}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":7}})",
    R"({"calling_method_name":"savePhoto","calling_method_params":{"bundleid":"%s%n"}})",
    R"({"calling_method_name":null,"calling_method_params":[null]})",
    R"({"calling_method_name":"returnFromAD","calling_method_params":{"bundleid":"loadAD)",
    "not json at all",
};

} // namespace

TouchStorm::TouchStorm(pbtest::GameHarness& game, const StormScene& scene, unsigned seed)
    : TouchStorm(game, std::vector<StormScene>{scene}, seed)
{}

TouchStorm::TouchStorm(pbtest::GameHarness& game, std::vector<StormScene> scenes, unsigned seed)
    : game_(game), scenes_(std::move(scenes)), random_(seed)
{
    engine::Director::instance().setSceneObserver([this](engine::Scene*) {
        if (ownChange_) return;
        const double t = now();
        ++report_.sceneChanges;
        // A change ends a fade of 0.8 s; two ends closer than one fade mean two fades at once.
        if (t - lastSceneChange_ < kFade - 1.5 * kFrame) {
            fault("two scene changes " + std::to_string(t - lastSceneChange_) + " s apart at " + std::to_string(t));
        }
        lastSceneChange_ = t;
        // The scene under test has been left; it is never looked at again.
        layer_ = nullptr;
    });
}

TouchStorm::~TouchStorm() { engine::Director::instance().setSceneObserver({}); }

StormReport TouchStorm::run(double seconds)
{
    const double start = now();
    double nextSample = start + kSampleEvery;
    showScene();
    while (now() - start < seconds) {
        step();
        deliverDueAnswers();
        checkFlags();
        engine::Director& director = engine::Director::instance();
        if (!layer_ && !director.isTransitioning()) {
            // Answers for the scene just left, late and twice.
            pending_.push_back({now() + 0.2, kAnswers[0]});
            pending_.push_back({now() + 0.5, kAnswers[0]});
            showScene();
        }
        if (now() >= nextSample && layer_ && !director.isTransitioning()) {
            report_.liveObjects.push_back(engine::Ref::liveCount());
            report_.nodes.push_back(countNodes(game_.runningScene()));
            nextSample = now() + kSampleEvery;
        }
    }
    const double end = now();
    finish();
    report_.seconds = end - start;
    return report_;
}

void TouchStorm::noise()
{
    gentle_ = true;
    ++report_.events;
    const int roll = static_cast<int>(random_() % 100);
    if (roll < 60) {
        touchSomewhere();
    } else if (roll < 75) {
        frames(1 + static_cast<int>(random_() % 30));
    } else if (roll < 80) {
        pebblebrook::onPause();
        frames(1 + static_cast<int>(random_() % 60));
        pebblebrook::onResume();
        frames(1);
    } else {
        answerHost();
    }
    gentle_ = false;
}

void TouchStorm::settle()
{
    deliverDueAnswers();
    if (!layer_ && !engine::Director::instance().isTransitioning()) adoptRunningScene();
    checkFlags();
}

StormReport TouchStorm::finish()
{
    // Whatever the host still had to say arrives now.
    for (const PendingAnswer& answer : pending_) game_.answerHost(answer.wire);
    pending_.clear();
    frames(2);
    game_.clearHostMessages();
    return report_;
}

void TouchStorm::adoptRunningScene()
{
    engine::Scene* running = game_.runningScene();
    layer_ = running && !running->children().empty() ? running->children().front() : nullptr;
    reader_ = nullptr;
    flags_.clear();
    if (!layer_) return;
    if (report_.scenesSeen.empty() || report_.scenesSeen.back() != layer_->name()) {
        report_.scenesSeen.push_back(layer_->name());
    }
    for (const StormScene& scene : scenes_) {
        if (!scene.forwardFlags) continue;
        std::vector<bool> flags = scene.forwardFlags(layer_);
        if (flags.empty()) continue;
        reader_ = scene.forwardFlags;
        flags_ = std::move(flags);
        return;
    }
}

void TouchStorm::showScene()
{
    ownChange_ = true;
    const bool shown = game_.showScene(scenes_.front().make());
    ownChange_ = false;
    if (!shown) fault("the scene did not come up");
    adoptRunningScene();
    engine::Scene* running = game_.runningScene();
    ++report_.sceneVisits;
    // Pictures first shown late in a run stay cached for good; they are not a pile-up.
    report_.visitObjects.push_back(engine::Ref::liveCount() - engine::TextureCache::instance().count());
    report_.visitNodes.push_back(countNodes(running));
}

void TouchStorm::step()
{
    ++report_.events;
    const int roll = static_cast<int>(random_() % 100);
    if (roll < 55) {
        touchSomewhere();
    } else if (roll < 67) {
        // A pause to look: up to 3 s.
        frames(1 + static_cast<int>(random_() % 60));
    } else if (roll < 70) {
        pebblebrook::onPause();
        frames(1 + static_cast<int>(random_() % 90));
        pebblebrook::onResume();
        frames(1);
    } else if (roll < 82) {
        answerHost();
    } else if (roll < 84) {
        pressButtonsDuringFade();
    } else {
        frames(1 + static_cast<int>(random_() % 6));
    }
}

engine::Vec2 TouchStorm::somewhere()
{
    const auto& options = game_.options();
    const auto named = engine::NodeQuery::namedNodes(game_.runningScene());
    // Where a press would work a button or make the wash selection's choice, the ways on to
    // another scene; a gentle storm keeps off them.
    std::vector<engine::Rect> buttons;
    for (const engine::NodeState& n : named) {
        if (n.name.find("Button") != std::string::npos || n.name.find("Choice") != std::string::npos) {
            buttons.push_back(n.box);
        }
    }
    const auto onButton = [&buttons](engine::Vec2 p) {
        return std::any_of(buttons.begin(), buttons.end(), [p](const engine::Rect& r) {
            return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
                   p.y <= r.origin.y + r.size.height;
        });
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        engine::Vec2 p;
        // Mostly on one of the scene's own pictures, the rest anywhere (a little off the window
        // too). Half of those on something that moves: the pulsing picture that marks what to
        // touch next, or a garment on its way, as a child's eye is drawn to it.
        std::vector<engine::NodeState> pool;
        if (gentle_ || random_() % 100 < 65) {
            const bool moving = random_() % 2 != 0;
            for (const engine::NodeState& n : named) {
                if (!moving || (n.runningActions > 0 && n.visible)) pool.push_back(n);
            }
            if (pool.empty()) pool = named;
        }
        if (!pool.empty()) {
            const engine::Rect box = pool[random_() % pool.size()].box;
            const float fx = static_cast<float>(random_() % 1001) / 1000.f;
            const float fy = static_cast<float>(random_() % 1001) / 1000.f;
            p = {box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy};
        } else {
            p = {static_cast<float>(static_cast<int>(random_() % (options.width + 40)) - 20),
                 static_cast<float>(static_cast<int>(random_() % (options.height + 40)) - 20)};
        }
        if (!gentle_ || !onButton(p)) return p;
    }
    return {-50.f, -50.f}; // off the window: touches nothing
}

void TouchStorm::touchSomewhere()
{
    engine::HeadlessPlatform& platform = game_.platform();
    const int kind = static_cast<int>(random_() % 5);
    ++report_.touches;
    if (kind == 3) {
        // Several fingers at once, moving together, lifted or cancelled in any order.
        const int count = 2 + static_cast<int>(random_() % 4);
        std::vector<std::pair<int, engine::Vec2>> fingers;
        for (int i = 0; i < count; ++i) {
            fingers.push_back({nextFinger_++, somewhere()});
            platform.touchDown(fingers.back().first, fingers.back().second);
            if (random_() % 2) frames(1);
        }
        const int moves = static_cast<int>(random_() % 30);
        for (int m = 0; m < moves; ++m) {
            for (auto& [id, at] : fingers) {
                at = {at.x + static_cast<float>(static_cast<int>(random_() % 41) - 20),
                      at.y + static_cast<float>(static_cast<int>(random_() % 41) - 20)};
                platform.touchMove(id, at);
            }
            frames(1);
        }
        std::shuffle(fingers.begin(), fingers.end(), random_);
        for (auto& [id, at] : fingers) {
            if (random_() % 4 == 0) {
                platform.touchCancel(id, at);
            } else {
                platform.touchUp(id, at);
            }
            if (random_() % 2) frames(1);
        }
        frames(1);
        return;
    }
    const int id = nextFinger_++;
    engine::Vec2 at = somewhere();
    platform.touchDown(id, at);
    frames(1);
    int moves = 0;
    int hold = 0;
    if (kind == 1 || kind == 4) moves = 1 + static_cast<int>(random_() % 60); // a drag
    if (kind == 2) hold = 30 + static_cast<int>(random_() % 90);              // a long press
    const engine::Vec2 to = somewhere();
    for (int m = 1; m <= moves; ++m) {
        const float f = static_cast<float>(m) / static_cast<float>(moves);
        platform.touchMove(id, {at.x + (to.x - at.x) * f, at.y + (to.y - at.y) * f});
        frames(1);
    }
    if (moves) at = to;
    frames(hold);
    if (kind == 4) {
        platform.touchCancel(id, at);
    } else {
        platform.touchUp(id, at);
    }
    frames(1);
}

void TouchStorm::pressButtonsDuringFade()
{
    // Next (or home), then next and home again while the fade runs.
    const char* first = random_() % 3 ? "nextButton" : "homeButton";
    if (!game_.node(first)) first = "homeButton";
    if (!game_.tapNode(first)) return;
    for (int i = 0; i < 3; ++i) {
        frames(static_cast<int>(random_() % 20));
        game_.tapNode(random_() % 2 ? "nextButton" : "homeButton");
    }
}

void TouchStorm::answerHost()
{
    const std::string wire = kAnswers[random_() % (sizeof kAnswers / sizeof kAnswers[0])];
    ++report_.hostAnswers;
    const int when = static_cast<int>(random_() % 4);
    if (when == 0) {
        game_.answerHost(wire);
    } else if (when == 1) {
        // Twice in a row.
        game_.answerHost(wire);
        game_.answerHost(wire);
    } else {
        // Late: up to 5 s on, when the scene may be gone.
        pending_.push_back({now() + static_cast<double>(random_() % 5000) / 1000.0, wire});
    }
}

void TouchStorm::deliverDueAnswers()
{
    const double t = now();
    auto due =
        std::stable_partition(pending_.begin(), pending_.end(), [t](const PendingAnswer& a) { return a.at > t; });
    std::vector<PendingAnswer> ready(due, pending_.end());
    pending_.erase(due, pending_.end());
    for (const PendingAnswer& answer : ready) game_.answerHost(answer.wire);
}

void TouchStorm::frames(int n)
{
    for (int i = 0; i < n; ++i) {
        game_.runFrames(1);
        checkFlags();
    }
    // The host's record of what the game sent is not needed here and must not pile up.
    if (game_.hostMessages().size() > 1000) game_.clearHostMessages();
}

void TouchStorm::checkFlags()
{
    if (!layer_ || !reader_) return;
    const std::vector<bool> flags = reader_(layer_);
    if (flags.size() != flags_.size()) {
        fault("the scene's flags changed in number");
        flags_ = flags;
        return;
    }
    report_.mostFlagsSet =
        std::max(report_.mostFlagsSet, static_cast<std::size_t>(std::count(flags.begin(), flags.end(), true)));
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags_[i] && !flags[i]) {
            fault("flag " + std::to_string(i) + " went back to false at " + std::to_string(now()));
        }
    }
    flags_ = flags;
}

void TouchStorm::fault(const std::string& what)
{
    // One line of each kind is enough to see the fault.
    if (std::find(report_.faults.begin(), report_.faults.end(), what) == report_.faults.end() &&
        report_.faults.size() < 20) {
        report_.faults.push_back(what);
    }
}

} // namespace soak
