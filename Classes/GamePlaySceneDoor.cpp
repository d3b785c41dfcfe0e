#include "GamePlaySceneDoor.h"

engine::Scene* GamePlaySceneDoor::scene() { return sceneWith(create()); }

GamePlaySceneDoor* GamePlaySceneDoor::create() { return setUp(new GamePlaySceneDoor()); }

GamePlaySceneDoor::GamePlaySceneDoor() : ActivityScene(ActivityKind::Door) {}
