#include "GamePlaySceneWashingMachine.h"

engine::Scene* GamePlaySceneWashingMachine::scene() { return sceneWith(create()); }

GamePlaySceneWashingMachine* GamePlaySceneWashingMachine::create() { return setUp(new GamePlaySceneWashingMachine()); }

GamePlaySceneWashingMachine::GamePlaySceneWashingMachine() : ActivityScene(ActivityKind::WashingMachine) {}
