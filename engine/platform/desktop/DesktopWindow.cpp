#include "platform/desktop/DesktopWindow.h"

#include "platform/Log.h"

#include <SDL.h>

namespace engine {

DesktopWindow::~DesktopWindow()
{
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::open(const Config& config, std::string* error)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = config.width;
    int height = config.height;
    SDL_Rect screen;
    if (config.fullscreen && SDL_GetDisplayBounds(0, &screen) == 0) {
        // Made at the screen's size from the start: a display without a window manager does
        // not resize a window that asks to be full screen.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        x = screen.x;
        y = screen.y;
        width = screen.w;
        height = screen.h;
    }
    window_ = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        *error = SDL_GetError();
        return false;
    }
    // Smooth scaling of the frame; the software renderer is there when no accelerated one is
    // (a virtual display).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        *error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void DesktopWindow::present(const Frame& frame)
{
    if (!renderer_ || frame.width() <= 0 || frame.height() <= 0) return;
    if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // RGBA32 names the byte order r, g, b, a in memory: the frame's own layout.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                     frame.height());
        if (!texture_) {
            log("desktop: cannot make the frame texture: %s", SDL_GetError());
            return;
        }
        // The frame is the whole picture: its pixels replace what is there.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = frame.width();
        textureHeight_ = frame.height();
    }
    SDL_UpdateTexture(texture_, nullptr, frame.data(), frame.width() * 4);
    draw();
}

void DesktopWindow::presentAgain()
{
    if (renderer_) draw();
}

void DesktopWindow::draw()
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const LetterboxMapping fit(textureWidth_, textureHeight_, outW, outH);
        if (!fit.isEmpty()) {
            const LetterboxMapping::Viewport& v = fit.viewport();
            const SDL_Rect dst{v.x, v.y, v.width, v.height};
            SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        }
    }
    SDL_RenderPresent(renderer_);
}

void DesktopWindow::toggleFullscreen()
{
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::isFullscreen() const
{
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::windowSize(int* width, int* height) const
{
    *width = 0;
    *height = 0;
    if (window_) SDL_GetWindowSize(window_, width, height);
}

std::uint32_t DesktopWindow::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

} // namespace engine
