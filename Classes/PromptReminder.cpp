/*
 * Keeps two clocks, idle time and time since the last sound, and releases a prompt once both
 * suffice.
 */
#include "PromptReminder.h"

namespace {

// Frames of 1/60 s add up to a whole number of seconds only to within rounding.
constexpr double kSlack = 1e-6;

} // namespace

void PromptReminder::waitFor(const char* prompt)
{
    prompt_ = prompt;
    waiting_ = true;
    idle_ = 0.0;
    wait_ = kFirstWait;
    repeats_ = 0;
}

void PromptReminder::stop()
{
    waiting_ = false;
    prompt_ = nullptr;
}

void PromptReminder::touched()
{
    idle_ = 0.0;
    wait_ = kFirstWait;
}

void PromptReminder::soundStarted() { sinceSound_ = 0.0; }

const char* PromptReminder::advance(double dt, bool mayPlay)
{
    sinceSound_ += dt;
    if (!waiting_) return nullptr;
    idle_ += dt;
    if (!prompt_ || repeats_ >= kMostRepeats) return nullptr;
    // A repeat held back here is not lost, as idle_ keeps growing: with a sound started at 14 s,
    // the repeat due at 15 s comes at 20 s.
    if (idle_ + kSlack < wait_ || !mayPlay || sinceSound_ + kSlack < kLongestPrompt) return nullptr;
    ++repeats_;
    idle_ = 0.0;
    wait_ = kNextWait;
    return prompt_;
}
