#include "GamePlaySceneBabyShopping.h"

engine::Scene* GamePlaySceneBabyShopping::scene() { return sceneWith(create()); }

GamePlaySceneBabyShopping* GamePlaySceneBabyShopping::create() { return setUp(new GamePlaySceneBabyShopping()); }

GamePlaySceneBabyShopping::GamePlaySceneBabyShopping() : ActivityScene(ActivityKind::BabyShopping) {}
