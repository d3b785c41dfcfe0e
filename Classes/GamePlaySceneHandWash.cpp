#include "GamePlaySceneHandWash.h"

engine::Scene* GamePlaySceneHandWash::scene() { return sceneWith(create()); }

GamePlaySceneHandWash* GamePlaySceneHandWash::create() { return setUp(new GamePlaySceneHandWash()); }

GamePlaySceneHandWash::GamePlaySceneHandWash() : ActivityScene(ActivityKind::HandWash) {}
