/*
 * Runs the shared frame around an activity, with the catalog row picked at construction deciding
 * its sounds, buttons, arrival order and way on. Set-up goes through init(): arrival steps, then
 * the subclass's elements, then the buttons. Once the fade in is over, the entrance prompt plays,
 * touches are registered and the reminder starts waiting. Touches come in as window points and go
 * to the subclass hooks as copies in layer space, while begins and moves are also reported to the
 * reminder. The buttons share one handler, which leaves through the main menu or the row's next
 * scene.
 */
#include "ActivityScene.h"

#include "MainMenu.h"
#include "Music.h"
#include "NDKHelper.h"
#include "Utils.h"
#include "loadBanner.h"

#include "base/Dictionary.h"
#include "base/String.h"
#include "director/Director.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "render/TextureCache.h"
#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/Menu.h"
#include "scene/ParticleEmitter.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

namespace {

void logTouch(const engine::Touch* touch)
{
    engine::log("x...%f", static_cast<double>(touch->location().x));
    engine::log("y...%f", static_cast<double>(touch->location().y));
}

} // namespace

// The row is held by reference and stays in the catalog's static table. The subclass does not
// exist yet at this point, so its hooks cannot be called from here; they wait for init().
ActivityScene::ActivityScene(ActivityKind kind) : profile_(ActivitySceneCatalog::profile(kind)) {}

ActivityScene::~ActivityScene()
{
    NDKHelper::RemoveSelectorsForTarget(this);
    // Only a button made as CreatedOnly carries a retain of the scene's own. One in the menu
    // belongs to the menu, and releasing it here would drop a reference this class never took.
    if (holdsNextButton_ && nextButton) nextButton->release();
}

engine::Scene* ActivityScene::sceneWith(engine::Layer* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

// The order matters to subclasses: clearFlags() comes before any arrival sound or host message,
// and setUpElements() runs while the button fields and buttonMenu are still null. When the base
// fails, none of this happens and setUp() deletes the layer.
bool ActivityScene::init()
{
    if (!engine::Layer::init()) return false;
    setName(profile_.className);

    clearFlags();
    isEngaged = false;
    runArrivalSteps();
    setUpElements();
    addButtons();
    // The banner room: the same squeeze as the main menu's, from the stored banner height.
    loadBanner::setSceneScale(this);
    return true;
}

// Follows the row's list in its own order. HomeToMall shows the overlay, plays its opening sound
// and then sends "loadAdMob", while WashingMachine sends the message first. An opening sound in a
// row stays silent unless the list also has the OpeningSound step.
void ActivityScene::runArrivalSteps()
{
    for (ArrivalStep step : profile_.arrival) {
        switch (step) {
        case ArrivalStep::Overlay:
            showImage();
            break;
        case ArrivalStep::LoadAdMob:
            SendMessageWithParams("loadAdMob", nullptr);
            break;
        case ArrivalStep::OpeningSound:
            if (profile_.openingSound) Music::playSound(profile_.openingSound);
            break;
        }
    }
}

// The caller must put the button in a menu or retain it, as nothing here keeps it alive. The click
// handler captures this, so the button must not be pressed once the scene is gone.
engine::ImageButton* ActivityScene::makeButton(const char* name, const char* picture, engine::Vec2 designPosition)
{
    engine::ImageButton* button =
        engine::ImageButton::create(picture, picture, [this](engine::Ref* sender) { menuButtonCallback(sender); });
    button->setName(name);
    // Placed before it is fitted, because the fit depends on where the node stands.
    button->setPosition(Utils::designToWindow(designPosition));
    Utils::makeMultiResolution(button);
    return button;
}

void ActivityScene::addButtons()
{
    homeButton = makeButton("homeButton", "back-btn.png", profile_.homePosition);
    std::vector<engine::ImageButton*> items{homeButton};

    if (profile_.next != NextButtonUse::None) {
        nextButton = makeButton("nextButton", "next-btn.png", profile_.nextPosition);
        // An InMenu button can be pressed; a CreatedOnly one exists as a field but never reaches
        // the menu, so no click can come from it.
        if (profile_.next == NextButtonUse::InMenu) {
            items.push_back(nextButton);
        } else {
            // Outside the tree nothing owns it; the scene keeps it until it goes.
            nextButton->retain();
            holdsNextButton_ = true;
        }
    }
    if (profile_.cameraPicture) {
        cameraButton = makeButton("cameraButton", profile_.cameraPicture, profile_.cameraPosition);
        items.push_back(cameraButton);
    }

    buttonMenu = engine::Menu::create(items);
    buttonMenu->setName("buttonMenu");
    // With the menu at the origin, the window positions given to the buttons hold unchanged inside
    // it.
    buttonMenu->setPosition(0.f, 0.f);
    addChild(buttonMenu, kMenuZ);
}

// Waits for the end of the fade, so the entrance prompt comes later than the opening sound, which
// init() has already started.
void ActivityScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    if (profile_.entrancePrompt) Music::playSound(profile_.entrancePrompt);
    registerWithTouchDispatcher();
    waitForChild();
    schedule("promptReminder", [this](float dt) { remindIfLost(dt); });
    // Comes last, so a subclass can replace the default wait with waitForChild(prompt) or end it
    // with stopReminding().
    enteredStage();
}

void ActivityScene::onExit()
{
    unregisterTouches();
    reminder_.stop();
    // Keeps a second press from starting another scene change on the way out. Selection's row opts
    // out and leaves its menu enabled.
    if (profile_.disablesMenuOnExit && buttonMenu) buttonMenu->setEnabled(false);
    engine::Layer::onExit();
}

void ActivityScene::registerWithTouchDispatcher() { registerTouches(kTouchPriority, true); }

// The scene's pictures are placed in the layer's own space, which the banner room squeezes
// towards the bottom edge. A touch is carried into that space before the scene tests it, so
// a child who taps a picture where it is drawn hits it, banner or not (the buttons' menu
// does the same for its items). The log lines keep the window location.
engine::Touch ActivityScene::inLayerSpace(const engine::Touch* touch) const
{
    engine::Touch local(touch->id(), convertToNodeSpace(touch->startLocation()));
    // The previous location goes in before the current one, so the last move of the copy runs
    // between the same two points as the original's.
    local.moveTo(convertToNodeSpace(touch->previousLocation()));
    local.moveTo(convertToNodeSpace(touch->location()));
    return local;
}

bool ActivityScene::onTouchBegan(engine::Touch* touch)
{
    logTouch(touch);
    reminder_.touched();
    // The copy lives on the stack for this call only, so a hook may read it but must not keep its
    // address.
    engine::Touch local = inLayerSpace(touch);
    return touchBegan(&local);
}

void ActivityScene::onTouchMoved(engine::Touch* touch)
{
    logTouch(touch);
    reminder_.touched();
    engine::Touch local = inLayerSpace(touch);
    touchMoved(&local);
}

// Unlike a begin or a move, an end is neither logged nor reported to the reminder.
void ActivityScene::onTouchEnded(engine::Touch* touch)
{
    engine::Touch local = inLayerSpace(touch);
    touchEnded(&local);
}

void ActivityScene::onTouchCancelled(engine::Touch* touch)
{
    engine::Touch local = inLayerSpace(touch);
    touchCancelled(&local);
}

bool ActivityScene::touchBegan(engine::Touch*) { return false; }
void ActivityScene::touchMoved(engine::Touch*) {}
void ActivityScene::touchEnded(engine::Touch*) {}
// The call is virtual, so a subclass that overrides only touchEnded() gets its cancelled touches
// there too.
void ActivityScene::touchCancelled(engine::Touch* touch) { touchEnded(touch); }

void ActivityScene::menuButtonCallback(engine::Ref* sender)
{
    // Prompts and loops end before the click, whichever button it is.
    Music::stopAllEffect();
    Music::playSound(kClickSound);
    if (sender == homeButton) {
        engine::Director::instance().replaceScene(MainMenu::scene(), kFadeSeconds);
    }
    // The null test keeps a null sender from matching a button the scene does not have. A hidden
    // button still clicks but leads nowhere.
    if (nextButton && sender == nextButton && nextButton->isVisible()) goToNextScene();
    if (cameraButton && sender == cameraButton && cameraButton->isVisible()) cameraButtonPressed();
}

void ActivityScene::cameraButtonPressed() { goToNextScene(); }

void ActivityScene::waitForChild(const char* prompt) { reminder_.waitFor(prompt); }

void ActivityScene::waitForChild()
{
    // MallToHome has no entrance prompt, so it repeats its opening sound. With neither in the row,
    // null is passed on.
    waitForChild(profile_.entrancePrompt ? profile_.entrancePrompt : profile_.openingSound);
}

void ActivityScene::stopReminding() { reminder_.stop(); }

void ActivityScene::remindIfLost(float dt)
{
    // A changed count means some sound began since the last frame. The reminder is told before it
    // advances, so this frame's time is judged with that sound already known.
    const unsigned long started = Music::soundsStarted();
    if (started != soundsSeen_) {
        soundsSeen_ = started;
        reminder_.soundStarted();
    }
    // Never during a fade, never with effects muted; the setting may turn it off. In the
    // background no frame runs, so no time passes here either.
    const bool mayPlay = engine::Settings::instance().getBool(kRepeatPromptsKey, true) && !Music::effectsMuted() &&
                         !engine::Director::instance().isTransitioning();
    if (const char* prompt = reminder_.advance(dt, mayPlay)) Music::playSound(prompt);
}

void ActivityScene::goToNextScene()
{
    // Selection's row names no next scene, so the call does nothing there.
    if (!profile_.nextScene) return;
    engine::Director::instance().replaceScene(profile_.nextScene(), kFadeSeconds);
}

void ActivityScene::showImage()
{
    engine::Sprite* overlay = engine::Sprite::create(kOverlayPicture);
    Utils::makeMultiResolution(overlay);
    const engine::Size win = Utils::getWinSize();
    overlay->setPosition(win.width / 2.f, win.height / 2.f);
    // The z order puts the overlay above the menu at 6 and the burst at 10; the tag is how
    // returnFromAD() finds it again.
    addChild(overlay, kOverlayZ, kOverlayTag);

    // The group is emptied before the new callback goes in, and both come before the request
    // below, so the answer finds this scene registered.
    NDKHelper::RemoveSelectorsInGroup(kAdGroup);
    NDKHelper::AddSelector(kAdGroup, kAdCallback,
                           NDKCallbackNode::member<ActivityScene>(this, &ActivityScene::returnFromAD), this);

    engine::Dictionary* params = engine::Dictionary::create();
    params->set("bundleid", engine::String::create("loadADMob"));
    SendMessageWithParams("loadAdMobInterstitial", params);
}

void ActivityScene::returnFromAD(engine::Node*, engine::Ref*) { removeChildByTag(kOverlayTag, true); }

void ActivityScene::animateNode(engine::Node* node, float t, float s1, float s2)
{
    if (!node) return;
    node->runAction(pulseAction(t, s1, s2));
}

// One round lasts 4t: with t = 0.4 that is 1.6 s. The scales are absolute targets, so the size
// does not drift however long it runs.
engine::Action* ActivityScene::pulseAction(float t, float s1, float s2)
{
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(t), engine::ScaleTo::create(t, Utils::getWidth(s1), Utils::getHeight(s1)),
        engine::Delay::create(t), engine::ScaleTo::create(t, Utils::getWidth(s2), Utils::getHeight(s2))));
}

// The two moves are relative and cancel out, so the node swings between its resting place and (dx,
// dy) away, one round taking 2t.
void ActivityScene::shakeNode(engine::Node* node, float dx, float dy, float t)
{
    if (!node) return;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(t, engine::Vec2(dx, dy)), engine::MoveBy::create(t, engine::Vec2(-dx, -dy)))));
}

void ActivityScene::unEnguage() { isEngaged = false; }

engine::Sprite* ActivityScene::addPicture(const char* name, const char* path, float x, float y, int z,
                                          FitMeasure measure)
{
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (name && *name) sprite->setName(name);
    // Only one of the two fits runs; they differ in whether the sprite already stands at its final
    // place when it is measured.
    if (measure == FitMeasure::BeforePlacing) Utils::makeMultiResolution(sprite);
    sprite->setPosition(Utils::designToWindow({x, y}));
    if (measure == FitMeasure::AfterPlacing) Utils::makeMultiResolution(sprite);
    addChild(sprite, z);
    return sprite;
}

engine::Sprite* ActivityScene::addPicture(const std::string& name, const char* path, float x, float y, int z,
                                          FitMeasure measure)
{
    return addPicture(name.c_str(), path, x, y, z, measure);
}

engine::ParticleEmitter* ActivityScene::addCelebrationBurst(const char* texturePath)
{
    auto W = [](float x) { return Utils::getWidth(x); };
    engine::ParticleEmitter* burst = engine::ParticleEmitter::createExplosion();
    burst->setName("celebrationBurst");
    // The cast drops any fraction of the scaled count.
    burst->setTotalParticles(static_cast<unsigned>(W(500)));
    burst->setRadialAcceleration(W(-460));
    burst->setRadialAccelerationVariance(W(740));
    burst->setSpeed(W(250));
    burst->setSpeedVariance(W(445));
    burst->setTangentialAcceleration(W(-460));
    burst->setLife(W(0.5f));
    burst->setLifeVariance(W(0.5f));
    burst->setStartSize(70);
    burst->setStartSizeVariance(W(30));
    burst->setEndSize(50);
    burst->setEndSizeVariance(W(30));
    // Colours are passed as the game states them; the emitter clamps them when drawing.
    burst->setStartColour({105.f, 0.f, 255.f, 0.5f});
    burst->setStartColourVariance({100.f, 105.f, 0.f, 1.f});
    burst->setEndColourVariance({105.f, 0.f, 255.f, 0.5f});
    burst->setBlendMode(engine::BlendMode::Additive);
    if (texturePath) burst->setTexture(engine::TextureCache::instance().addImage(texturePath));
    // Stopped before it joins the layer, so nothing shows until the scene calls reset().
    burst->stop();
    addChild(burst, kCelebrationZ);
    return burst;
}
