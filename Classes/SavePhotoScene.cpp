#include "SavePhotoScene.h"

#include "MainMenu.h"
#include "Music.h"
#include "NDKHelper.h"
#include "Utils.h"

#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float kFadeSeconds = 0.8f;
constexpr int kFrameZ = 9;
constexpr int kMenuZ = 7;

// Forever: a small wiggle, 3 degrees one way, 6 the other, and back to upright.
engine::Action* wiggle()
{
    return engine::RepeatForever::create(engine::Sequence::create(engine::RotateBy::create(0.1f, 3.f),
                                                                  engine::RotateBy::create(0.2f, -6.f),
                                                                  engine::RotateBy::create(0.1f, 3.f)));
}

} // namespace

engine::Scene* SavePhotoScene::scene(engine::Sprite* sprite)
{
    engine::Scene* scene = engine::Scene::create();
    if (SavePhotoScene* layer = SavePhotoScene::create(sprite)) scene->addChild(layer);
    return scene;
}

SavePhotoScene* SavePhotoScene::create(engine::Sprite*)
{
    SavePhotoScene* layer = new SavePhotoScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SavePhotoScene::init()
{
    if (!engine::Layer::init()) return false;
    setName("SavePhotoScene");

    Music::playSound("Sounds/Completion Sound magical_stars.mp3");
    loadPhoto();

    frameOverlay = engine::Sprite::create(kFramePicture);
    frameOverlay->setName("frameOverlay");
    Utils::makeMultiResolution(frameOverlay);
    // Both coordinates through the vertical mapping, as the frame has always been placed.
    frameOverlay->setPosition(Utils::getHeight(320), Utils::getHeight(480));
    addChild(frameOverlay, kFrameZ);

    saveButton = makeButton("saveButton", kSavePicture, kSaveTag);
    homeButton = makeButton("homeButton", kHomePicture, kHomeTag);

    const engine::Size win = Utils::getWinSize();
    // One item, so aligning the row leaves it on the menu's origin, W(10) from nothing.
    saveMenu = engine::Menu::create({saveButton});
    saveMenu->setName("saveMenu");
    saveMenu->setPosition(static_cast<float>(0.2 * win.width), static_cast<float>(0.3 * win.height));
    addChild(saveMenu, kMenuZ);

    homeMenu = engine::Menu::create({homeButton});
    homeMenu->setName("homeMenu");
    homeMenu->setPosition(static_cast<float>(0.85 * win.width), static_cast<float>(0.3 * win.height));
    addChild(homeMenu, kMenuZ);

    saveButton->runAction(wiggle());
    homeButton->runAction(wiggle());
    return true;
}

void SavePhotoScene::loadPhoto()
{
    photoLayer = engine::Layer::create();
    photoLayer->setName("photoLayer");
    addChild(photoLayer);

    const std::string path = engine::FileSystem::instance().writablePath() + kPhotoFile;
    engine::log("PAth = %s", path.c_str());

    // Always read the file anew, and never through the texture cache: a picture cached on an
    // earlier visit would show the old photo. Of the cache only this scene's own pictures stay
    // (asset files, which cannot be stale), so they are not decoded again on every visit.
    std::string why;
    std::optional<engine::Frame> pixels = engine::Image::loadPng(path, &why);
    std::vector<std::string> kept = {kFramePicture, kSavePicture, kHomePicture};
    if (!pixels) kept.push_back(kStandInPicture);
    engine::TextureCache::instance().removeAllExcept(kept);

    const engine::Size win = Utils::getWinSize();
    if (pixels) {
        photoSprite =
            engine::Sprite::createWithTexture(engine::Texture::createWithFrame(std::move(*pixels), kPhotoFile));
    } else {
        // No photo to show: the ironing room itself stands in, filling the window as the photo
        // would, and both buttons keep working.
        engine::log("photo: %s: %s; showing %s instead", path.c_str(), why.c_str(), kStandInPicture);
        photoSprite = engine::Sprite::create(kStandInPicture);
        Utils::makeMultiResolution(photoSprite);
    }
    photoSprite->setName("photoSprite");
    photoSprite->setPosition(win.width / 2.f, win.height / 2.f);
    photoLayer->addChild(photoSprite);
}

engine::ImageButton* SavePhotoScene::makeButton(const char* name, const char* picture, int tag)
{
    engine::ImageButton* button =
        engine::ImageButton::create(picture, picture, [this](engine::Ref* sender) { buttonTappedCallback(sender); });
    button->setName(name);
    button->setTag(tag);
    Utils::makeMultiResolution(button);
    return button;
}

void SavePhotoScene::buttonTappedCallback(engine::Ref* sender)
{
    Music::playSound("Sounds/Selection.mp3");
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    if (button->tag() == kSaveTag) savePhoto();
    if (button->tag() == kHomeTag) engine::Director::instance().replaceScene(MainMenu::scene(), kFadeSeconds);
}

void SavePhotoScene::savePhoto()
{
    Utils::customFlurrLogEvent("Save Image Button....");
    const engine::Size win = Utils::getWinSize();
    engine::RenderTarget* target =
        engine::RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2.f, win.height / 2.f);
    // The photo alone: the buttons and the frame are on screen but not in the picture.
    target->beginWithClear({0.f, 0.f, 0.f, 0.f});
    target->visitNode(photoLayer);
    target->end();
    if (!target->saveToFile(kGalleryFile, engine::RenderTarget::Format::Png)) {
        // Nothing for the host to copy: no "savePhoto", and no claim that it worked.
        engine::log("photo: %s could not be written; the photo was not saved", kGalleryFile);
        engine::MessageBox::show(kNotSavedText, "");
        return;
    }
    SendMessageWithParams("savePhoto", nullptr);
    engine::MessageBox::show(kSavedText, "");
}
