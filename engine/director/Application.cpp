/*
 * Keeps track of the current application object and supplies default answers for language,
 * platform and launch.
 */
#include "director/Application.h"

#include "director/Director.h"

namespace engine {

namespace {
Application* sharedInstance = nullptr;
int created = 0;
} // namespace

Application* Application::sharedApplication() { return sharedInstance; }

int Application::createdCount() { return created; }

Application::Application()
{
    // The application constructed last becomes the shared one.
    sharedInstance = this;
    ++created;
}

Application::~Application()
{
    // Destroying an older application must not clear the pointer to a newer one.
    if (sharedInstance == this) sharedInstance = nullptr;
}

// Returns a process-style status: 0 when launching succeeded, 1 when it did not.
int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

void Application::setAnimationInterval(double seconds) { Director::instance().setAnimationInterval(seconds); }

std::string Application::getCurrentLanguage() const { return "en"; }

Application::Platform Application::getTargetPlatform() const
{
#if defined(__ANDROID__)
    return Platform::Android;
#else
    // Anything not built for Android reports Linux.
    return Platform::Linux;
#endif
}

} // namespace engine
