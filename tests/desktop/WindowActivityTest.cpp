// Focus, minimising and hiding the window: when the game goes to the background and back.
#include "platform/desktop/WindowActivity.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::WindowActivity;

namespace {

// Gives one character an event: B for going to the background, F for coming back and a dot for no
// change. The tracker is new in each call and starts in the foreground, so a first "shown" or
// "focus gained" gives a dot.
std::string changes(const std::vector<Uint8>& events)
{
    WindowActivity a;
    std::string out;
    for (Uint8 e : events) {
        const WindowActivity::Change c = a.onWindowEvent(e);
        out += c == WindowActivity::Change::ToBackground ? 'B' : c == WindowActivity::Change::ToForeground ? 'F' : '.';
    }
    return out;
}

TEST(WindowActivity, GoesToTheBackgroundOnceAndComesBackOnlyWhenFocusedAndShown)
{
    // The expected text is as long as the event list, so it also tells which event made the
    // change. In "B..F", minimising gives B, losing the focus adds a second reason and no change,
    // restoring clears only the first reason, and regaining the focus clears the last one and
    // gives F.
    struct Case {
        const char* what;
        std::vector<Uint8> events;
        const char* changes;
    };
    // clang-format off
    const Case cases[] = {
        {"focus lost and regained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, "BF"},
        {"minimised and restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, "BF"},
        {"minimising also takes the focus: one background, one foreground",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         "B..F"},
        {"restored but still without focus stays in the background",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, "B.."},
        {"hidden and shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, "BF"},
        {"focus announced at start changes nothing", {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}, ".."},
        {"other window events change nothing",
         {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_ENTER}, "...."},
        {"focus lost twice is one background", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, "B."},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(changes(c.events), c.changes) << c.what;
}

} // namespace
