/*
 * Takes one SDL event per call and translates it into one DesktopEvent: keys through keyEvent,
 * focus and visibility through activity_, pointers through input_. A true return means only that
 * an event was taken; one of no interest leaves the result's kind at its default. The window's
 * size is read at construction and again on size events, so that later pointer events map through
 * the new letterbox.
 */
#include "platform/desktop/WindowEventPump.h"

#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

namespace engine {

namespace {

DesktopEvent keyEvent(const SDL_KeyboardEvent& k)
{
    DesktopEvent e;
    e.kind = DesktopEvent::Kind::Key;
    e.repeat = k.repeat != 0;
    const SDL_Keycode sym = k.keysym.sym;
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        e.key = DesktopEvent::Key::Digit;
        e.digit = static_cast<int>(sym - SDLK_0);
    } else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        e.key = DesktopEvent::Key::Digit;
        // SDL orders the keypad codes 1 to 9 and then 0, so KP_3 gives 2 + 1 = 3, and KP_0 needs a
        // branch of its own.
        e.digit = static_cast<int>(sym - SDLK_KP_1) + 1;
    } else if (sym == SDLK_KP_0) {
        e.key = DesktopEvent::Key::Digit;
        e.digit = 0;
    } else if (sym == SDLK_ESCAPE) {
        e.key = DesktopEvent::Key::Escape;
    } else if (sym == SDLK_F11) {
        e.key = DesktopEvent::Key::FullScreen;
    } else if (sym == SDLK_BACKSPACE || sym == SDLK_KP_BACKSPACE) {
        e.key = DesktopEvent::Key::Backspace;
    } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_RETURN2) {
        e.key = DesktopEvent::Key::Enter;
    }
    return e;
}

} // namespace

WindowEventPump::WindowEventPump(const DesktopWindow& window, int gameWidth, int gameHeight)
    : window_(window), gameWidth_(gameWidth), gameHeight_(gameHeight)
{
    followTheWindowsSize();
}

bool WindowEventPump::poll(DesktopEvent* event)
{
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    *event = translate(e);
    return true;
}

bool WindowEventPump::wait(DesktopEvent* event, double seconds)
{
    if (seconds <= 0) return poll(event);
    SDL_Event e;
    // The cast drops the fraction of a millisecond, and the added one keeps a short wait from
    // becoming a zero timeout: 0.0004 s gives 1 ms, 0.0165 s gives 17 ms.
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(seconds * 1000.0) + 1)) return false;
    *event = translate(e);
    return true;
}

void WindowEventPump::followTheWindowsSize()
{
    int w = 0;
    int h = 0;
    window_.windowSize(&w, &h);
    input_.setSizes(gameWidth_, gameHeight_, w, h);
}

DesktopEvent WindowEventPump::translate(const SDL_Event& e)
{
    DesktopEvent out;
    switch (e.type) {
    case SDL_QUIT:
        out.kind = DesktopEvent::Kind::Quit;
        return out;
    case SDL_KEYDOWN:
        return keyEvent(e.key);
    case SDL_WINDOWEVENT: {
        // Another window's focus, size or close events must not move this window's state.
        if (e.window.windowID != window_.id()) return out;
        const Uint8 what = e.window.event;
        if (what == SDL_WINDOWEVENT_CLOSE) {
            out.kind = DesktopEvent::Kind::CloseRequested;
            return out;
        }
        if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) followTheWindowsSize();
        switch (activity_.onWindowEvent(what)) {
        case WindowActivity::Change::ToBackground:
            out.kind = DesktopEvent::Kind::ToBackground;
            return out;
        case WindowActivity::Change::ToForeground:
            out.kind = DesktopEvent::Kind::ToForeground;
            return out;
        case WindowActivity::Change::None:
            break;
        }
        // RESIZED asks for no redraw, because SDL sends SIZE_CHANGED along with it.
        if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED)
            out.kind = DesktopEvent::Kind::Redraw;
        return out;
    }
    default:
        // Events that are not pointer input also land here; they map to no touches and keep the
        // default kind.
        out.touches = input_.map(e);
        if (!out.touches.empty()) out.kind = DesktopEvent::Kind::Touches;
        return out;
    }
}

} // namespace engine
