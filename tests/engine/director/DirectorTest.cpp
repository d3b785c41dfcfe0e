// Scene replacement: lifecycle order, the fade, touches during it, and nothing leaked.
#include "director/Director.h"
#include "base/AutoreleasePool.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/ImageButton.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "scene/MoveBy.h"
#include "scene/RepeatForever.h"
#include "scene/ScaleBy.h"
#include "scene/Scene.h"
#include "scene/Sequence.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Shared by the probes of every scene; each entry ends in a space, so the expected strings do too.
// Releasing scenes writes to it as well, which is why SetUp clears it only after the reset.
std::string gEvents;

void note(const std::string& s) { gEvents += s + " "; }

// A scene whose one layer records its lifecycle and touches, and claims every touch once
// registered (as the game's scenes do from their entrance).
class ProbeLayer : public Layer {
public:
    static ProbeLayer* create(const std::string& name)
    {
        // Handed to the autorelease pool, the layer lives on only if a parent takes it before the
        // next drain; probeScene adds it at once.
        auto* l = new ProbeLayer();
        l->init();
        l->setName(name);
        l->autorelease();
        return l;
    }
    void onEnter() override
    {
        note(name() + ".enter");
        Layer::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note(name() + ".finish");
        Layer::onEnterTransitionDidFinish();
        // Registering only here keeps a scene that is still fading in out of the touch handlers;
        // as it claims and swallows, handlers asked after it get nothing.
        registerTouches(-128, true);
    }
    void onExitTransitionDidStart() override
    {
        note(name() + ".exitStart");
        Layer::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note(name() + ".exit");
        Layer::onExit();
    }
    bool onTouchBegan(Touch*) override
    {
        note(name() + ".began");
        return true;
    }
    void onTouchEnded(Touch*) override { note(name() + ".ended"); }
    void onTouchCancelled(Touch*) override { note(name() + ".cancelled"); }
    // Marks the moment of the last release, so a test can tell a scene that has left from one that
    // is also freed.
    ~ProbeLayer() override { note(name() + ".gone"); }
};

Scene* probeScene(const std::string& name)
{
    Scene* s = Scene::create();
    s->addChild(ProbeLayer::create(name));
    return s;
}

// Registers a picture made in memory under a key, so that Sprite::create finds it in the cache and
// needs no file.
void solidTexture(const std::string& key, int w, int h, Color4B c)
{
    Frame f(w, h);
    f.clear(c);
    TextureCache::instance().addTexture(key, Texture::createWithFrame(std::move(f), key));
}

// A scene covered by one opaque picture of the window's size.
Scene* colourScene(const std::string& texture)
{
    Scene* s = Scene::create();
    Sprite* sp = Sprite::create(texture);
    sp->setAnchorPoint(Vec2(0, 0));
    s->addChild(sp);
    return s;
}

// The director and the texture cache are shared by the whole process, so both ends of a test reset
// the director, and the cache is emptied afterwards. Drawing is off unless a test turns it on, as
// event checks need no pixels.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::instance().reset();
        Director::instance().setDrawingEnabled(false);
        gEvents.clear();
    }
    void TearDown() override
    {
        Director::instance().reset();
        TextureCache::instance().removeAll();
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::instance().drawFrame(1.f / 60.f);
    }
};

} // namespace

TEST_F(DirectorTest, ReplacementRunsTheLifecycleInOrder)
{
    Director& d = Director::instance();
    std::string observed;
    d.setSceneObserver([&](Scene* s) { observed += s->children().front()->name() + " "; });
    d.runWithScene(probeScene("A"));
    // The first scene has nothing to fade from: it enters and finishes inside runWithScene, before
    // a frame has run.
    EXPECT_EQ(gEvents, "A.enter A.finish ");
    frames(1);

    gEvents.clear();
    d.replaceScene(probeScene("B"), 0.8f);
    EXPECT_EQ(gEvents, "B.enter A.exitStart ") << "the new scene enters at once";
    EXPECT_TRUE(d.isTransitioning());
    EXPECT_EQ(d.runningScene()->children().front()->name(), "A");
    // 47 frames are 0.783 s, just short of the 0.8 s fade, so nothing more may happen yet.
    frames(47);
    EXPECT_EQ(gEvents, "B.enter A.exitStart ");
    frames(1); // 48 frames of 1/60 s = 0.8 s
    EXPECT_EQ(gEvents, "B.enter A.exitStart A.exit A.gone B.finish ");
    EXPECT_FALSE(d.isTransitioning());
    EXPECT_EQ(d.runningScene()->children().front()->name(), "B");
    EXPECT_EQ(observed, "A B ");
}

TEST_F(DirectorTest, AReplacementDuringAReplacementTakesThePendingPlace)
{
    Director& d = Director::instance();
    d.runWithScene(probeScene("A"));
    d.replaceScene(probeScene("B"), 0.8f);
    frames(10);
    gEvents.clear();
    d.replaceScene(probeScene("C"), 0.8f);
    frames(1);
    EXPECT_EQ(gEvents, "B.exit B.gone C.enter ") << "the superseded scene leaves and is released";
    gEvents.clear();
    // 10 + 1 + 37 = 48 frames since B's replacement began; a fade restarted for C would still be
    // running here.
    frames(37); // the fade keeps its clock: 48 frames from its start
    EXPECT_EQ(gEvents, "A.exit A.gone C.finish ");
    EXPECT_EQ(d.runningScene()->children().front()->name(), "C");
    // Twice more in one frame, from inside a frame's action call-backs or not: still one scene.
    gEvents.clear();
    d.replaceScene(probeScene("D"), 0.8f);
    d.replaceScene(probeScene("E"), 0.8f);
    frames(60);
    // D is gone only after E has entered, unlike B above: D was made since the last frame, so the
    // autorelease pool still holds it when it leaves.
    EXPECT_EQ(gEvents, "D.enter C.exitStart D.exit E.enter D.gone C.exit C.gone E.finish ");
}

TEST_F(DirectorTest, NothingIsLeakedWhenScenesReplaceOneAnother)
{
    solidTexture("t/pic.png", 10, 10, {255, 255, 255, 255});
    Director& d = Director::instance();
    // Leftovers in the pool would raise the baseline and could hide a leak. The cached texture is
    // counted in it and stays until TearDown.
    AutoreleasePool::instance().drain();
    const auto baseline = Ref::liveCount();
    // Endless actions, scheduled call-backs and a menu are what could keep a node alive after its
    // scene has left.
    auto busyScene = [](const std::string& name) {
        Scene* s = probeScene(name);
        Layer* l = static_cast<Layer*>(s->children().front());
        for (int i = 0; i < 20; ++i) {
            Sprite* sp = Sprite::create("t/pic.png");
            l->addChild(sp, i % 3);
            sp->runAction(RepeatForever::create(Sequence::create(
                MoveBy::create(0.3f, Vec2(5, 0)), ScaleBy::create(0.3f, 1.04f), MoveBy::create(0.3f, Vec2(-5, 0)))));
            sp->schedule("tick", [](float) {});
        }
        Menu* m = Menu::create({ImageButton::create("t/pic.png", "t/pic.png", [](Ref*) {})});
        l->addChild(m, 6);
        return s;
    };
    d.runWithScene(busyScene("A"));
    frames(5);
    d.replaceScene(busyScene("B"), 0.8f);
    frames(20);
    // 20 of the fade's 48 frames have passed, so B is dropped without ever having run; the 60 that
    // follow take C to its end.
    d.replaceScene(busyScene("C"), 0.8f); // during the fade
    frames(60);
    d.replaceScene(busyScene("D"), 0.f);
    frames(3);
    // A handler left registered by A, B or C would raise this count.
    EXPECT_EQ(Director::instance().touchDispatcher().handlerCount(), 2u) << "D's layer and D's menu";
    d.reset();
    EXPECT_EQ(Ref::liveCount(), baseline);
}

TEST_F(DirectorTest, TheFadeGoesToBlackAndBackShowingTheOldThenTheNewScene)
{
    Director& d = Director::instance();
    d.setFrameSize(40, 30);
    d.setDrawingEnabled(true);
    solidTexture("t/white.png", 40, 30, {255, 255, 255, 255});
    solidTexture("t/red.png", 40, 30, {255, 0, 0, 255});
    d.runWithScene(colourScene("t/white.png"));
    frames(1);
    EXPECT_EQ(d.frame().pixel(20, 15), (Color4B{255, 255, 255, 255}));
    d.replaceScene(colourScene("t/red.png"), 0.8f);
    // 48 frames make the whole fade, 24 to black and 24 back; after 12, white is 255 * 0.5 =
    // 127.5, and the tolerance allows for rounding.
    frames(12); // a quarter: old scene under 50 % black
    Color4B p = d.frame().pixel(20, 15);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.g, 128, 3);
    frames(12); // half way: black
    p = d.frame().pixel(20, 15);
    EXPECT_LE(p.r, 2);
    frames(12); // three quarters: new scene under 50 % black
    p = d.frame().pixel(20, 15);
    EXPECT_NEAR(p.r, 128, 3);
    // Green tells the scenes apart: white under the same black would still have about 128 of it.
    EXPECT_LE(p.g, 2);
    frames(12);
    EXPECT_EQ(d.frame().pixel(20, 15), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(d.frame().width(), 40);
    EXPECT_EQ(d.frame().height(), 30);
}

TEST_F(DirectorTest, NoTouchIsDeliveredWhileASceneTransitionRuns)
{
    Director& d = Director::instance();
    HeadlessPlatform platform(960, 640);
    d.runWithScene(probeScene("A"));
    platform.touchDown(1, Vec2(10, 10));
    platform.runFrames(1);
    EXPECT_EQ(gEvents, "A.enter A.finish A.began ");

    gEvents.clear();
    d.replaceScene(probeScene("B"), 0.8f);
    platform.touchUp(1, Vec2(10, 10));   // dropped
    platform.touchDown(2, Vec2(20, 20)); // dropped
    platform.runFrames(1);
    // A never gets the dropped release, so the cancel is its only word that touch 1 is over.
    EXPECT_EQ(gEvents, "B.enter A.exitStart A.cancelled ") << "the claimed touch is cancelled";
    gEvents.clear();
    platform.touchUp(2, Vec2(20, 20));
    platform.touchDown(3, Vec2(30, 30));
    platform.runFrames(47);
    EXPECT_EQ(gEvents, "A.exit A.gone B.finish ");
    // The queue is emptied during the fade, not held back, or B would get these old touches with
    // its first frame.
    EXPECT_EQ(d.touchDispatcher().queuedCount(), 0u);

    gEvents.clear();
    platform.touchDown(4, Vec2(30, 30));
    platform.touchUp(4, Vec2(30, 30));
    platform.runFrames(1);
    EXPECT_EQ(gEvents, "B.began B.ended ");
}

TEST_F(DirectorTest, ATouchThatStartsAReplacementDropsTheRestOfItsFrame)
{
    // The menu's release starts the fade; the touch queued behind it in the same frame is dropped.
    Director& d = Director::instance();
    HeadlessPlatform platform(960, 640);
    solidTexture("t/btn.png", 100, 100, {255, 255, 255, 255});
    ImageButton* button = ImageButton::create("t/btn.png", "t/btn.png", [](Ref*) {
        note("pressed");
        Director::instance().replaceScene(probeScene("B"), 0.8f);
    });
    button->setPosition(100, 100);
    Scene* aScene = Scene::create();
    aScene->addChild(Menu::create({button}));
    d.runWithScene(aScene);
    platform.touchDown(1, Vec2(100, 100));
    platform.touchUp(1, Vec2(100, 100));
    platform.touchDown(2, Vec2(100, 100));
    platform.touchUp(2, Vec2(100, 100));
    platform.runFrames(1);
    // A delivered second tap would add another "pressed"; the first scene has no probe, so only
    // B's entry follows.
    EXPECT_EQ(gEvents, "pressed B.enter ");
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames)
{
    Director& d = Director::instance();
    HeadlessPlatform platform(320, 240);
    EXPECT_EQ(d.winSize(), Size(320, 240));
    EXPECT_EQ(d.winSizeInPixels(), Size(320, 240));
    EXPECT_FALSE(d.isViewAttached()) << "attaching is the game's launch";
    Scene* s = Scene::create();
    Node* n = Node::create();
    s->addChild(n);
    d.runWithScene(s);
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    EXPECT_EQ(platform.advance(0.5), 30);
    d.stopAnimation();
    // The platform's time goes on while the director stands still: hence 1.5 s against 1.0 s and
    // 60 frames below.
    EXPECT_EQ(platform.advance(0.5), 0);
    EXPECT_NEAR(n->position().x, 30.f, 1e-3f);
    d.startAnimation();
    EXPECT_EQ(platform.advance(0.5), 30);
    EXPECT_NEAR(n->position().x, 60.f, 1e-3f);
    EXPECT_NEAR(d.totalTime(), 1.0, 1e-5);
    EXPECT_DOUBLE_EQ(platform.time(), 1.5);
    EXPECT_EQ(d.frameCount(), 60u);
}

TEST_F(DirectorTest, TheClockRunsWholeFramesAndCarriesTheRest)
{
    HeadlessPlatform platform(100, 100);
    int total = 0;
    // A piece is shorter than a frame of 1/60 s, so the remainder must be carried over. Six frames
    // end exactly at 0.1 s, where a small rounding loss would give five.
    for (int i = 0; i < 10; ++i) total += platform.advance(0.01); // 0.1 s in pieces
    EXPECT_EQ(total, 6);
    EXPECT_EQ(platform.advance(2.0 - 0.1), 114); // 2 s in all: exactly 120 frames
    Director::instance().setAnimationInterval(1.0 / 30.0);
    EXPECT_EQ(platform.advance(1.0), 30);
}
