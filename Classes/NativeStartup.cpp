#include "NativeStartup.h"

#include "GameApplication.h"

#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/Settings.h"

namespace pebblebrook {

void initRenderer(int widthPixels, int heightPixels)
{
    engine::Director& director = engine::Director::instance();
    // A re-created surface: everything is still in place.
    if (director.isViewAttached()) return;

    director.setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    // A platform that set the writable directory without opening the settings still gets
    // the game's settings file there.
    engine::Settings& settings = engine::Settings::instance();
    const std::string& writable = engine::FileSystem::instance().writablePath();
    if (settings.path().empty() && !writable.empty()) settings.open(writable);

    // One application per process: it lives until the process ends.
    if (!engine::Application::sharedApplication()) new GameApplication();
    engine::Application::sharedApplication()->run();
}

void renderFrame(double dt) { engine::Director::instance().drawFrame(static_cast<float>(dt)); }

void onPause()
{
    if (engine::Application* app = engine::Application::sharedApplication()) app->applicationDidEnterBackground();
}

void onResume()
{
    if (engine::Application* app = engine::Application::sharedApplication()) app->applicationWillEnterForeground();
}

} // namespace pebblebrook
