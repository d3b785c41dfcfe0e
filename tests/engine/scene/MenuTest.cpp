// Menus press their buttons through the dispatcher, under the scene's own handler.
#include "scene/Menu.h"
#include "director/Director.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/ImageButton.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Sends touches through a headless platform to a menu with two buttons and checks which handlers
// run. SetUp builds scene, layer, menu and buttons and puts the scene on stage, which is when the
// menu registers with the touch dispatcher. Touches are delivered when frames run, and each
// button's handler appends its name to pressed, so that one string shows both the order and the
// number of presses.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::instance().reset();
        Director::instance().setDrawingEnabled(false);
        // The picture's size sets the area a button reacts to: at (100, 500) home covers x 50..150
        // and y 470..530.
        Frame f(100, 60);
        f.clear({255, 255, 255, 255});
        // Put into the cache under the names the buttons ask for, so no file is needed.
        TextureCache::instance().addTexture("t/btn.png", Texture::createWithFrame(f, "t/btn.png"));
        TextureCache::instance().addTexture("t/btn-on.png", Texture::createWithFrame(f, "t/btn-on.png"));
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        // The handler compares the sender with home when it runs, by which time both members are
        // set.
        home = ImageButton::create("t/btn.png", "t/btn-on.png",
                                   [this](Ref* s) { pressed += s == home ? "home " : "next "; });
        next =
            ImageButton::create("t/btn.png", "t/btn.png", [this](Ref* s) { pressed += s == home ? "home " : "next "; });
        home->setPosition(100, 500);
        next->setPosition(860, 500);
        menu = Menu::create({home, next});
        layer->addChild(menu, 6);
        Director::instance().runWithScene(scene);
    }
    void TearDown() override
    {
        Director::instance().reset();
        TextureCache::instance().removeAll();
    }
    // Press and release are both sent before the single frame, so one frame has to handle the pair
    // in order.
    void tap(Vec2 p)
    {
        platform.touchDown(1, p);
        platform.touchUp(1, p);
        platform.runFrames(1);
    }

    HeadlessPlatform platform{960, 640};
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    ImageButton* home = nullptr;
    ImageButton* next = nullptr;
    std::string pressed;
};

// A layer that claims touches in the top half, as a scene's handler would.
class TopHalf : public Layer {
public:
    static TopHalf* create()
    {
        auto* t = new TopHalf();
        t->init();
        t->autorelease();
        return t;
    }
    // Claims by height alone: y = 510 is taken and 490 is left to others, though both lie inside
    // home's box.
    bool onTouchBegan(Touch* t) override { return t->location().y > 500.f; }
};

} // namespace

TEST_F(MenuTest, ATapOnAButtonActivatesItAndATapBesideDoesNot)
{
    EXPECT_TRUE(Director::instance().touchDispatcher().hasHandler(menu)) << "registered on entering";
    tap(Vec2(100, 500));
    tap(Vec2(905, 525)); // inside next's box (810..910, 470..530)
    // Between the two buttons, so neither may react.
    tap(Vec2(500, 500));
    // One unit above home's upper edge at 530.
    tap(Vec2(100, 531));
    EXPECT_EQ(pressed, "home next ");
}

TEST_F(MenuTest, PressHighlightsAndReleaseOutsideCancels)
{
    platform.touchDown(1, Vec2(100, 500));
    platform.runFrames(1);
    EXPECT_TRUE(home->isSelected());
    EXPECT_EQ(home->texturePath(), "t/btn-on.png");
    // Dragging off the button drops the highlight at once, before the finger is lifted.
    platform.touchMove(1, Vec2(400, 300));
    platform.runFrames(1);
    EXPECT_FALSE(home->isSelected());
    platform.touchUp(1, Vec2(400, 300));
    platform.runFrames(1);
    EXPECT_EQ(pressed, "");
    platform.touchDown(2, Vec2(100, 500));
    // The cancel comes while the finger is still over the button, yet it must not count as a
    // press.
    platform.touchCancel(2, Vec2(100, 500));
    platform.runFrames(1);
    EXPECT_FALSE(home->isSelected());
    EXPECT_EQ(pressed, "");
}

TEST_F(MenuTest, HiddenOrDisabledItemsAndDisabledMenusDoNotReact)
{
    home->setVisible(false);
    next->setEnabled(false);
    tap(Vec2(100, 500));
    tap(Vec2(860, 500));
    home->setVisible(true);
    next->setEnabled(true);
    // Both items are usable again here, so only the disabled menu can be what stops the third tap.
    menu->setEnabled(false);
    tap(Vec2(100, 500));
    EXPECT_EQ(pressed, "");
    menu->setEnabled(true);
    // Moving the menu down by 100 moves home's box with it, to y 370..430 on the stage.
    menu->setPosition(0, -100); // items are tested in the menu's own space
    tap(Vec2(100, 400));
    EXPECT_EQ(pressed, "home ");
}

TEST_F(MenuTest, TheScenesHandlerRegisteredLaterIsAskedFirstAndSwallows)
{
    TopHalf* top = TopHalf::create();
    layer->addChild(top);
    // The menu registered when SetUp ran the scene, so this handler is the later of the two. The
    // second argument makes it swallow the touches it claims.
    top->registerTouches(-128, true); // as in the entrance, after the menu's registration
    tap(Vec2(100, 510));              // claimed by the scene: the button never sees it
    tap(Vec2(100, 490));              // the scene declines: the button gets it
    EXPECT_EQ(pressed, "home ");
}

TEST_F(MenuTest, LeavingTheStageUnregistersTheMenu)
{
    // Removal takes away the parent's hold; this reference keeps the pointer valid for the
    // hasHandler check and the tap.
    menu->retain();
    menu->removeFromParent();
    EXPECT_FALSE(Director::instance().touchDispatcher().hasHandler(menu));
    tap(Vec2(100, 500));
    EXPECT_EQ(pressed, "");
    menu->release();
}

TEST_F(MenuTest, AHandlerThatRemovesItsMenuDoesNotCrash)
{
    // The menu is taken off the stage from inside its own touch handling, so the dispatcher loses
    // a handler in the middle of a delivery.
    home->setHandler([this](Ref*) {
        pressed += "home ";
        menu->removeFromParent();
    });
    platform.touchDown(1, Vec2(100, 500));
    platform.touchUp(1, Vec2(100, 500));
    // The second tap is already waiting when the first one removes the menu. It must find no
    // handler, which leaves a single "home ".
    platform.touchDown(2, Vec2(100, 500));
    platform.touchUp(2, Vec2(100, 500));
    platform.runFrames(2);
    EXPECT_EQ(pressed, "home ");
    // The menu held the only registration, so none may be left behind.
    EXPECT_EQ(Director::instance().touchDispatcher().handlerCount(), 0u);
}
