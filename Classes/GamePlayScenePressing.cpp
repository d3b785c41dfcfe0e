#include "GamePlayScenePressing.h"

#include "Utils.h"

#include "core/Menu.h"
#include "render/RenderTarget.h"

engine::Scene* GamePlayScenePressing::scene() { return sceneWith(create()); }

GamePlayScenePressing* GamePlayScenePressing::create() { return setUp(new GamePlayScenePressing()); }

GamePlayScenePressing::GamePlayScenePressing() : ActivityScene(ActivityKind::Pressing) {}

void GamePlayScenePressing::cameraButtonPressed()
{
    takePhoto();
    goToNextScene();
}

void GamePlayScenePressing::takePhoto()
{
    if (photoNodes.empty()) return;
    const engine::Size win = Utils::getWinSize();
    engine::RenderTarget* target =
        engine::RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2.f, win.height / 2.f);
    target->begin();
    for (engine::Node* node : photoNodes) target->visitNode(node);
    buttonMenu->setEnabled(false);
    target->end();
    target->saveToFile("picture1.png", engine::RenderTarget::Format::Png);
    target->saveToFile("GalleryImageName.png", engine::RenderTarget::Format::Jpeg);
}
