// When a child is lost at a step: the prompt that tells what to do at that step plays again
// once nothing has been touched for 15 s, then again after 30 s more, at most three times a
// step. A repeat waits while it may not play (the scene fading, effects muted, the setting
// off) and while another prompt may still be playing; any touch starts the count again.
// It only keeps time: the scene plays what it hands back.
#pragma once

class PromptReminder {
public:
    static constexpr double kFirstWait = 15.0;
    static constexpr double kNextWait = 30.0;
    static constexpr int kMostRepeats = 3;
    // No prompt of the game lasts longer: a sound started less than this ago may be one still
    // playing.
    static constexpr double kLongestPrompt = 6.0;

    // A new step at which the scene waits for the child; prompt is the asset path of what
    // tells the child what to do there (null: nothing fits, so nothing is repeated). The count
    // and the repeats start afresh.
    void waitFor(const char* prompt);
    // The scene waits for nothing (it runs a step by itself, or its activity is done).
    void stop();
    // A touch: the count starts again from 15 s; the step's repeats so far still count.
    void touched();
    // A sound started: a prompt may be playing for a while.
    void soundStarted();
    // Moves time on by dt seconds. The prompt to play now, or null. mayPlay: false while the
    // scene is fading, effects are muted or repeats are turned off.
    const char* advance(double dt, bool mayPlay);

    bool isWaiting() const { return waiting_; }
    const char* prompt() const { return prompt_; }
    int repeats() const { return repeats_; }

private:
    const char* prompt_ = nullptr;
    bool waiting_ = false;
    double idle_ = 0.0;                  // since the last touch, repeat or the step's start
    double wait_ = kFirstWait;           // how long idle_ must grow before the next repeat
    double sinceSound_ = kLongestPrompt; // since the last sound started
    int repeats_ = 0;
};
