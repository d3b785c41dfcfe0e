// The game's window: an SDL window and renderer that show the engine's frame scaled to fit,
// with black bars where the window's aspect differs from the game's.
#pragma once

#include "platform/LetterboxMapping.h"
#include "render/Frame.h"

#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class DesktopWindow {
public:
    struct Config {
        std::string title = "Pebblebrook";
        int width = 960; // the window's first size, in screen units
        int height = 640;
        bool fullscreen = false;
    };

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window (SDL's video must be initialised); false with SDL's reason in *error.
    bool open(const Config& config, std::string* error);
    // Uploads the frame and shows it, letterboxed.
    void present(const Frame& frame);
    // Shows the last frame again (the window was uncovered or resized while nothing runs).
    void presentAgain();
    void toggleFullscreen();
    bool isFullscreen() const;

    // The window's size in the units of its mouse events.
    void windowSize(int* width, int* height) const;
    std::uint32_t id() const;
    SDL_Window* handle() const { return window_; }

private:
    void draw();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

} // namespace engine
