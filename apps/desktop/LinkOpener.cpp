/*
 * Checks a link, starts the opener program on it and turns the fate of that process into an
 * Outcome. start always returns an Opening: one whose outcome is already known when nothing was
 * started, or one holding a watch that poll or wait asks later.
 */
#include "LinkOpener.h"

#include "platform/Log.h"

#include <cctype>

namespace desktop {

bool LinkOpener::isWebLink(const std::string& link)
{
    static const char* const kSchemes[] = {"http://", "https://"};
    std::size_t rest = 0;
    for (const char* scheme : kSchemes) {
        const std::string s(scheme);
        // Something must follow the scheme; the test also keeps link[i] below within the string.
        if (link.size() <= s.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < s.size(); ++i) {
            same = same && std::tolower(static_cast<unsigned char>(link[i])) == s[i];
        }
        if (same) rest = s.size();
    }
    if (rest == 0) return false;
    for (const char c : link) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::unique_ptr<LinkOpener::Opening> LinkOpener::start(const std::string& link) const
{
    if (!isWebLink(link)) {
        engine::platformLog(engine::LogLevel::Warn, "host", "not a web link, not opened: " + link);
        return std::make_unique<Opening>(Outcome::NotAWebLink);
    }
    std::string error;
    std::unique_ptr<ChildProcess::Watch> watch = ChildProcess::spawnWatched(commandFor(link), kWatchMs, &error);
    if (!watch) {
        engine::platformLog(engine::LogLevel::Warn, "host",
                            "cannot start the opener (" + error + "); the link is " + link);
        return std::make_unique<Opening>(Outcome::NoBrowser);
    }
    return std::make_unique<Opening>(std::move(watch), link);
}

std::optional<LinkOpener::Outcome> LinkOpener::Opening::poll()
{
    // Must come first: an Opening made from a known outcome has no watch to ask. Keeping the
    // answer also means a failure is logged once.
    if (known_) return known_;
    const std::optional<ChildProcess::Fate> fate = watch_->poll();
    if (!fate) return std::nullopt;
    known_ = outcomeOf(*fate);
    return known_;
}

LinkOpener::Outcome LinkOpener::Opening::wait()
{
    if (!known_) known_ = outcomeOf(watch_->wait());
    return *known_;
}

LinkOpener::Outcome LinkOpener::Opening::outcomeOf(const ChildProcess::Fate& fate) const
{
    using engine::LogLevel;
    using Kind = ChildProcess::Fate::Kind;
    // An opener still running when the watch reports counts as success, since a browser may stay
    // open.
    if (fate.kind == Kind::StillRunning || (fate.kind == Kind::Exited && fate.status == 0)) return Outcome::Opened;
    if (fate.kind == Kind::NotStarted) {
        engine::platformLog(LogLevel::Warn, "host",
                            "cannot start the opener (" + fate.error + "); the link is " + link_);
    } else {
        engine::platformLog(LogLevel::Warn, "host",
                            "the opener found no web browser (status " + std::to_string(fate.status) +
                                "); the link is " + link_);
    }
    return Outcome::NoBrowser;
}

} // namespace desktop
