/*
 * Starts programs in three ways: detached, watched for a limited time, or run to the end with
 * their standard output captured. The first two put a process in between that forks the program
 * and reports to the game through a pipe. The pipes are close-on-exec, so when exec succeeds the
 * pipe that carries its errors closes with nothing in it, and when exec fails errno arrives
 * instead. The game reaps its direct child in each case, so no zombie is left.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {

namespace {

constexpr std::size_t kMaxCapture = 64 * 1024;

// The pointers borrow argv's strings, so argv must outlive the result. Callers build it before
// fork(), because allocating in the child of a threaded process can deadlock. The closing null is
// the end mark execvp() needs.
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
        // If standard input was closed, open() itself returns descriptor 0, which must then stay
        // open.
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

// Retries when a signal interrupts the wait; giving up there would leave the child unreaped.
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
            // Saved at once, since the write that follows can change errno.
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
    // Gets end of file only because the parent has closed its own write end; with that open, a
    // successful start would block here forever.
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    // A whole int is the errno of a failed fork or exec; end of file means the program started.
    if (n == static_cast<ssize_t>(sizeof err)) {
        *error = argv[0] + ": " + std::strerror(err);
        return false;
    }
    return true;
}

namespace {

// The helper's one report.
struct Report {
    char kind; // 'R' still running, 'E' exited, 'N' not started
    int value; // the exit status or errno
};

// One read is enough for the callers: pipe writes this small arrive whole, so any other count
// means no message came.
int readSome(int fd, void* data, std::size_t size)
{
    ssize_t n;
    do {
        n = ::read(fd, data, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
}

} // namespace

// Returns as soon as the helper is forked. A failed exec therefore shows up in the Watch's fate,
// not in error.
std::unique_ptr<ChildProcess::Watch> ChildProcess::spawnWatched(const std::vector<std::string>& argv, int watchMs,
                                                                std::string* error)
{
    if (argv.empty()) {
        *error = "no program";
        return nullptr;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    std::vector<char*> args = argvPointers(argv);
    const pid_t helper = ::fork();
    if (helper < 0) {
        *error = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return nullptr;
    }
    if (helper == 0) {
        // Only async-signal-safe calls from here: the game has other threads.
        ::setsid();
        int exec[2];
        Report r{'N', EMFILE};
        if (::pipe2(exec, O_CLOEXEC) != 0) {
            writeAll(report[1], &r, sizeof r);
            ::_exit(0);
        }
        const pid_t program = ::fork();
        if (program == 0) {
            detachInput();
            ::execvp(args[0], args.data());
            const int err = errno;
            writeAll(exec[1], &err, sizeof err);
            ::_exit(127);
        }
        ::close(exec[1]);
        // The read below blocks until exec succeeds, which gives end of file, or fails, which
        // delivers errno.
        int err = 0;
        if (program < 0) {
            r.value = errno;
        } else if (readSome(exec[0], &err, sizeof err) == static_cast<int>(sizeof err)) {
            r.value = err;
            int ignored = 0;
            ::waitpid(program, &ignored, 0);
        } else {
            // Started: watched in steps of 10 ms.
            r = {'R', 0};
            const struct timespec step = {0, 10 * 1000 * 1000};
            // The first check comes before any sleep, so watchMs 0 still looks once; 100 gives 11
            // checks, at 0, 10 and so on to 100.
            for (int waited = 0; waited <= watchMs; waited += 10) {
                int status = 0;
                if (::waitpid(program, &status, WNOHANG) == program) {
                    // A program ended by signal 9 is reported as 128 + 9 = 137.
                    r = {'E', WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
                    break;
                }
                ::nanosleep(&step, nullptr);
            }
        }
        writeAll(report[1], &r, sizeof r);
        ::_exit(0);
    }
    ::close(report[1]);
    // The Watch takes over the read end and the helper's pid, and has to close the one and reap
    // the other.
    return std::make_unique<Watch>(report[0], helper);
}

ChildProcess::Watch::~Watch()
{
    if (fd_ >= 0) ::close(fd_);
    // The helper leaves right after its report (at most the watch after it started); a watch
    // let go of early still reaps it, rather than leave a zombie behind.
    if (helper_ > 0) {
        int status = 0;
        waitFor(helper_, &status);
    }
}

std::optional<ChildProcess::Fate> ChildProcess::Watch::poll() { return read(false); }

// A blocking read() returns a fate on every path, so there is always a value to dereference.
ChildProcess::Fate ChildProcess::Watch::wait() { return *read(true); }

std::optional<ChildProcess::Fate> ChildProcess::Watch::read(bool block)
{
    // The first answer is final: the pipe is closed and the helper reaped by then, so later calls
    // repeat it.
    if (fate_) return fate_;
    if (!block) {
        pollfd p{fd_, POLLIN, 0};
        // A closed pipe also counts as ready, so a helper that died silently is noticed by the
        // read below.
        if (::poll(&p, 1, 0) <= 0) return std::nullopt;
    }
    Report r{'N', 0};
    const int n = readSome(fd_, &r, sizeof r);
    Fate f;
    if (n != static_cast<int>(sizeof r)) {
        f.error = "the watch ended without a report";
    } else if (r.kind == 'R') {
        f.kind = Fate::Kind::StillRunning;
    } else if (r.kind == 'E') {
        f.kind = Fate::Kind::Exited;
        f.status = r.value;
    } else {
        f.error = std::strerror(r.value);
    }
    ::close(fd_);
    // Marks the descriptor as given up, as -1 does for the helper below, so the destructor does
    // not close or wait again.
    fd_ = -1;
    int status = 0;
    waitFor(helper_, &status);
    helper_ = -1;
    fate_ = f;
    return fate_;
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
        // The dup2() copy does not inherit close-on-exec, so standard output survives the exec
        // while the original pipe ends close.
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
        // Output past the cap is still read and dropped; if reading stopped, a full pipe would
        // block the program and the wait below would hang.
        if (text.size() < kMaxCapture)
            text.append(buf, std::min<std::size_t>(static_cast<std::size_t>(n), kMaxCapture - text.size()));
    }
    ::close(out[0]);
    int status = 0;
    // A failed exec ends with 127 and so gives no text, just like a program that fails by itself.
    if (waitFor(child, &status) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

} // namespace desktop
