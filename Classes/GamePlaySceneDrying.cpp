#include "GamePlaySceneDrying.h"

engine::Scene* GamePlaySceneDrying::scene() { return sceneWith(create()); }

GamePlaySceneDrying* GamePlaySceneDrying::create() { return setUp(new GamePlaySceneDrying()); }

GamePlaySceneDrying::GamePlaySceneDrying() : ActivityScene(ActivityKind::Drying) {}
