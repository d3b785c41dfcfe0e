/*
 * Starts a program with posix_spawnp, optionally reads one of its output streams through a pipe,
 * and waits for it to end. The order matters: the parent closes its write end, reads to the end of
 * the stream and then waits. Waiting first could hang, because a program that fills the pipe
 * blocks until someone reads.
 */
#include "ProgramRunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>

extern char** environ;

namespace assets {

bool ProgramRunner::run(const std::vector<std::string>& argv, std::string& error, Capture capture,
                        std::string* captured)
{
    if (argv.empty()) {
        error = "no program to run";
        return false;
    }
    std::vector<char*> args;
    // posix_spawnp wants char* pointers ended by a null; these point into argv's strings, which
    // outlive the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (capture != Capture::None) {
        // Close-on-exec, so that programs started by other threads at the same time do not
        // hold the pipe open; the copy made for this program's stream stays open.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            error = "cannot make a pipe for " + argv[0];
            return false;
        }
        int target = capture == Capture::Output ? STDOUT_FILENO : STDERR_FILENO;
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], target);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy still open, read() would never return 0 and the loop below would not end.
    if (capture != Capture::None) close(pipeEnds[1]);
    if (rc != 0) {
        if (capture != Capture::None) close(pipeEnds[0]);
        error = "cannot start " + argv[0];
        return false;
    }
    if (capture != Capture::None) {
        std::string text;
        char buffer[4096];
        for (;;) {
            ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
            if (n > 0)
                text.append(buffer, size_t(n));
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;
        }
        close(pipeEnds[0]);
        if (captured) *captured = text;
    }
    int status = 0;
    pid_t done;
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    // A program killed by a signal has no exit status, so WIFEXITED is tested before WEXITSTATUS.
    if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string line;
        for (const auto& a : argv) line += (line.empty() ? "" : " ") + a;
        error = "failed: " + line;
        return false;
    }
    return true;
}

} // namespace assets
