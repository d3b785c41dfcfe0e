// The grown-up's question that stands between a child and the world outside the game: before a
// web page opens or the game ends, the window asks for the product of two numbers from 4 to 9,
// typed as digits. A small child cannot answer it; a grown-up does in a few seconds. A wrong
// answer brings a new question, never the one just asked; "Back" returns to the game.
//
// This class is the gate's state and rules only; the window draws it and feeds it keys.
#pragma once

#include <functional>
#include <string>

namespace desktop {

class GrownUpGate {
public:
    // Why the gate is asked.
    enum class Purpose { OpenLink, LeaveGame };
    // What it shows.
    enum class Screen {
        Closed,    // the game plays
        Question,  // the multiplication and the keys
        Opening,   // the right answer was given; the page's opener is being started
        NoBrowser, // no web browser could open the page: said so, with "Back"
    };
    // What a submitted answer was.
    enum class Check { Right, Wrong, Empty };

    static constexpr int kLowest = 4;
    static constexpr int kHighest = 9;
    // The longest answer that can be typed (9 x 9 = 81).
    static constexpr int kMaxDigits = 2;

    // pick(lo, hi) returns a whole number from lo to hi, both included, at random; the default
    // draws from a generator seeded by the system.
    using Pick = std::function<int(int lo, int hi)>;
    explicit GrownUpGate(Pick pick = {});

    // Shows a new question for the purpose; link is the page to open (OpenLink only). Opening
    // the gate while it is open replaces what it asked.
    void open(Purpose purpose, std::string link = {});
    // Back to the game, whatever was shown.
    void close();

    Screen screen() const { return screen_; }
    bool isOpen() const { return screen_ != Screen::Closed; }
    Purpose purpose() const { return purpose_; }
    const std::string& link() const { return link_; }
    int left() const { return left_; }
    int right() const { return right_; }
    int answer() const { return left_ * right_; }
    // The digits typed so far.
    const std::string& typed() const { return typed_; }
    // True after a wrong answer, until the next digit is typed.
    bool lastWasWrong() const { return lastWasWrong_; }

    // Keys on the question screen (ignored elsewhere). A digit past kMaxDigits is ignored.
    void typeDigit(int digit);
    void erase();
    // Enter: an empty answer does nothing; a wrong one shows a new question; the right one
    // leaves the question (to Opening for a link; closed for leaving, the caller ends the game).
    Check submit();
    // The opener of the link has been started (true) or there is no browser to start (false).
    void openerResult(bool opened);

    // How the typed text compares with the answer: digits only, at most kMaxDigits of them,
    // and equal to it as a number.
    static Check check(const std::string& typed, int answer);

private:
    // A new pair whose product is not the one just asked.
    void newQuestion();

    Pick pick_;
    Screen screen_ = Screen::Closed;
    Purpose purpose_ = Purpose::LeaveGame;
    std::string link_;
    int left_ = 0;
    int right_ = 0;
    std::string typed_;
    bool lastWasWrong_ = false;
};

} // namespace desktop
