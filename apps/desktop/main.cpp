// pebblebrook: the game in a window, with the mouse or a touch screen, and sound.
#include "DesktopGame.h"
#include "DesktopOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::DesktopOptions::parse(argc, argv, &options, &error)) {
        std::fprintf(stderr, "pebblebrook: %s\n\n%s", error.c_str(), desktop::DesktopOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::DesktopOptions::usage(), stdout);
        return 0;
    }
    return desktop::DesktopGame(options).run();
}
