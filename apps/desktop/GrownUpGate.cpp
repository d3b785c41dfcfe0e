/*
 * Runs the gate as a small state machine. open draws a question, typeDigit and erase edit the
 * typed text, and submit either asks anew or moves on: to Opening for a link, to Closed for
 * leaving. openerResult then settles Opening, while close works from any screen.
 */
#include "GrownUpGate.h"

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace desktop {

namespace {

GrownUpGate::Pick systemPick()
{
    // Shared, so that copies of the returned function advance one generator instead of repeating
    // the same sequence.
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    return [generator](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*generator); };
}

} // namespace

GrownUpGate::GrownUpGate(Pick pick) : pick_(pick ? std::move(pick) : systemPick()) {}

void GrownUpGate::open(Purpose purpose, std::string link)
{
    purpose_ = purpose;
    link_ = purpose == Purpose::OpenLink ? std::move(link) : std::string();
    screen_ = Screen::Question;
    lastWasWrong_ = false;
    newQuestion();
}

void GrownUpGate::close()
{
    screen_ = Screen::Closed;
    typed_.clear();
    lastWasWrong_ = false;
}

void GrownUpGate::typeDigit(int digit)
{
    if (screen_ != Screen::Question || digit < 0 || digit > 9) return;
    lastWasWrong_ = false;
    if (static_cast<int>(typed_.size()) >= kMaxDigits) return;
    typed_.push_back(static_cast<char>('0' + digit));
}

void GrownUpGate::erase()
{
    if (screen_ != Screen::Question || typed_.empty()) return;
    typed_.pop_back();
}

GrownUpGate::Check GrownUpGate::submit()
{
    if (screen_ != Screen::Question) return Check::Empty;
    const Check c = check(typed_, answer());
    if (c == Check::Wrong) {
        // A guess teaches nothing about the next question.
        newQuestion();
        // Set after newQuestion, which empties the typed digits but leaves this flag alone.
        lastWasWrong_ = true;
    } else if (c == Check::Right) {
        typed_.clear();
        screen_ = purpose_ == Purpose::OpenLink ? Screen::Opening : Screen::Closed;
    }
    return c;
}

void GrownUpGate::openerResult(bool opened)
{
    if (screen_ != Screen::Opening) return;
    screen_ = opened ? Screen::Closed : Screen::NoBrowser;
}

GrownUpGate::Check GrownUpGate::check(const std::string& typed, int answer)
{
    if (typed.empty()) return Check::Empty;
    // The limit also keeps value below 100, so the sum cannot overflow.
    if (static_cast<int>(typed.size()) > kMaxDigits) return Check::Wrong;
    int value = 0;
    for (const char c : typed) {
        if (c < '0' || c > '9') return Check::Wrong;
        value = value * 10 + (c - '0');
    }
    return value == answer ? Check::Right : Check::Wrong;
}

void GrownUpGate::newQuestion()
{
    // Before the first question this is 0, which excludes no pair. After 36 the pairs 4 x 9, 6 x 6
    // and 9 x 4 drop out, leaving 33 of 36.
    const int previous = left_ * right_;
    std::vector<std::pair<int, int>> pairs;
    for (int a = kLowest; a <= kHighest; ++a) {
        for (int b = kLowest; b <= kHighest; ++b) {
            if (a * b != previous) pairs.emplace_back(a, b);
        }
    }
    int i = pick_(0, static_cast<int>(pairs.size()) - 1);
    // A pick outside the range falls back to the first pair instead of indexing past the list.
    if (i < 0 || i >= static_cast<int>(pairs.size())) i = 0;
    left_ = pairs[static_cast<std::size_t>(i)].first;
    right_ = pairs[static_cast<std::size_t>(i)].second;
    typed_.clear();
}

} // namespace desktop
