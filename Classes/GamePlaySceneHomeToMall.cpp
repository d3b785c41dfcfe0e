#include "GamePlaySceneHomeToMall.h"

engine::Scene* GamePlaySceneHomeToMall::scene() { return sceneWith(create()); }

GamePlaySceneHomeToMall* GamePlaySceneHomeToMall::create() { return setUp(new GamePlaySceneHomeToMall()); }

GamePlaySceneHomeToMall::GamePlaySceneHomeToMall() : ActivityScene(ActivityKind::HomeToMall) {}
