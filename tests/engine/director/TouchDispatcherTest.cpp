// One table of touch-dispatch cases: priorities, ties, swallowing, claims, changes during a
// dispatch and several fingers.
#include "director/TouchDispatcher.h"
#include "scene/Touch.h"
#include "scene/TouchHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Both are negative, so they match none of the touch ids used in the table.
constexpr int kAll = -1;  // claims every touch
constexpr int kNone = -2; // claims nothing

struct HandlerSpec {
    HandlerSpec(std::string n, int p, bool s, int c, std::string began = "", std::string moved = "", bool reg = true)
        : name(std::move(n)),
          priority(p),
          swallows(s),
          claims(c),
          onBegan(std::move(began)),
          onMoved(std::move(moved)),
          register_(reg)
    {}
    std::string name;
    int priority;
    bool swallows;
    int claims; // kAll, kNone or the one touch id it claims
    // What it does to the dispatcher on its first event of the kind ("" for nothing):
    // "remove:NAME" or "add:NAME" (NAME declared with reg = false).
    std::string onBegan;
    std::string onMoved;
    // False leaves the handler out at the start; it then comes in only through another handler's
    // "add:NAME".
    bool register_;
};

struct Ev {
    TouchPhase phase;
    int id;
};

// One row of the table: the handlers in order of registration, the events in order of arrival and
// the whole log they must produce, as "name.event#id " entries with a space after each.
struct DispatchCase {
    const char* title;
    std::vector<HandlerSpec> handlers;
    std::vector<Ev> events;
    const char* expected;
};

class Recorder;
// What one case works on. The handlers are owned here and found by name, so an action can reach
// one that is not registered; handlerCases only points into the case's own list, which has to
// outlive it.
struct World {
    TouchDispatcher dispatcher;
    std::map<std::string, std::unique_ptr<Recorder>> handlers;
    std::map<std::string, const HandlerSpec*> handlerCases;
    std::string log;
};

class Recorder : public TouchHandler {
public:
    Recorder(World& w, const HandlerSpec& s) : world_(w), spec_(s) {}
    bool onTouchBegan(Touch* t) override
    {
        // Written down before the action, so the log shows the event that caused a change ahead of
        // what follows from it.
        note("began", t);
        act(spec_.onBegan, beganActed_);
        // The claim is answered after the action, so a change to the dispatcher happens while the
        // offer of this touch is still going on.
        return spec_.claims == kAll || spec_.claims == t->id();
    }
    void onTouchMoved(Touch* t) override
    {
        note("moved", t);
        act(spec_.onMoved, movedActed_);
    }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }

private:
    void note(const char* what, Touch* t)
    {
        world_.log += spec_.name + "." + what + "#" + std::to_string(t->id()) + " ";
    }
    void act(const std::string& op, bool& done)
    {
        // Each kind of event acts once. In the "remove:b" case a is offered a second touch and
        // must not remove b again.
        if (op.empty() || done) return;
        done = true;
        const std::string verb = op.substr(0, op.find(':'));
        const std::string name = op.substr(op.find(':') + 1);
        // at() throws for a name the case does not declare, so a misspelt one stops the test once
        // the action runs.
        TouchHandler* h = world_.handlers.at(name).get();
        if (verb == "remove") world_.dispatcher.removeHandler(h);
        if (verb == "add") {
            const HandlerSpec* s = world_.handlerCases.at(name);
            world_.dispatcher.addTargetedHandler(h, s->priority, s->swallows);
        }
    }
    World& world_;
    const HandlerSpec& spec_;
    bool beganActed_ = false;
    bool movedActed_ = false;
};

constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Cancelled;

} // namespace

// Each row is replayed against a dispatcher of its own. In "a claimer removed later in the same
// offer", a claims touch 1 without swallowing, so b is offered it too and removes a; nobody then
// holds the touch, and its move and end reach no one.
TEST(TouchDispatcher, DispatchTable)
{
    // clang-format off
    const DispatchCase cases[] = {
        {"lower priority is asked first",
         {{"a", 0, false, kNone}, {"b", -10, false, kNone}, {"c", 5, false, kNone}},
         {{B, 1}, {M, 1}, {E, 1}},
         "b.began#1 a.began#1 c.began#1 "},
        {"of equal priorities the later registration is asked first",
         {{"menu", -128, true, kNone}, {"scene", -128, true, kNone}},
         {{B, 1}},
         "scene.began#1 menu.began#1 "},
        {"a swallowing claimer stops the offer and alone gets the rest",
         {{"a", -1, true, kAll}, {"b", 0, false, kAll}},
         {{B, 1}, {M, 1}, {E, 1}},
         "a.began#1 a.moved#1 a.ended#1 "},
        {"a claimer that does not swallow lets the offer go on",
         {{"a", -1, false, kAll}, {"b", 0, false, kAll}},
         {{B, 1}, {M, 1}, {C, 1}},
         "a.began#1 b.began#1 a.moved#1 b.moved#1 a.cancelled#1 b.cancelled#1 "},
        {"a swallower that does not claim stops nothing",
         {{"a", -1, true, kNone}, {"b", 0, false, kAll}},
         {{B, 1}, {M, 1}, {E, 1}},
         "a.began#1 b.began#1 b.moved#1 b.ended#1 "},
        {"an unclaimed touch has no moves or end",
         {{"a", 0, false, kNone}},
         {{B, 1}, {M, 1}, {E, 1}},
         "a.began#1 "},
        {"a handler removed during a dispatch gets nothing more",
         {{"a", -1, false, kNone, "remove:b"}, {"b", 0, false, kAll}},
         {{B, 1}, {M, 1}, {E, 1}, {B, 2}},
         "a.began#1 a.began#2 "},
        {"a handler added during a dispatch is asked from the next touch on",
         {{"a", 0, false, kNone, "add:c"}, {"c", -100, true, kAll, "", "", false}},
         {{B, 1}, {E, 1}, {B, 2}, {E, 2}},
         "a.began#1 c.began#2 c.ended#2 "},
        {"a claimer removed later in the same offer loses its claim",
         {{"a", -1, false, kAll}, {"b", 0, false, kNone, "remove:a"}},
         {{B, 1}, {M, 1}, {E, 1}},
         "a.began#1 b.began#1 "},
        {"a claimer that removes itself on a move gets no end",
         {{"a", 0, true, kAll, "", "remove:a"}},
         {{B, 1}, {M, 1}, {M, 1}, {E, 1}},
         "a.began#1 a.moved#1 "},
        {"a claimer removed by another claimer of the same move misses it",
         {{"a", 0, false, kAll, "", "remove:b"}, {"b", 1, false, kAll}},
         {{B, 1}, {M, 1}, {E, 1}},
         "a.began#1 b.began#1 a.moved#1 a.ended#1 "},
        {"fingers are kept apart by id",
         {{"a", 0, true, 1}, {"b", 1, true, 2}},
         {{B, 1}, {B, 2}, {M, 2}, {M, 1}, {E, 2}, {E, 1}},
         "a.began#1 a.began#2 b.began#2 b.moved#2 a.moved#1 b.ended#2 a.ended#1 "},
        {"events of an unknown finger are ignored",
         {{"a", 0, true, kAll}},
         {{M, 7}, {E, 7}, {C, 8}},
         ""},
        {"a finger that goes down again cancels its old touch first",
         {{"a", 0, true, kAll}},
         {{B, 1}, {B, 1}, {E, 1}},
         "a.began#1 a.cancelled#1 a.began#1 a.ended#1 "},
    };
    // clang-format on
    for (const DispatchCase& c : cases) {
        World w;
        for (const HandlerSpec& s : c.handlers) {
            // All handlers are made first, whether registered or not, so that an action can look
            // up whichever it names.
            w.handlers[s.name] = std::make_unique<Recorder>(w, s);
            // The address of the row's own element, as the loop variable is a reference; a copy
            // would leave a dangling pointer after each turn.
            w.handlerCases[s.name] = &s;
        }
        // Registered in the order of the row, which decides ties: in the case of equal priorities
        // "scene" comes second and is asked first.
        for (const HandlerSpec& s : c.handlers) {
            if (s.register_) w.dispatcher.addTargetedHandler(w.handlers[s.name].get(), s.priority, s.swallows);
        }
        for (const Ev& e : c.events) w.dispatcher.dispatch(e.phase, e.id, Vec2(10.f * e.id, 5.f));
        EXPECT_EQ(w.log, c.expected) << c.title;
    }
}

TEST(TouchDispatcher, TouchCarriesItsLocations)
{
    // Copies the locations out as plain values during the call-backs, so the checks need no touch
    // object afterwards.
    struct Keeper : TouchHandler {
        bool onTouchBegan(Touch* t) override
        {
            start = t->location();
            return true;
        }
        void onTouchMoved(Touch* t) override
        {
            prev = t->previousLocation();
            now = t->location();
            first = t->startLocation();
        }
        Vec2 start, prev, now, first;
    } k;
    TouchDispatcher d;
    d.addTargetedHandler(&k, 0, true);
    d.queueTouch(TouchPhase::Began, 3, Vec2(1, 2));
    d.queueTouch(TouchPhase::Moved, 3, Vec2(5, 6));
    // The second move tells the previous location from the start: after one move both would be (1,
    // 2).
    d.queueTouch(TouchPhase::Moved, 3, Vec2(9, 9));
    EXPECT_EQ(d.queuedCount(), 3u);
    d.deliverQueued(nullptr);
    EXPECT_EQ(k.start, Vec2(1, 2));
    EXPECT_EQ(k.prev, Vec2(5, 6));
    EXPECT_EQ(k.now, Vec2(9, 9));
    EXPECT_EQ(k.first, Vec2(1, 2));
    // No end was queued, so the touch is still held after delivery, until the cancel below lets go
    // of it.
    EXPECT_EQ(d.activeTouchCount(), 1u);
    d.cancelAllTouches();
    EXPECT_EQ(d.activeTouchCount(), 0u);
}
