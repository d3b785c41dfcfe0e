#include "GamePlaySceneInDoor.h"

engine::Scene* GamePlaySceneInDoor::scene() { return sceneWith(create()); }

GamePlaySceneInDoor* GamePlaySceneInDoor::create() { return setUp(new GamePlaySceneInDoor()); }

GamePlaySceneInDoor::GamePlaySceneInDoor() : ActivityScene(ActivityKind::InDoor) {}
