// Starting other programs without a shell: the program and its arguments go to exec as a
// vector, so no text in them (a link from a host message) is ever read as a command.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

class ChildProcess {
public:
    // What became of a program started by spawnWatched within its watch.
    struct Fate {
        enum class Kind { StillRunning, Exited, NotStarted } kind = Kind::NotStarted;
        int status = 0;    // Exited: the exit status (128 + signal when a signal ended it)
        std::string error; // NotStarted: why
    };

    // A program started on its own and watched for a moment by a helper process, which reports
    // once: the program still runs, or it has ended and how, or it never started. The game
    // asks without waiting; the helper is reaped when its report has been read.
    class Watch {
    public:
        Watch(int reportFd, pid_t helper) : fd_(reportFd), helper_(helper) {}
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        // The fate once the helper has reported; nothing while the watch lasts.
        std::optional<Fate> poll();
        // Waits for the report (at most the watch and a moment).
        Fate wait();

    private:
        std::optional<Fate> read(bool block);
        int fd_;
        pid_t helper_;
        std::optional<Fate> fate_;
    };

    // Starts argv[0] (looked up in PATH) with the arguments and does not wait for it; the game
    // never gets a zombie from it. False, with the reason in *error, when it could not be
    // started (no such program included).
    static bool spawnDetached(const std::vector<std::string>& argv, std::string* error);
    // Starts argv[0] as spawnDetached does and watches it for watchMs milliseconds: a program
    // that ends within them reports its status (an opener that found nothing to open with
    // exits at once with a failure). Null, with the reason in *error, when even the helper
    // could not be started.
    static std::unique_ptr<Watch> spawnWatched(const std::vector<std::string>& argv, int watchMs, std::string* error);
    // Runs argv[0] to the end and returns what it wrote to standard output (at most 64 KiB),
    // or nothing when it could not be started or did not exit with status 0.
    static std::optional<std::string> capture(const std::vector<std::string>& argv);
};

} // namespace desktop
