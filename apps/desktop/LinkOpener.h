// Opens a web link with the desktop's opener. The link comes from outside the game (a host
// message), so only plain http and https links are let through, and the opener gets the link
// as one argument of its own, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace desktop {

class LinkOpener {
public:
    // The opener program; tests put a recorder in its place.
    explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    // An http:// or https:// link (scheme in any case) with something after the scheme and
    // no blanks or control characters: nothing an opener could read as an option or a file.
    static bool isWebLink(const std::string& link);
    // The arguments the opener is started with.
    std::vector<std::string> commandFor(const std::string& link) const { return {program_, link}; }
    // Starts the opener for a web link; false (logged) for any other text or when the opener
    // cannot be started.
    bool open(const std::string& link) const;

private:
    std::string program_;
};

} // namespace desktop
