#include "GamePlaySceneHomeToMall.h"

#include "core/Scene.h"

engine::Scene* GamePlaySceneHomeToMall::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (GamePlaySceneHomeToMall* layer = GamePlaySceneHomeToMall::create()) scene->addChild(layer);
    return scene;
}

GamePlaySceneHomeToMall* GamePlaySceneHomeToMall::create()
{
    GamePlaySceneHomeToMall* layer = new GamePlaySceneHomeToMall();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GamePlaySceneHomeToMall::init()
{
    if (!engine::Layer::init()) return false;
    setName("GamePlaySceneHomeToMall");
    return true;
}
