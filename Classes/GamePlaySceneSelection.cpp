/*
 * Shows two pulsing pictures and turns a tap on either into a sound and a scene change. Set-up
 * builds the nodes once; after that touchBegan does all the work, with one flag for each picture
 * to keep its change from starting twice. The next scene is built during the tap itself, before
 * the fade begins.
 */
#include "GamePlaySceneSelection.h"

#include "GamePlaySceneHandWash.h"
#include "GamePlaySceneWashingMachine.h"
#include "Music.h"
#include "Utils.h"

#include "director/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

engine::Scene* GamePlaySceneSelection::scene() { return sceneWith(create()); }

GamePlaySceneSelection* GamePlaySceneSelection::create() { return setUp(new GamePlaySceneSelection()); }

GamePlaySceneSelection::GamePlaySceneSelection() : ActivityScene(ActivityKind::Selection) {}

void GamePlaySceneSelection::clearFlags()
{
    machineChosen = false;
    handChosen = false;
}

void GamePlaySceneSelection::setUpElements()
{
    background = addPicture("background", "Selection/bg.png", 480, 320, 0, FitMeasure::AfterPlacing);
    windowGlass = addPicture("windowGlass", "Selection/glass.png", 697.5f, 496, 3, FitMeasure::AfterPlacing);
    // The inside and the outer sun share z 1, and the inside is added first, so the sun draws over
    // it. The inner sun follows at z 2 and the glass covers them all at z 3.
    windowInside = addPicture("windowInside", "Selection/in.png", 697.5f, 496, 1, FitMeasure::AfterPlacing);
    machineChoice = addPicture("machineChoice", "Selection/1.png", 648, 199, 3, FitMeasure::AfterPlacing);
    animateNode(machineChoice, 0.3f, 1.04f, 1);
    handChoice = addPicture("handChoice", "Selection/2.png", 235.5f, 127, 3, FitMeasure::AfterPlacing);
    animateNode(handChoice, 0.3f, 1.04f, 1);
    // The sun keeps its round shape: one scale on both axes.
    sunInner = addPicture("sunInner", "MainMenu/sun-in.png", 688.5f, 523, 2, FitMeasure::AfterPlacing);
    // Replaces the scale that addPicture has set, so it must come after that call.
    sunInner->setScale(Utils::getWidth(1));
    sunOuter = addPicture("sunOuter", "MainMenu/sun-out.png", 688.5f, 523, 1, FitMeasure::AfterPlacing);
    sunOuter->setScale(Utils::getWidth(1));
}

bool GamePlaySceneSelection::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = touch->location();
    engine::Director& director = engine::Director::instance();
    if (machineChoice->boundingBox().containsPoint(point) && !machineChosen) {
        Music::playSound("Sounds/selection-scene/machine-wash.mp3");
        // Set before the scene change, since taps can still arrive during the fade.
        machineChosen = true;
        director.replaceScene(GamePlaySceneWashingMachine::scene(), kFadeSeconds);
    }
    if (handChoice->boundingBox().containsPoint(point) && !handChosen) {
        Music::playSound("Sounds/selection-scene/hand-wash.mp3");
        handChosen = true;
        director.replaceScene(GamePlaySceneHandWash::scene(), kFadeSeconds);
    }
    return false;
}
