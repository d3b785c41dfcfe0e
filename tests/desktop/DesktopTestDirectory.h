// A scratch directory for one test, removed with its files afterwards.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace desktoptest {

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        char pattern[] = "/tmp/pb-desktop-XXXXXX";
        if (::mkdtemp(pattern)) path_ = pattern;
    }
    ~ScratchDirectory()
    {
        if (path_.empty()) return;
        // Only what the tests made lives here; rm -r with an argument vector, no shell.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execlp("rm", "rm", "-rf", "--", path_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // No trailing separator.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace desktoptest
