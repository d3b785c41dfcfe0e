// Starting other programs without a shell: the program and its arguments go to exec as a
// vector, so no text in them (a link from a host message) is ever read as a command.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

class ChildProcess {
public:
    // Starts argv[0] (looked up in PATH) with the arguments and does not wait for it; the game
    // never gets a zombie from it. False, with the reason in *error, when it could not be
    // started (no such program included).
    static bool spawnDetached(const std::vector<std::string>& argv, std::string* error);
    // Runs argv[0] to the end and returns what it wrote to standard output (at most 64 KiB),
    // or nothing when it could not be started or did not exit with status 0.
    static std::optional<std::string> capture(const std::vector<std::string>& argv);
};

} // namespace desktop
