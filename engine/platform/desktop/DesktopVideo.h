// The desktop's video and events, started for as long as the object lives: the window, its
// events and the clock need it. Touches and the mouse are read apart (no made-up events of one
// from the other), and closing the window is a request the game answers, not a quit.
#pragma once

#include <string>

namespace engine {

class DesktopVideo {
public:
    DesktopVideo();
    ~DesktopVideo();
    DesktopVideo(const DesktopVideo&) = delete;
    DesktopVideo& operator=(const DesktopVideo&) = delete;

    bool ok() const { return ok_; }
    // Why it could not start, when it could not.
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

} // namespace engine
