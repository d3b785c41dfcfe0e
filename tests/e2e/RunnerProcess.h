// Starts the built runner as a separate process, the way a user or run.sh does, and reads
// back what it wrote.
#pragma once

#include <jansson.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace runner_process {

// Runs the runner with args (and extra "NAME=value" environment entries); its standard error
// goes to errPath. The exit status, or -1 when it did not exit normally.
inline int run(const std::vector<std::string>& args, const std::string& errPath,
               const std::vector<std::string>& env = {})
{
    std::vector<std::string> argStore = args;
    // A cross-built runner is started through the emulator that runs the tests too.
    std::string emulator = PB_RUNNER_EMULATOR;
    std::string bin = PB_HEADLESS_BIN;
    std::vector<char*> argv;
    if (!emulator.empty()) argv.push_back(emulator.data());
    argv.push_back(bin.data());
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = env;
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (std::string& e : envStore) ::putenv(e.data());
        const int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        const int out = ::open("/dev/null", O_WRONLY);
        if (out >= 0) ::dup2(out, 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last part of a long text, for failure messages.
inline std::string tail(const std::string& s, std::size_t n = 2000)
{
    return s.size() > n ? s.substr(s.size() - n) : s;
}

inline std::string str(const json_t* o, const char* key)
{
    const json_t* v = json_object_get(o, key);
    return json_is_string(v) ? std::string(json_string_value(v)) : std::string();
}

// The name of a wire message, or "" when the text is not one.
inline std::string messageName(const std::string& wire)
{
    json_error_t err;
    json_t* root = json_loads(wire.c_str(), 0, &err);
    const std::string name = root ? str(root, "calling_method_name") : std::string();
    json_decref(root);
    return name;
}

// The names of the outgoing host messages of a trace file, in order.
inline std::vector<std::string> hostOut(const std::string& tracePath)
{
    std::vector<std::string> names;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        json_error_t err;
        json_t* o = json_loads(line.c_str(), 0, &err);
        if (o && str(o, "ev") == "host-out") names.push_back(messageName(str(o, "text")));
        json_decref(o);
    }
    return names;
}

} // namespace runner_process
