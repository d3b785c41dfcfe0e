// Opens a web link with the desktop's opener. The link comes from outside the game (a host
// message), so only plain http and https links are let through, and the opener gets the link
// as one argument of its own, never through a shell. An opener that finds no web browser
// ends at once with a failure; the opener is watched for a moment to tell that apart.
#pragma once

#include "ChildProcess.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class LinkOpener {
public:
    // What became of a link.
    enum class Outcome {
        Opened,      // the opener runs, or finished well
        NoBrowser,   // no opener, or it found nothing to open the page with
        NotAWebLink, // refused before anything started
    };

    // How long an opener is watched: one that fails fails at once; a browser runs on.
    static constexpr int kWatchMs = 1500;

    // A link on its way: the outcome once the watch has told it.
    class Opening {
    public:
        explicit Opening(std::unique_ptr<ChildProcess::Watch> watch, std::string link)
            : watch_(std::move(watch)), link_(std::move(link))
        {}
        explicit Opening(Outcome known) : known_(known) {}
        // Nothing while the opener is watched.
        std::optional<Outcome> poll();
        Outcome wait();

    private:
        Outcome outcomeOf(const ChildProcess::Fate& fate) const;
        std::unique_ptr<ChildProcess::Watch> watch_;
        std::string link_;
        std::optional<Outcome> known_;
    };

    // The opener program; tests put a recorder in its place.
    explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    // An http:// or https:// link (scheme in any case) with something after the scheme and
    // no blanks or control characters: nothing an opener could read as an option or a file.
    static bool isWebLink(const std::string& link);
    // The arguments the opener is started with.
    std::vector<std::string> commandFor(const std::string& link) const { return {program_, link}; }
    // Starts the opener for a web link; what became of it is told by the Opening (logged).
    std::unique_ptr<Opening> start(const std::string& link) const;
    // start, then waits for the outcome.
    Outcome open(const std::string& link) const { return start(link)->wait(); }

private:
    std::string program_;
};

} // namespace desktop
