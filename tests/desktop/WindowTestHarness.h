// Driving the real game window in tests: starting programs with a changed environment,
// waiting for them and for files, and a virtual X display of the test's own.
#pragma once

#include "DesktopTestDirectory.h"

#include "render/Image.h"

#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace desktoptest {

using Clock = std::chrono::steady_clock;

inline bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Starts a program with an argument vector and the environment changed as given (an empty
// value removes the variable); its output goes to logPath. -1 when it cannot be started.
inline pid_t start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& envChanges,
                   const std::string& logPath)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        if (!envChanges.count(kv.substr(0, kv.find('=')))) env.push_back(kv);
    }
    for (const auto& kv : envChanges) {
        if (!kv.second.empty()) env.push_back(kv.first + "=" + kv.second);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// The exit status, or -1 when it had to be killed after the timeout.
inline int waitExit(pid_t pid, double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (Clock::now() < until) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

inline int run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::string& log, double seconds = 60)
{
    const pid_t pid = start(argv, env, log);
    return pid < 0 ? -2 : waitExit(pid, seconds);
}

inline bool waitFor(const std::string& path, double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exists(path);
}

// An X server of our own, stopped by its pid. It picks a free display number itself and
// tells it through a pipe (-displayfd), so tests running side by side never share one.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height, const std::string& log)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        // Only the writing end goes to the server.
        ::fcntl(fds[1], F_SETFD, 0);
        pid_ = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                      std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                     {}, log);
        ::close(fds[1]);
        std::string number;
        const auto until = Clock::now() + std::chrono::seconds(15);
        while (pid_ > 0 && Clock::now() < until && (number.empty() || number.back() != '\n')) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            if (::read(fds[0], &c, 1) != 1) break;
            number.push_back(c);
        }
        ::close(fds[0]);
        if (!number.empty() && number.back() == '\n') {
            number.pop_back();
            name_ = ":" + number;
        } else {
            stop(); // no Xvfb on this machine, or it could not start
        }
    }
    ~VirtualDisplay() { stop(); }
    const std::string& name() const { return name_; }

private:
    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            waitExit(pid_, 10);
        }
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string name_;
};

// A test with a scratch directory that starts the game in a window of a virtual display.
class GameWindowTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> gameEnv(const std::string& display) const
    {
        // In sanitizer builds: SDL's X11 and D-Bus libraries leak a few blocks at exit and are
        // unloaded before the report, so the leaks cannot be told apart by library; the game's
        // own code is leak-checked in the other tests.
        const char* asan = std::getenv("ASAN_OPTIONS");
        return {{"ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0"},
                {"DISPLAY", display},
                {"WAYLAND_DISPLAY", ""},
                {"SDL_AUDIODRIVER", "dummy"},
                {"SDL_VIDEODRIVER", ""},
                {"HOME", scratch_.path()},
                {"XDG_DATA_HOME", ""}};
    }
    // The X display's picture, through xwd and ImageMagick; nothing when they fail.
    std::optional<engine::Frame> screenshot(const std::string& display, const std::string& name)
    {
        const std::string xwd = scratch_ / (name + ".xwd");
        const std::string png = scratch_ / (name + ".png");
        if (run({"xwd", "-root", "-silent", "-display", display, "-out", xwd}, {}, scratch_ / "tools.log", 30) != 0)
            return std::nullopt;
        if (run({"convert", "xwd:" + xwd, png}, {}, scratch_ / "tools.log", 30) != 0) return std::nullopt;
        return engine::Image::loadPng(png);
    }
    std::string script(const std::string& name, const std::string& text)
    {
        const std::string path = scratch_ / name;
        writeText(path, text);
        return path;
    }

    ScratchDirectory scratch_;
};

} // namespace desktoptest
