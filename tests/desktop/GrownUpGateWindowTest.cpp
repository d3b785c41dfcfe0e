// The grown-up's question in the real window on a virtual X display, driven as a person would
// with keys and clicks (xdotool) and the window's close button (the message a window manager
// sends): the more-games button asks it, a wrong answer brings a new question, the right one
// hands the link to the opener (a stand-in that records it); Escape and the close button ask
// it before the game ends, Back returns to the game; with no browser the window says so. While
// the question shows, the game stands still.
#include "GateView.h"
#include "WindowTestHarness.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <regex>

using desktop::GateView;
using desktoptest::readText;
using desktoptest::run;
using desktoptest::start;
using desktoptest::waitExit;
using desktoptest::writeText;

namespace {

using Clock = std::chrono::steady_clock;

// The window stands in the middle of the 1280 x 800 display (no window manager moves it).
constexpr int kLeft = 160;
constexpr int kTop = 80;

struct Question {
    int left = 0, right = 0;
    int answer() const { return left * right; }
};

class GrownUpGateWindowTest : public desktoptest::GameWindowTest {
protected:
    // Starts the game (no script) on its own display; links go to an opener that does what
    // body says ("record" writes its argument to opened.txt).
    void startGame(const std::string& opener = "record")
    {
        display_.emplace(1280, 800, scratch_ / "xvfb.log");
        if (display_->name().empty()) GTEST_SKIP() << "no virtual X display (Xvfb) on this machine";
        if (run({"xdotool", "version"}, {{"DISPLAY", display_->name()}}, scratch_ / "tools.log", 30) != 0)
            GTEST_SKIP() << "no xdotool on this machine";
        const std::string bin = scratch_ / "bin";
        ::mkdir(bin.c_str(), 0755);
        const std::string body = opener == "record" ? "printf '%s\\n' \"$@\" >> " + (scratch_ / "opened.txt") : opener;
        writeText(bin + "/xdg-open", "#!/bin/sh\n" + body + "\n");
        ::chmod((bin + "/xdg-open").c_str(), 0755);
        auto env = gameEnv(display_->name());
        const char* path = std::getenv("PATH");
        env["PATH"] = bin + ":" + (path ? path : "/usr/bin:/bin");
        trace_ = scratch_ / "trace.jsonl";
        log_ = scratch_ / "game.log";
        game_ =
            start({PB_DESKTOP_BIN, "--trace", trace_, "--writable", scratch_ / "writable", "--assets", PB_ASSET_DIR},
                  env, log_);
        ASSERT_GT(game_, 0);
        // The menu has come in and listens to touches once its entrance is over.
        ASSERT_TRUE(waitForText(trace_, "\"ev\":\"scene\",\"name\":\"MainMenu\"", 30)) << readText(log_);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        window_ = windowId();
        ASSERT_NE(window_, 0ul) << readText(scratch_ / "tools.log");
    }
    void TearDown() override
    {
        if (game_ > 0 && waitExit(game_, 0.1) < 0) ADD_FAILURE() << "the game was still running\n" << readText(log_);
    }

    unsigned long windowId()
    {
        const std::string out = scratch_ / "window.txt";
        std::remove(out.c_str());
        run({"xdotool", "search", "--name", "^Pebblebrook$"}, {{"DISPLAY", display_->name()}}, out, 30);
        return std::strtoul(readText(out).c_str(), nullptr, 10);
    }
    // Keys by their X names ("Escape", "4", "Return"), sent to the window.
    void keys(const std::vector<std::string>& names)
    {
        std::vector<std::string> argv = {"xdotool", "key", "--window", std::to_string(window_)};
        argv.insert(argv.end(), names.begin(), names.end());
        ASSERT_EQ(run(argv, {{"DISPLAY", display_->name()}}, scratch_ / "tools.log", 30), 0);
    }
    void typeNumber(int n)
    {
        std::vector<std::string> names;
        for (const char c : std::to_string(n)) names.push_back(std::string(1, c));
        keys(names);
    }
    // A click at a point of the 960 x 640 design (y up).
    void click(float x, float y)
    {
        const int sx = kLeft + static_cast<int>(x);
        const int sy = kTop + 640 - static_cast<int>(y);
        ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy), "click", "1"},
                      {{"DISPLAY", display_->name()}}, scratch_ / "tools.log", 30),
                  0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    void clickOnTheGate(GateView::Button button, int digit = 0)
    {
        const engine::Vec2 at = GateView::buttonCentre({button, digit});
        click(at.x, at.y);
    }
    // What a window manager sends when the window's close button is pressed.
    void pressTheCloseButton()
    {
        Display* d = XOpenDisplay(display_->name().c_str());
        ASSERT_NE(d, nullptr);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, window_, False, NoEventMask, &e);
        XCloseDisplay(d);
    }

    bool waitForText(const std::string& path, const std::string& text, double seconds, std::size_t from = 0)
    {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            if (readText(path).find(text, from) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (Clock::now() < until);
        return false;
    }
    // The question of the gate's next log line that says why (after what was logged so far).
    Question waitForQuestion(const std::string& why)
    {
        EXPECT_TRUE(waitForText(log_, "I/gate: " + why, 15, logRead_)) << why << "\n" << readText(log_);
        const std::string text = readText(log_);
        const std::size_t at = text.find("I/gate: " + why, logRead_);
        if (at == std::string::npos) return {};
        const std::string line = text.substr(at, text.find('\n', at) - at);
        logRead_ = at + line.size();
        std::smatch m;
        Question q;
        if (std::regex_search(line, m, std::regex("the question: ([0-9]) x ([0-9])"))) {
            q.left = std::stoi(m[1]);
            q.right = std::stoi(m[2]);
        }
        EXPECT_GE(q.left, 4) << line;
        EXPECT_LE(q.left, 9) << line;
        EXPECT_GE(q.right, 4) << line;
        EXPECT_LE(q.right, 9) << line;
        return q;
    }
    // Whether the game's picture moves: two photographs of the display a moment apart differ
    // (the menu's rays turn all the time).
    bool pictureMoves()
    {
        const auto a = screenshot(display_->name(), "a");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const auto b = screenshot(display_->name(), "b");
        EXPECT_TRUE(a && b) << readText(scratch_ / "tools.log");
        if (!a || !b) return false;
        return a->width() != b->width() ||
               std::memcmp(a->data(), b->data(), static_cast<std::size_t>(a->width()) * a->height() * 4) != 0;
    }
    // The question shows in the log a moment before its first frame reaches the screen, later
    // still on a busy machine: the window comes to a standstill within a few seconds. A game
    // that plays on never does, its menu moving every frame.
    bool comesToAStandstill()
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!pictureMoves()) return true;
        }
        return false;
    }
    // After the question, the game's next frames reach the screen within a few seconds.
    bool movesAgain()
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (pictureMoves()) return true;
        }
        return false;
    }
    bool stillRunning()
    {
        int status = 0;
        return game_ > 0 && ::waitpid(game_, &status, WNOHANG) == 0;
    }
    // The game's exit status (-1: it had to be killed).
    int gameExit()
    {
        const pid_t p = game_;
        game_ = -1;
        return waitExit(p, 15);
    }

    std::optional<desktoptest::VirtualDisplay> display_;
    pid_t game_ = -1;
    unsigned long window_ = 0;
    std::string trace_, log_;
    std::size_t logRead_ = 0;
};

TEST_F(GrownUpGateWindowTest, MoreGamesOpensItsPageOnlyAfterTheRightAnswer)
{
    startGame();
    // The more-games button, at the menu's lower left.
    click(79.5f, 60);
    const Question first = waitForQuestion("asked before opening https://");
    EXPECT_TRUE(comesToAStandstill()) << "the game stands still under the question";
    EXPECT_TRUE(waitForText(trace_, "\"op\":\"pause\"", 5)) << "its sound paused";

    // A wrong answer: a new question, and nothing opened.
    typeNumber(first.answer() + 1);
    keys({"Return"});
    const Question second = waitForQuestion("a wrong answer");
    EXPECT_NE(second.answer(), first.answer());
    EXPECT_TRUE(readText(scratch_ / "opened.txt").empty());

    // The right one on the window's own keys: the opener gets the link, the game plays on.
    for (const char c : std::to_string(second.answer())) clickOnTheGate(GateView::Button::Digit, c - '0');
    clickOnTheGate(GateView::Button::Enter);
    ASSERT_TRUE(waitForText(scratch_ / "opened.txt", "https://", 10)) << readText(log_);
    const std::string opened = readText(scratch_ / "opened.txt");
    EXPECT_EQ(std::count(opened.begin(), opened.end(), '\n'), 1) << opened;
    EXPECT_TRUE(waitForText(trace_, "\"op\":\"resume\"", 5)) << "its sound back";
    EXPECT_TRUE(movesAgain()) << "the game plays again";

    // Leaving takes the question too; answered, the game ends well.
    keys({"Escape"});
    const Question leave = waitForQuestion("asked before leaving the game");
    typeNumber(leave.answer());
    keys({"Return"});
    EXPECT_EQ(gameExit(), 0) << readText(log_);
}

TEST_F(GrownUpGateWindowTest, EscapeAndTheCloseButtonAskBeforeTheGameEndsAndBackPlaysOn)
{
    startGame();
    keys({"Escape"});
    const Question first = waitForQuestion("asked before leaving the game");
    EXPECT_TRUE(comesToAStandstill());
    // Enter with nothing typed changes nothing; Back returns to the game.
    keys({"Return"});
    clickOnTheGate(GateView::Button::Back);
    EXPECT_TRUE(movesAgain()) << "Back: the game plays on";
    EXPECT_TRUE(stillRunning());

    // Still playing: the play button starts the drive to the mall.
    click(622.5f, 335.5f);
    EXPECT_TRUE(waitForText(trace_, "\"ev\":\"scene\",\"name\":\"GamePlaySceneHomeToMall\"", 10)) << readText(log_);

    // Escape on the question is Back as well.
    keys({"Escape"});
    const Question again = waitForQuestion("asked before leaving the game");
    EXPECT_NE(again.answer(), first.answer()) << "never the same question twice running";
    keys({"Escape"});
    EXPECT_TRUE(movesAgain());

    // The close button asks the same; a wrong answer keeps the game, the right one ends it.
    pressTheCloseButton();
    const Question closing = waitForQuestion("asked before leaving the game");
    typeNumber(closing.answer() == 16 ? 17 : 16);
    keys({"Return"});
    const Question next = waitForQuestion("a wrong answer");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(stillRunning()) << "a wrong answer does not end the game";
    typeNumber(next.answer());
    keys({"Return"});
    EXPECT_EQ(gameExit(), 0) << readText(log_);
}

TEST_F(GrownUpGateWindowTest, SaysSoInTheWindowWhenNoBrowserCanOpenThePage)
{
    // xdg-open's answer when it finds no browser.
    startGame("exit 3");
    click(79.5f, 60);
    const Question q = waitForQuestion("asked before opening https://");
    typeNumber(q.answer());
    keys({"Return"});
    EXPECT_TRUE(waitForText(log_, "the opener found no web browser", 10)) << readText(log_);
    // The notice stays over the still game until Back.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto shown = screenshot(display_->name(), "no-browser");
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(comesToAStandstill());
    clickOnTheGate(GateView::Button::Back);
    EXPECT_TRUE(movesAgain());
    EXPECT_TRUE(stillRunning());

    pressTheCloseButton();
    const Question leave = waitForQuestion("asked before leaving the game");
    typeNumber(leave.answer());
    keys({"Return"});
    EXPECT_EQ(gameExit(), 0) << readText(log_);
}

} // namespace
