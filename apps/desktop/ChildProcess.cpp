#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {

namespace {

constexpr std::size_t kMaxCapture = 64 * 1024;

std::vector<char*> argvPointers(const std::vector<std::string>& argv)
{
    std::vector<char*> out;
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// In a forked child: opens /dev/null over standard input so the program never reads the
// game's terminal.
void detachInput()
{
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        if (null != STDIN_FILENO) ::close(null);
    }
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

pid_t waitFor(pid_t pid, int* status)
{
    pid_t r;
    do {
        r = ::waitpid(pid, status, 0);
    } while (r < 0 && errno == EINTR);
    return r;
}

} // namespace

bool ChildProcess::spawnDetached(const std::vector<std::string>& argv, std::string* error)
{
    if (argv.empty()) {
        *error = "no program";
        return false;
    }
    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    std::vector<char*> args = argvPointers(argv);
    const pid_t child = ::fork();
    if (child < 0) {
        *error = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process starts the program and leaves at once, so the program is adopted
        // by init and the game has only this one short-lived child to reap.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            detachInput();
            ::execvp(args[0], args.data());
            const int err = errno;
            writeAll(report[1], &err, sizeof err);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int err = errno;
            writeAll(report[1], &err, sizeof err);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    waitFor(child, &status);
    int err = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err)) {
        *error = argv[0] + ": " + std::strerror(err);
        return false;
    }
    return true;
}

std::optional<std::string> ChildProcess::capture(const std::vector<std::string>& argv)
{
    if (argv.empty()) return std::nullopt;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    std::vector<char*> args = argvPointers(argv);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return std::nullopt;
    }
    if (child == 0) {
        detachInput();
        ::dup2(out[1], STDOUT_FILENO);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (text.size() < kMaxCapture) text.append(buf, std::min<std::size_t>(static_cast<std::size_t>(n), kMaxCapture - text.size()));
    }
    ::close(out[0]);
    int status = 0;
    if (waitFor(child, &status) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

} // namespace desktop
