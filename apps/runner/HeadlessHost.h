// The host side of the headless runner: it hears every outgoing wire message and, with
// auto-answers on, replies the way our hosts do, after a delay of game time: the banner
// request with the banner's height (0: there is no banner, as on the desktop and in this
// build of the app; a test of the banner room sets one), the interstitial with its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace runner {

class HeadlessHost {
public:
    // Delays of the device-like answers, in game seconds.
    static constexpr double kBannerDelay = 0.5;
    static constexpr double kInterstitialDelay = 1.0;

    // Called with every outgoing wire text, before anything else is done with it (traces).
    void setOutgoingObserver(std::function<void(const std::string& wireText)> fn) { observer_ = std::move(fn); }
    // Off by default: the script's host lines are the only answers.
    void setAutoAnswer(bool on) { autoAnswer_ = on; }
    // The height the banner answer reports, in window points; 0 by default.
    void setBannerHeight(int points) { bannerHeight_ = points; }
    int bannerHeight() const { return bannerHeight_; }

    // Takes one outgoing message at game time now. Answers are only queued here: the device
    // answers after the request returns, never from inside it.
    void receive(const std::string& wireText, double now);
    // Wire texts of the queued answers that are due at game time now, in the order they were
    // queued; they leave the queue.
    std::vector<std::string> takeDueAnswers(double now);
    std::size_t pendingAnswers() const { return pending_.size(); }

    // The answer sent to a wire message: its text and its delay, or an empty text when the
    // message needs none (or cannot be read).
    struct Answer {
        std::string wireText;
        double delay = 0;
    };
    static Answer answerFor(const std::string& wireText, int bannerHeight = 0);

private:
    struct Pending {
        double due;
        std::string wireText;
    };
    std::function<void(const std::string&)> observer_;
    bool autoAnswer_ = false;
    int bannerHeight_ = 0;
    std::vector<Pending> pending_;
};

} // namespace runner
