/*
 * Builds the main menu layer, a set of pictures with endless motions under two groups of buttons,
 * and runs it from touch to scene change. init lays out every node once and the methods after it
 * work on those stored pointers, so none of them may run before it has succeeded. Presses arrive
 * in two callbacks that find the button by comparing pointers: play replaces the scene, the link
 * buttons send a message to the host, and the rest switch the privacy notice through
 * setNoticeOpen.
 */
#include "MainMenu.h"

#include "GameConfig.h"
#include "GamePlaySceneHomeToMall.h"
#include "Music.h"
#include "NDKHelper.h"
#include "Utils.h"

#include "base/Dictionary.h"
#include "base/String.h"
#include "director/Director.h"
#include "platform/Log.h"
#include "render/TextureCache.h"
#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/Menu.h"
#include "scene/ParticleEmitter.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

namespace {

constexpr float kFadeSeconds = 0.8f;

// The turn is relative, so each repeat carries on from the angle reached. The rays' 720 degrees in
// 12 s make a steady 60 degrees a second, the inner door's 720 in 4 s make 180.
engine::Action* spinForever(float seconds, float degrees)
{
    return engine::RepeatForever::create(engine::RotateBy::create(seconds, degrees));
}

// Sends "loadMoreApp" with the link as its payload.
void sendLink(const char* link)
{
    engine::Dictionary* params = engine::Dictionary::create();
    params->set("bundleid", engine::String::create(link));
    SendMessageWithParams("loadMoreApp", params);
}

void logTouch(const engine::Touch* touch)
{
    engine::log("x...%f", static_cast<double>(touch->location().x));
    engine::log("y...%f", static_cast<double>(touch->location().y));
}

} // namespace

engine::Scene* MainMenu::scene()
{
    engine::Scene* scene = engine::Scene::create();
    // When create gives null the caller still gets a scene, just an empty one.
    if (MainMenu* layer = MainMenu::create()) scene->addChild(layer);
    return scene;
}

MainMenu* MainMenu::create()
{
    MainMenu* layer = new MainMenu();
    // Until autorelease the layer belongs to this function alone, so a failed init is answered
    // with a plain delete. After it the caller must not delete the layer.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// An answer that arrives after the menu is gone must not reach it.
MainMenu::~MainMenu() { NDKHelper::RemoveSelectorsForTarget(this); }

// Takes design units and converts them here, so callers must not convert first. The sprite is
// returned already added, and a caller may still change it.
engine::Sprite* MainMenu::addPicture(const char* name, const char* path, float x, float y, int z)
{
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setName(name);
    sprite->setPosition(Utils::designToWindow({x, y}));
    Utils::makeMultiResolution(sprite);
    addChild(sprite, z);
    return sprite;
}

// The policy flag picks which of the two callbacks the button reports to. The button is not added
// to anything here; the caller puts it in a menu. Its handler keeps a plain pointer to this layer,
// so the button must not outlive it.
engine::ImageButton* MainMenu::makeButton(const char* name, const char* path, float x, float y, bool policy)
{
    auto handler = policy ? &MainMenu::PolicyMenuButtonCallback : &MainMenu::menuButtonCallback;
    engine::ImageButton* button =
        engine::ImageButton::create(path, path, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    button->setName(name);
    button->setPosition(Utils::designToWindow({x, y}));
    Utils::makeMultiResolution(button);
    return button;
}

bool MainMenu::init()
{
    if (!loadBanner::init()) return false;
    setName("MainMenu");

    Music::stopBackgrongInGameMusic();
    Music::playBackgrongInGameMusic("Sounds/bg.mp3");

    const float uniform = Utils::getWidth(1);

    sky = addPicture("sky", "MainMenu/sky.png", 480, 409, -1);
    rays = addPicture("rays", "MainMenu/ray.png", 480, 409, -1);
    rays->runAction(spinForever(12, 720));

    bubbles = engine::ParticleEmitter::createSnow();
    bubbles->setName("bubbles");
    bubbles->setTotalParticles(20);
    bubbles->setTexture(engine::TextureCache::instance().addImage("MainMenu/bubble.png"));
    bubbles->setLife(10);
    bubbles->setStartSize(Utils::getWidth(50));
    bubbles->setEndSize(Utils::getWidth(70));
    bubbles->setGravity(engine::Vec2(0.5f, 0.5f));
    bubbles->setSpeed(Utils::getWidth(10));
    bubbles->setStartSpin(Utils::getWidth(-80));
    bubbles->setStartSpinVariance(Utils::getWidth(40));
    bubbles->setAngle(360);
    // 360 give or take 360 spans 0 to 720, so bubbles leave in every direction.
    bubbles->setAngleVariance(360);
    bubbles->setStartColour(engine::Color4F{225.f, 225.f, 225.f, 0.7f});
    bubbles->setEndColour(engine::Color4F{225.f, 225.f, 225.f, 0.7f});
    bubbles->setVisible(true);
    bubbles->setPosition(Utils::designToWindow({210, 197.5f}));
    // Around the centre (210, 197.5) this gives a wide, low band, roughly x 40 to 380 and y 187.5
    // to 207.5 in design units.
    bubbles->setPositionVariance(engine::Vec2(Utils::getWidth(170), Utils::getWidth(10)));
    addChild(bubbles, 7);

    background = engine::Sprite::create("MainMenu/bg.png");
    background->setName("background");
    background->setPosition(Utils::designToWindow({480, 320}));
    Utils::makeFullSize(background);
    // Z 0 puts this over the sky, rays and sun at -1. The machine, basket and girl share its z, so
    // keep it added before them.
    addChild(background, 0);

    title = addPicture("title", "MainMenu/text.png", 276, 476, 1);
    doorIn = addPicture("doorIn", "MainMenu/door-in.png", 210, 168.5f, 1);
    doorIn->runAction(spinForever(4, 720));
    doorOut = addPicture("doorOut", "MainMenu/door-out.png", 211.5f, 164, 1);
    decorations = addPicture("decorations", "MainMenu/elements.png", 97.5f, 386.5f, 1);
    washingMachine = addPicture("washingMachine", "MainMenu/mechine.png", 187.5f, 194.5f, 0);
    basket = addPicture("basket", "MainMenu/basket.png", 534, 154, 0);
    girl = addPicture("girl", "MainMenu/girl.png", 817.5f, 214, 0);
    sunIn = addPicture("sunIn", "MainMenu/sun-in.png", 796.5f, 556, -1);
    sunOut = addPicture("sunOut", "MainMenu/sun-out.png", 799.5f, 556, -1);
    // Set after addPicture has done its own sizing, so this scale is the one that stands; the ring
    // and the play button follow the same order.
    sunOut->setScale(uniform);
    playRing = addPicture("playRing", "MainMenu/playb-in.png", 625.5f, 338.5f, 12);
    playRing->setScale(uniform);
    playRing->runAction(spinForever(8, 720));

    playButton = makeButton("playButton", "MainMenu/play-out.png", 622.5f, 335.5f, false);
    playButton->setScale(uniform);
    moreGamesButton = makeButton("moreGamesButton", "MainMenu/more-fun.png", 79.5f, 65, false);

    buttonMenu = engine::Menu::create({moreGamesButton, playButton});
    buttonMenu->setName("buttonMenu");
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, 12);

    loadPolicy();
    animateNode(moreGamesButton, 0.3f, 1.04f);
    loadBannerAd(this);
    return true;
}

void MainMenu::loadPolicy()
{
    noticePanel = engine::Sprite::create("policy/modal_land.png");
    noticePanel->setName("noticePanel");
    noticePanel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    noticePanel->setPosition(0, 0);
    Utils::makeMultiResolution(noticePanel);
    noticePanel->setVisible(false);
    addChild(noticePanel, 50);

    privacyButton = makeButton("privacyButton", "policy/privacyBtn.png", 0, 0, true);
    privacyMenu = engine::Menu::create({privacyButton});
    privacyMenu->setName("privacyMenu");
    // Here the menu carries the position and its one button stays at the design origin, unlike the
    // other two menus, which sit at 0, 0 and hold placed buttons.
    privacyMenu->setPosition(Utils::designToWindow({880, 550}));
    addChild(privacyMenu, 15);

    closeButton = makeButton("closeButton", "policy/cross.png", 892, 593, true);
    linkButton = makeButton("linkButton", "policy/link_land.png", 30, 365, true);
    // Anchored at the middle of its left edge, so x 30 is where the link begins, whatever its
    // width.
    linkButton->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    okButton = makeButton("okButton", "policy/btnOk.png", 480, 110, true);

    noticeMenu = engine::Menu::create({closeButton, linkButton, okButton});
    noticeMenu->setName("noticeMenu");
    noticeMenu->setPosition(0, 0);
    noticeMenu->setVisible(false);
    // Panel and menu start in the closed state by hand, since init does not call setNoticeOpen.
    // Their z of 50 and 51 keeps the notice above the other menus and its buttons above the panel.
    noticeMenu->setEnabled(false);
    addChild(noticeMenu, 51);
}

void MainMenu::onEnterTransitionDidFinish()
{
    loadBanner::onEnterTransitionDidFinish();
    // Must come before the welcome sound, which it would otherwise cut off.
    Music::stopAllEffect();
    registerWithTouchDispatcher();
    Music::playSound("Sounds/main-page/welcome.mp3");
}

void MainMenu::onExit()
{
    unregisterTouches();
    buttonMenu->setEnabled(false);
    loadBanner::onExit();
}

void MainMenu::registerWithTouchDispatcher() { registerTouches(engine::Menu::kTouchPriority, false); }

bool MainMenu::onTouchBegan(engine::Touch* touch)
{
    logTouch(touch);
    // The touch is left unclaimed: this layer merely logs it, and the buttons work through their
    // own handlers.
    return false;
}

void MainMenu::onTouchMoved(engine::Touch* touch) { logTouch(touch); }

void MainMenu::onTouchEnded(engine::Touch*) {}

void MainMenu::onTouchCancelled(engine::Touch*) {}

void MainMenu::menuButtonCallback(engine::Ref* sender)
{
    // Silences a welcome still playing before the click sound starts. Play then adds a second
    // sound without stopping the first.
    Music::stopAllEffect();
    Music::playSound("Sounds/Selection.mp3");
    if (sender == playButton) {
        Music::playSound("Sounds/select-2.mp3");
        engine::Director::instance().replaceScene(GamePlaySceneHomeToMall::scene(), kFadeSeconds);
    }
    if (sender == moreGamesButton) sendLink(GameConfig::kMoreGamesLink);
}

void MainMenu::PolicyMenuButtonCallback(engine::Ref* sender)
{
    if (sender == privacyButton) setNoticeOpen(true);
    if (sender == linkButton) {
        Utils::customFlurrLogEvent("Enter in MoreApps...!!!");
        // Goes out under the same message name as more-games, so the host can tell the two apart
        // by the link alone. The notice stays open.
        sendLink(GameConfig::kPrivacyPolicyLink);
    }
    if (sender == closeButton) setNoticeOpen(false);
    if (sender == okButton) setNoticeOpen(false);
}

// Open: the notice and its buttons shown and working, the privacy button hidden, play and
// more-games unusable. Closed: the other way round.
void MainMenu::setNoticeOpen(bool open)
{
    noticePanel->setVisible(open);
    noticeMenu->setVisible(open);
    noticeMenu->setEnabled(open);
    privacyMenu->setVisible(!open);
    privacyMenu->setEnabled(!open);
    // The two buttons are disabled one by one and stay visible, while the privacy button is hidden
    // through its menu.
    playButton->setEnabled(!open);
    moreGamesButton->setEnabled(!open);
}

// One cycle is a wait, a growth and a shrink of t seconds each, so 0.3 gives 0.9 s. Growth
// multiplies the current scale by s and the reverse undoes it, so the size does not drift; give
// the node its final scale before calling this.
void MainMenu::animateNode(engine::Node* node, float t, float s)
{
    engine::ScaleBy* grow = engine::ScaleBy::create(t, s);
    node->runAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::Delay::create(t), grow, grow->reverse())));
}
