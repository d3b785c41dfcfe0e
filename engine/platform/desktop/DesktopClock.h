// The desktop's steady clock for pacing frames: seconds since some fixed moment, never going
// back.
#pragma once

namespace engine {

class DesktopClock {
public:
    static double seconds();
};

} // namespace engine
