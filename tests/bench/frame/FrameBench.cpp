// One director frame without drawing: touch delivery, scheduler, actions, pool, for scenes of
// 100, 1,000 and 10,000 nodes each running a pulse (repeat forever of a sequence).
#include "director/Director.h"
#include "scene/Delay.h"
#include "scene/Layer.h"
#include "scene/MoveBy.h"
#include "scene/RepeatForever.h"
#include "scene/ScaleTo.h"
#include "scene/Scene.h"
#include "scene/Sequence.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class TapLayer : public Layer {
public:
    static TapLayer* create()
    {
        auto* l = new TapLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch*) override { return true; }
};

void BM_FrameStep(benchmark::State& state)
{
    Director& d = Director::instance();
    d.reset();
    d.setDrawingEnabled(false);
    Scene* scene = Scene::create();
    TapLayer* layer = TapLayer::create();
    scene->addChild(layer);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 640));
        layer->addChild(node, i % 7);
        // A pulse of the game's shape, with phases spread so rounds end on different frames.
        node->runAction(RepeatForever::create(
            Sequence::create(Delay::create(0.3f + 0.001f * static_cast<float>(i % 50)), ScaleTo::create(0.3f, 1.04f),
                             Delay::create(0.3f), ScaleTo::create(0.3f, 1.f), MoveBy::create(0.5f, Vec2(3, 0)),
                             MoveBy::create(0.5f, Vec2(-3, 0)))));
    }
    d.runWithScene(scene);
    layer->registerTouches(-128, true);
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 10; ++i) d.drawFrame(dt);
    TouchDispatcher& touches = d.touchDispatcher();
    int frame = 0;
    for (auto _ : state) {
        // A finger down for a few frames and up again, as play does.
        if (frame % 8 == 0)
            touches.queueTouch(TouchPhase::Began, 1, Vec2(100, 100));
        else if (frame % 8 == 4)
            touches.queueTouch(TouchPhase::Ended, 1, Vec2(100, 100));
        else
            touches.queueTouch(TouchPhase::Moved, 1, Vec2(100.f + frame % 8, 100));
        d.drawFrame(dt);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * n);
    d.reset();
}

} // namespace

BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
