// Window pointer events to engine touches: the left mouse button, real fingers with their own
// ids, and the events SDL makes up from the other kind of device dropped.
#include "platform/desktop/TouchInputMapper.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::TouchInputMapper;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Any number will do as long as it differs from SDL_MOUSE_TOUCHID, which marks fingers made up
// from the mouse, and from the 9 used below as a second screen.
constexpr SDL_TouchID kScreen = 7;

// Positions are window pixels with y growing downwards, while touches count y from the bottom: in
// a 640-high window, y 40 becomes 600. Passing SDL_TOUCH_MOUSEID as which makes the event look
// made up from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Motion carries a mask of the held buttons, not a single button number. The default is a drag
// with the left button; passing 0 for buttons gives a move with nothing held.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0, Uint32 buttons = SDL_BUTTON_LMASK)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, from 0 to 1, not pixels: 0.25 across a 960-wide
// window is 240.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = kScreen)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// "B0@480,320" for a began touch of id 0 at (480, 320): one string a touch, so a sequence
// reads as a line.
std::string describe(const std::vector<TouchInputMapper::TouchEvent>& events)
{
    // Indexed by the numeric value of the phase, so the letters must stand in the order of
    // TouchPhase.
    static const char kPhase[] = {'B', 'M', 'E', 'C'};
    std::string out;
    for (const auto& t : events) {
        if (!out.empty()) out += ' ';
        // Coordinates are rounded, not cut, so a float that lands just under 576 still reads as
        // 576.
        out += kPhase[static_cast<int>(t.phase)] + std::to_string(t.id) + "@" +
               std::to_string(static_cast<int>(std::lround(t.location.x))) + "," +
               std::to_string(static_cast<int>(std::lround(t.location.y)));
    }
    return out;
}

// One event may give no touch or several: a second press without a release gives a cancel and a
// new begin. The mapper keeps its state between calls, so a test can feed it in stages.
std::string feed(TouchInputMapper& m, const std::vector<SDL_Event>& events)
{
    std::vector<TouchInputMapper::TouchEvent> all;
    for (const SDL_Event& e : events) {
        for (const auto& t : m.map(e)) all.push_back(t);
    }
    return describe(all);
}

TEST(TouchInputMapper, RecognisesTheEventsSdlMakesUpFromTheOtherDevice)
{
    struct Case {
        const char* what;
        SDL_Event event;
        bool synthetic;
    };
    const Case cases[] = {
        {"press from a finger", mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), true},
        {"release from a finger", mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), true},
        {"motion from a finger", mouseMotion(1, 1, SDL_TOUCH_MOUSEID), true},
        {"finger from the mouse", finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), true},
        {"real mouse press", mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), false},
        {"real mouse motion", mouseMotion(1, 1), false},
        {"real finger", finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(TouchInputMapper::isSynthetic(c.event), c.synthetic) << c.what;
}

TEST(TouchInputMapper, ATapOnATouchScreenCountsOnceThoughSdlAlsoReportsItAsAMouseClick)
{
    TouchInputMapper m;
    m.setSizes(960, 640, 960, 640);
    // What SDL delivers for one finger tap when it makes up mouse events as well.
    const std::string touches =
        feed(m, {
                    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
                    mouseMotion(480, 320, SDL_TOUCH_MOUSEID),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
                    mouseButton(SDL_MOUSEBUTTONUP, 480, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                });
    // The finger gets id 1 although SDL calls it 3, because 0 belongs to the mouse. A made-up
    // click that got through would show up here as extra B0 and E0 entries.
    EXPECT_EQ(touches, "B1@480,320 E1@480,320");
    EXPECT_EQ(m.touchesDown(), 0u);
}

TEST(TouchInputMapper, MouseClicksAndDragsAreOneFinger)
{
    // The window and the game have the same size here, so only y changes: a drag through (100,
    // 40), (200, 140) and (300, 240) reads as heights 600, 500 and 400.
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* touches;
    };
    // clang-format off
    const Case cases[] = {
        {"click", {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseButton(SDL_MOUSEBUTTONUP, 100, 40)},
         "B0@100,600 E0@100,600"},
        {"drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseMotion(200, 140), mouseButton(SDL_MOUSEBUTTONUP, 300, 240)},
         "B0@100,600 M0@200,500 E0@300,400"},
        {"moving with no button held is no touch", {mouseMotion(200, 140, 0, 0), mouseMotion(210, 150)}, ""},
        {"the right button is no touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, 100, 40, SDL_BUTTON_RIGHT)},
         ""},
        {"a right click during a drag does not end it",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseButton(SDL_MOUSEBUTTONUP, 100, 40, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 110, 40)},
         "B0@100,600 E0@110,600"},
        {"a release lost to a dialog: the next press cancels the old touch and starts anew",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseButton(SDL_MOUSEBUTTONDOWN, 200, 40),
          mouseButton(SDL_MOUSEBUTTONUP, 200, 40)},
         "B0@100,600 C0@100,600 B0@200,600 E0@200,600"},
        {"a release lost to a dialog: moving without the button cancels the touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseMotion(150, 40, 0, 0), mouseMotion(160, 40),
          mouseButton(SDL_MOUSEBUTTONUP, 160, 40)},
         "B0@100,600 C0@100,600"},
        {"a release with nothing held is ignored", {mouseButton(SDL_MOUSEBUTTONUP, 100, 40)}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case needs a fresh mapper, or a button left held by one case would change the
        // result of the next.
        TouchInputMapper m;
        m.setSizes(960, 640, 960, 640);
        EXPECT_EQ(feed(m, c.events), c.touches) << c.what;
    }
}

TEST(TouchInputMapper, PointsPassThroughTheLetterbox)
{
    // A full-screen 1280x800 window shows the 960x640 game at 1.25 with 40-pixel side bars.
    struct Case {
        // Worked through the bars: a click at (640, 400) gives (640 - 40) / 1.25 = 480 and 400 /
        // 1.25 = 320. Dragging to x 1275 gives 988, which is held at the edge, 960. A press at x
        // 20 lies left of the picture, which starts at 40, and a finger at 0.01 is at 12.8, also
        // on the bar.
        const char* what;
        std::vector<SDL_Event> events;
        const char* touches;
    };
    // clang-format off
    const Case cases[] = {
        {"click at the centre", {mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400), mouseButton(SDL_MOUSEBUTTONUP, 640, 400)},
         "B0@480,320 E0@480,320"},
        {"a press on a bar starts no touch, and its release ends none",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 20, 400), mouseMotion(640, 400), mouseButton(SDL_MOUSEBUTTONUP, 640, 400)},
         ""},
        {"a drag into the bar stays on the frame's edge",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400), mouseMotion(1275, 400), mouseButton(SDL_MOUSEBUTTONUP, 1279, 0)},
         "B0@480,320 M0@960,320 E0@960,640"},
        {"a finger, its position a fraction of the window",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), finger(SDL_FINGERUP, 1, 0.5f, 0.25f)}, "B1@480,480 E1@480,480"},
        {"a finger down on a bar is no touch", {finger(SDL_FINGERDOWN, 1, 0.01f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        TouchInputMapper m;
        // The game's size comes first, then the window's. The smaller ratio wins, 800 / 640 = 1.25
        // against 1280 / 960 = 1.33, and the 80 pixels left over in width are split between the
        // two sides.
        m.setSizes(960, 640, 1280, 800);
        EXPECT_EQ(feed(m, c.events), c.touches) << c.what;
    }
}

TEST(TouchInputMapper, FingersKeepTheirOwnIdsAcrossDevicesAndFreedIdsAreReused)
{
    // A finger is known by its device and number together. Finger 100 on the first screen gets id
    // 1, finger 200 gets 2 and finger 100 on screen 9 gets 3. The later motion and release of 100
    // come from the first screen, so they act on id 1, and finger 300 then takes the freed 1.
    TouchInputMapper m;
    m.setSizes(960, 640, 960, 640);
    const std::string touches =
        feed(m, {
                    finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
                    finger(SDL_FINGERDOWN, 200, 0.75f, 0.5f),
                    finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f, 9), // same finger number, another screen
                    finger(SDL_FINGERMOTION, 200, 0.75f, 0.25f), finger(SDL_FINGERMOTION, 100, 0.25f, 0.75f),
                    finger(SDL_FINGERUP, 100, 0.25f, 0.75f),
                    finger(SDL_FINGERDOWN, 300, 0.1f, 0.1f), // takes the lowest free id again
                    finger(SDL_FINGERUP, 999, 0.1f, 0.1f),   // never went down: ignored
                    finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f), // already down: ignored
                });
    EXPECT_EQ(touches, "B1@240,320 B0@10,630 B2@720,320 B3@480,320 M2@720,480 M1@240,160 E1@240,160 B1@96,576");
    // Still down are the mouse (0), finger 300 (1), finger 200 (2) and finger 100 of the second
    // screen (3). The ignored events add and remove nothing.
    EXPECT_EQ(m.touchesDown(), 4u);
}

TEST(TouchInputMapper, CancelAllEndsEveryTouchInProgressWhereItWas)
{
    TouchInputMapper m;
    m.setSizes(960, 640, 960, 640);
    // The mouse moves after its press, so the cancel has to report the last position, x 120, and
    // not the 100 where the touch began.
    feed(m, {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseMotion(120, 40), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    // cancelAll() hands back the cancel events for the caller to deliver, and forgets the touches
    // at once.
    EXPECT_EQ(describe(m.cancelAll()), "C0@120,600 C1@480,320");
    EXPECT_EQ(m.touchesDown(), 0u);
    // After the cancel the old release means nothing.
    EXPECT_EQ(feed(m, {mouseButton(SDL_MOUSEBUTTONUP, 120, 40), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)}), "");
}

} // namespace
