/*
 * Passes the platform's life-cycle events on to the engine's shared director, audio engine and
 * settings store; the delegate keeps no state of its own, and the foreground handler undoes the
 * background one call for call.
 */
#include "GameApplication.h"

#include "MainMenu.h"

#include "audio/AudioEngine.h"
#include "director/Director.h"
#include "platform/Settings.h"
#include "scene/Scene.h"

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::instance();
    director.setViewAttached(true);
    director.setDisplayStats(false);
    setAnimationInterval(1.0 / 60.0);
    director.runWithScene(MainMenu::scene());

    engine::Settings& settings = engine::Settings::instance();
    // MainMenu::scene() has already run, so whatever it reads under this key is still unset on a
    // first launch; later launches skip the write.
    if (!settings.getBool("firstLaunchDone", false)) settings.setBool("firstLaunchDone", true);
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    engine::AudioEngine::instance().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
    engine::AudioEngine::instance().resumeAllEffects();
}
