#include "GamePlaySceneMallToHome.h"

engine::Scene* GamePlaySceneMallToHome::scene() { return sceneWith(create()); }

GamePlaySceneMallToHome* GamePlaySceneMallToHome::create() { return setUp(new GamePlaySceneMallToHome()); }

GamePlaySceneMallToHome::GamePlaySceneMallToHome() : ActivityScene(ActivityKind::MallToHome) {}
