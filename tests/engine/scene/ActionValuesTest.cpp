// What each action does to its node over time.

#include "StageFixture.h"

#include "scene/Actions.h"
#include "scene/ProgressBar.h"

#include <functional>

using namespace engine;

namespace {

// Runs actions on a node and samples one of its properties at chosen times against values worked
// out by hand. Each table row prepares a node, starts its actions and lists samples; the loop
// advances the stage to each sample's frame and fetches the property through read(), which turns
// every kind of property into a float. Rows share the fixture's frame counter and the action
// manager, so both are reset before a row starts. Within a row the samples must go forward in
// time, since the stage cannot be run backwards.
enum class Probe { X, Y, ScaleX, ScaleY, Rotation, Opacity, Visible, Percent };

// One float for every property lets a single table and a single comparison serve them all.
float read(Node* node, Probe p)
{
    switch (p) {
    case Probe::X:
        return node->position().x;
    case Probe::Y:
        return node->position().y;
    case Probe::ScaleX:
        return node->scaleX();
    case Probe::ScaleY:
        return node->scaleY();
    case Probe::Rotation:
        return node->rotation();
    case Probe::Opacity:
        return node->opacity();
    case Probe::Visible:
        // Visibility becomes 1 or 0, so the samples write it as a number.
        return node->isVisible() ? 1.f : 0.f;
    case Probe::Percent:
        // The cast is unchecked: a row that samples Percent must set progressBar, or the node is
        // not a ProgressBar at all.
        return static_cast<ProgressBar*>(node)->percentage();
    }
    // The switch handles each enumerator, so this is reached only by a value outside the enum; it
    // also gives every path a return value.
    return 0.f;
}

struct Sample {
    // The times used all fall on whole frames. A time between frames would be read at the next
    // one, 0.21 s at frame 13 or about 0.217 s, and a moving value would already be past the one
    // expected.
    double at; // seconds
    Probe probe;
    float value;
};

struct ValueCase {
    const char* name;
    // Called once the node is on the stage, so a row can also set the state from which an action
    // takes its start value.
    std::function<void(Node*)> setUp; // state before the actions run
    std::function<void(Node*)> run;   // runs the actions on the node
    std::vector<Sample> samples;      // in time order
    // Makes the loop create a ProgressBar in place of a plain Node, as the casts in setUp and
    // read() require.
    bool progressBar = false;
};

} // namespace

using ActionValues = StageFixture;

TEST_F(ActionValues, ActionsChangeTheirNodeAsTimePasses)
{
    // For rows that start from a new node's own state, which the samples take as position 0, scale
    // 1, opacity 255 and visible.
    auto none = [](Node*) {};
    // clang-format off
    const ValueCase cases[] = {
        {"move by is relative to where the node stands",
         [](Node* n) { n->setPosition(10, 10); },
         [](Node* n) { n->runAction(MoveBy::create(1.f, Vec2(100, -50))); },
         {{0.5, Probe::X, 60}, {0.5, Probe::Y, -15}, {1.0, Probe::X, 110}, {2.0, Probe::Y, -40}}},
        {"two moves on one node add up (the washing clock's two jiggles)",
         none,
         [](Node* n) {
             // Both moves run at once, so each has to add its own share to the position. If one
             // wrote an absolute position from its own start, it would wipe out the other: at 0.5
             // s the node must show x = 50 and y = 40 together.
             n->runAction(MoveBy::create(1.f, Vec2(100, 0)));
             n->runAction(MoveBy::create(0.5f, Vec2(0, 40)));
         },
         {{0.25, Probe::Y, 20}, {0.5, Probe::X, 50}, {0.5, Probe::Y, 40}, {1.0, Probe::X, 100}}},
        {"a shake comes back to its start",
         [](Node* n) { n->setPosition(7, 9); },
         [](Node* n) {
             // A round lasts 0.2 s, so 10 s is 50 rounds out and back. Any error left by a round
             // would show up fifty-fold against the start at (7, 9).
             n->runAction(RepeatForever::create(Sequence::create(
                 MoveBy::create(0.1f, Vec2(5, 5)), MoveBy::create(0.1f, Vec2(-5, -5)))));
         },
         {{0.1, Probe::X, 12}, {10.0, Probe::X, 7}, {10.0, Probe::Y, 9}}},
        {"move to starts from where the node is when it starts",
         [](Node* n) { n->setPosition(100, 0); },
         [](Node* n) {
             // The start is taken when the delay is over, not when the action is created; at 1.0 s
             // the move is half done, from 100 to 50.
             n->runAction(Sequence::create(Delay::create(0.5f), MoveTo::create(1.f, Vec2(0, 0))));
         },
         {{0.5, Probe::X, 100}, {1.0, Probe::X, 50}, {1.5, Probe::X, 0}}},
        {"scale to each axis",
         none,
         [](Node* n) { n->runAction(ScaleTo::create(1.f, 2.f, 3.f)); },
         {{0.5, Probe::ScaleX, 1.5f},
          {0.5, Probe::ScaleY, 2.f},
          {1.0, Probe::ScaleX, 2.f},
          {1.0, Probe::ScaleY, 3.f}}},
        {"scale by multiplies the scale at start; its reverse divides it",
         [](Node* n) { n->setScale(2.f, 0.5f); },
         [](Node* n) {
             // The x scale goes 2 * 1.5 = 3 and back by 3 / 1.5 = 2; half-way up it is 2.5. The y
             // scale has its own factor, 0.5 * 2 = 1, and returns to 0.5.
             ScaleBy* by = ScaleBy::create(0.3f, 1.5f, 2.f);
             n->runAction(Sequence::create(by, by->reverse()));
         },
         {{0.15, Probe::ScaleX, 2.5f},
          {0.3, Probe::ScaleX, 3.f},
          {0.3, Probe::ScaleY, 1.f},
          {0.6, Probe::ScaleX, 2.f},
          {0.6, Probe::ScaleY, 0.5f}}},
        {"the car grows by a factor while it moves (spawn)",
         [](Node* n) { n->setScale(0.5f); },
         [](Node* n) {
             // Growth is relative to the 0.5 set before: the end is 0.5 * 1.5 = 0.75 and the
             // middle 0.625, while the move has covered 86 of its 172.
             n->runAction(
                 Spawn::create(MoveBy::create(4.f, Vec2(0, -172)), ScaleBy::create(4.f, 1.5f)));
         },
         {{2.0, Probe::Y, -86},
          {2.0, Probe::ScaleX, 0.625f},
          {4.0, Probe::Y, -172},
          {4.0, Probe::ScaleY, 0.75f}}},
        {"rotate by keeps turning round after round",
         none,
         [](Node* n) { n->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f))); },
         {{1.0, Probe::Rotation, 180}, {3.0, Probe::Rotation, 540}}},
        {"the reverse of a rotation turns back",
         none,
         [](Node* n) {
             // The angles add up step by step: 3, then 3 - 6 = -3, then the reverse takes off
             // another 3 and leaves -6.
             RotateBy* turn = RotateBy::create(0.1f, 3.f);
             n->runAction(Sequence::create(turn, RotateBy::create(0.2f, -6.f), turn->reverse()));
         },
         {{0.1, Probe::Rotation, 3}, {0.3, Probe::Rotation, -3}, {0.4, Probe::Rotation, -6}}},
        {"fade out and in",
         none,
         [](Node* n) { n->runAction(Sequence::create(FadeOut::create(1.f), FadeIn::create(1.f))); },
         {{0.5, Probe::Opacity, 128},
          {1.0, Probe::Opacity, 0},
          {1.5, Probe::Opacity, 128},
          {2.0, Probe::Opacity, 255}}},
        {"fade to goes from the opacity at start",
         [](Node* n) { n->setOpacity(200); },
         [](Node* n) { n->runAction(FadeTo::create(1.f, 100)); },
         {{0.5, Probe::Opacity, 150}, {1.0, Probe::Opacity, 100}}},
        {"the reverse of a fade out is a fade in",
         [](Node* n) { n->setOpacity(0); },
         [](Node* n) { n->runAction(FadeOut::create(1.f)->reverse()); },
         {{1.0, Probe::Opacity, 255}}},
        {"blink hides then shows each time and ends as it began",
         none,
         [](Node* n) { n->runAction(Blink::create(1.f, 2)); },
         {{0.1, Probe::Visible, 0},
          {0.4, Probe::Visible, 1},
          {0.6, Probe::Visible, 0},
          {0.9, Probe::Visible, 1},
          {1.0, Probe::Visible, 1}}},
        {"a blink on a hidden node leaves it hidden",
         [](Node* n) { n->setVisible(false); },
         [](Node* n) { n->runAction(Blink::create(1.f, 1)); },
         {{0.75, Probe::Visible, 1}, {1.0, Probe::Visible, 0}}},
        {"a blink stopped while hidden shows the node again",
         none,
         [](Node* n) {
             // A 1 s blink hides the node for its first half. At 0.25 s the second action stops
             // everything on the node, including the sequence that is making the call, and the
             // stopped blink has to restore the visibility it found. The sample at 0.8 s shows
             // that nothing changes it afterwards.
             n->runAction(Blink::create(1.f, 1));
             n->runAction(Sequence::create(
                 Delay::create(0.25f), CallFuncN::create([](Node* t) { t->stopAllActions(); })));
         },
         {{0.2, Probe::Visible, 0}, {0.25, Probe::Visible, 1}, {0.8, Probe::Visible, 1}}},
        {"the decorations blink every 3 s",
         none,
         [](Node* n) {
             // A round is 2 s of waiting and 1 s of blinking, hidden in the first half of that
             // second. 302.2 s is a hundred rounds and 2.2 s, so it must look like 2.2 s does.
             n->runAction(RepeatForever::create(
                 Sequence::create(Delay::create(2.f), Blink::create(1.f, 1))));
         },
         {{1.9, Probe::Visible, 1},
          {2.2, Probe::Visible, 0},
          {2.9, Probe::Visible, 1},
          {302.2, Probe::Visible, 0},
          {302.7, Probe::Visible, 1}}},
        {"progress to fills the bar",
         [](Node* n) { static_cast<ProgressBar*>(n)->setPercentage(20.f); },
         [](Node* n) { n->runAction(ProgressTo::create(1.f, 100.f)); },
         {{0.5, Probe::Percent, 60}, {1.0, Probe::Percent, 100}},
         true},
        {"a second fill of a full bar rises from empty like the first",
         [](Node* n) { static_cast<ProgressBar*>(n)->setPercentage(100.f); },
         [](Node* n) { n->runAction(ProgressTo::create(5.f, 100.f)); },
         {{kDt, Probe::Percent, 100.f * kDt / 5.f},
          {2.5, Probe::Percent, 50},
          {5.0, Probe::Percent, 100}},
         true},
        {"progress can empty a bar",
         [](Node* n) { static_cast<ProgressBar*>(n)->setPercentage(80.f); },
         [](Node* n) { n->runAction(ProgressTo::create(1.f, 0.f)); },
         {{0.5, Probe::Percent, 40}, {1.0, Probe::Percent, 0}},
         true},
        {"emptying a full bar lowers it from full",
         [](Node* n) { static_cast<ProgressBar*>(n)->setPercentage(100.f); },
         [](Node* n) { n->runAction(ProgressTo::create(1.f, 0.f)); },
         {{0.5, Probe::Percent, 50}, {1.0, Probe::Percent, 0}},
         true},
    };
    // clang-format on

    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActionManager::instance().removeAll();
        // Sample times count from the start of the row, so the counter must be back at zero before
        // the first runFrames below.
        frames_ = 0;
        // The cast gives the null pointer a type and so picks the create that takes a Sprite. The
        // bar has no picture; only its percentage is read.
        Node* node = c.progressBar ? ProgressBar::create(static_cast<Sprite*>(nullptr)) : Node::create();
        // The node goes on the stage before its actions run, because actions do not advance on a
        // node off stage.
        stage_->addChild(node);
        c.setUp(node);
        c.run(node);
        for (const Sample& s : c.samples) {
            // Runs just the frames still missing. A second sample at the same time asks for zero
            // frames, and one out of order would ask for a negative number.
            runFrames(frameReaching(s.at) - frames_);
            // The tolerance is far below one step of opacity, so the middle of a fade, 127.5, has
            // to read exactly 128.
            EXPECT_NEAR(read(node, s.probe), s.value, 1e-3) << "at " << s.at << " s";
        }
        node->removeFromParent();
    }
}
