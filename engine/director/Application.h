// The engine's application: the one object per process that the platform starts and tells
// about going to the background and coming back. A game derives its delegate from it.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    enum class Platform { Linux, Android };

    // The instance created last (the process has one); null before any exists.
    static Application* sharedApplication();
    // How many applications the process has created, for checks that a second start
    // creates nothing.
    static int createdCount();

    // Runs the launch handler; returns 0 when it succeeded, 1 when it did not.
    int run();

    // Launching has finished: the game sets up the director and its first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Seconds per frame, handed to the director.
    virtual void setAnimationInterval(double seconds);
    // A two-letter language code; "en" until a platform tells otherwise.
    virtual std::string getCurrentLanguage() const;
    virtual Platform getTargetPlatform() const;

    // Clears the shared instance when it is this one.
    virtual ~Application();

protected:
    // Becomes the shared instance.
    Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

} // namespace engine
