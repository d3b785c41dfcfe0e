// Pointers on a surface to touches: ids by pointer, the letterbox, and what is ignored.
#include "director/SurfaceTouchMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::SurfaceTouchMapper;

namespace {

// One step of a gesture: 'B'egin, 'M'ove, 'E'nd, 'C'ancel of a pointer at a surface point.
struct Step {
    char what;
    int pointer;
    float x, y;
};

// "B0@480,320" for a began touch of id 0 at window point (480, 320).
std::string describe(const SurfaceTouchMapper::TouchEvent& t)
{
    // Indexed by the phase's value, so the letters must keep the order of the enumeration.
    static const char kPhase[] = {'B', 'M', 'E', 'C'};
    // Rounded to whole units to keep the table readable: y 513.84375 on a 1080 surface gives
    // 566.15625, written 566.
    return kPhase[static_cast<int>(t.phase)] + std::to_string(t.id) + "@" +
           std::to_string(static_cast<int>(std::lround(t.location.x))) + "," +
           std::to_string(static_cast<int>(std::lround(t.location.y)));
}

// Plays the steps through the mapper and joins the touches it gives. The first part of each key is
// 0, so the pointer number alone tells fingers apart.
std::string play(SurfaceTouchMapper& m, const std::vector<Step>& steps)
{
    std::string out;
    for (const Step& s : steps) {
        const SurfaceTouchMapper::PointerKey key{0, s.pointer};
        std::optional<SurfaceTouchMapper::TouchEvent> t;
        switch (s.what) {
        case 'B':
            t = m.begin(key, s.x, s.y);
            break;
        case 'M':
            t = m.move(key, s.x, s.y);
            break;
        case 'E':
            t = m.end(key, s.x, s.y);
            break;
        default:
            t = m.cancel(key, s.x, s.y);
            break;
        }
        // A step the mapper ignores leaves no trace, so an empty result means that no step made a
        // touch.
        if (!t) continue;
        if (!out.empty()) out += ' ';
        out += describe(*t);
    }
    return out;
}

TEST(SurfaceTouchMapper, GesturesOnASurface)
{
    struct Case {
        const char* what;
        int surfaceW, surfaceH;
        std::vector<Step> steps;
        const char* touches;
        // Fingers left down at the end; a case that lifts or ignores them all can leave this out.
        std::size_t stillDown = 0;
    };
    // The game is 1920x1080 throughout; surface y grows downwards, window y upwards.
    // clang-format off
    const Case cases[] = {
        {"a tap on a surface of the game's size",
         1920, 1080, {{'B', 7, 1245, 513.84375f}, {'E', 7, 1245, 513.84375f}}, "B0@1245,566 E0@1245,566"},
        {"two fingers take the lowest free ids, and a freed id is given again",
         1920, 1080,
         {{'B', 5, 100, 80}, {'B', 9, 200, 80}, {'E', 5, 100, 80}, {'B', 2, 300, 80}, {'M', 9, 210, 90}},
         "B0@100,1000 B1@200,1000 E0@100,1000 B0@300,1000 M1@210,990", 2},
        {"a move, end or cancel of a finger that is not down gives nothing",
         1920, 1080, {{'M', 3, 10, 10}, {'E', 3, 10, 10}, {'C', 3, 10, 10}}, ""},
        {"a second begin of a finger already down is ignored",
         1920, 1080, {{'B', 1, 10, 10}, {'B', 1, 50, 50}, {'E', 1, 20, 20}}, "B0@10,1070 E0@20,1060"},
        {"a cancel ends the touch where it is told",
         1920, 1080, {{'B', 1, 10, 10}, {'C', 1, 30, 30}, {'M', 1, 40, 40}}, "B0@10,1070 C0@30,1050"},
        {"a wider surface letterboxes the frame: 240-pixel bars left and right",
         2400, 1080, {{'B', 1, 1440, 540}, {'E', 1, 1440, 540}}, "B0@1200,540 E0@1200,540"},
        {"a finger down on a bar starts no touch",
         2400, 1080, {{'B', 1, 100, 540}, {'M', 1, 1200, 540}, {'E', 1, 1200, 540}}, ""},
        {"a drag into a bar stays on the frame's edge",
         2400, 1080, {{'B', 1, 1200, 540}, {'M', 1, 2300, 540}, {'E', 1, 2399, 0}}, "B0@960,540 M0@1920,540 E0@1920,1080"},
        {"a smaller surface scales points up",
         960, 540, {{'B', 1, 480, 270}, {'E', 1, 96, 54}}, "B0@960,540 E0@192,972"},
        {"no surface yet: nothing begins", 0, 0, {{'B', 1, 10, 10}, {'E', 1, 10, 10}}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new mapper per case, so that ids start at 0 again and no finger stays down from the
        // case before.
        SurfaceTouchMapper m;
        // The game's frame is scaled to fit the surface and centred. At 2400x1080, x 1440 less the
        // 240 bar is 1200, and x 2300 gives 2060, held to the edge at 1920; at 960x540, (96, 54)
        // doubles to (192, 108) and y flips to 972.
        m.setSizes(1920, 1080, c.surfaceW, c.surfaceH);
        EXPECT_EQ(play(m, c.steps), c.touches) << c.what;
        EXPECT_EQ(m.touchesDown(), c.stillDown) << c.what;
    }
}

TEST(SurfaceTouchMapper, IdsStartAtTheFirstIdLeftToThePlatform)
{
    SurfaceTouchMapper m(1); // id 0 is someone else's (the desktop's mouse)
    m.setSizes(960, 640, 960, 640);
    EXPECT_EQ(play(m, {{'B', 4, 10, 10}, {'B', 6, 20, 20}}), "B1@10,630 B2@20,620");
}

TEST(SurfaceTouchMapper, CancelAllEndsEveryTouchWhereItWasLastSeen)
{
    SurfaceTouchMapper m;
    m.setSizes(960, 640, 960, 640);
    play(m, {{'B', 8, 10, 10}, {'B', 3, 100, 100}, {'M', 8, 20, 20}});
    std::string out;
    for (const auto& t : m.cancelAll()) out += (out.empty() ? "" : " ") + describe(t);
    // Pointer 8 went down first and has id 0, but key 3 sorts before key 8, so id 1 is cancelled
    // first; id 0 ends at its moved point (20, 20), not at (10, 10).
    EXPECT_EQ(out, "C1@100,540 C0@20,620"); // in the order of the pointers' keys
    EXPECT_EQ(m.touchesDown(), 0u);
    EXPECT_EQ(play(m, {{'E', 8, 20, 20}}), "") << "after the cancel the old end means nothing";
}

TEST(SurfaceTouchMapper, ASurfaceOfTheGamesSizeGivesBackTheVeryPoint)
{
    // What a script's drag sends: points with fractions, through pixel y and back.
    SurfaceTouchMapper m;
    m.setSizes(960, 640, 960, 640);
    const float xs[] = {674.133362f, 0.25f, 959.99f};
    for (float x : xs) {
        const auto t = m.begin({0, 1}, x, 100.f);
        ASSERT_TRUE(t.has_value());
        // Compared exactly, with no tolerance: at equal sizes there is neither scale nor bar, so
        // not even the last bit of x may change.
        EXPECT_EQ(t->location.x, x);
        EXPECT_EQ(t->location.y, 540.f);
        // Lifts the finger again; a second begin of the same key would be ignored and give no
        // touch for the next x.
        m.end({0, 1}, x, 100.f);
    }
}

} // namespace
