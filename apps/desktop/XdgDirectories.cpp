/*
 * Finds the game's data folder and the user's pictures folder as plain text, and creates folders
 * on disk as a separate step. Both lookups pass each outside string through one filter, so an
 * unset or relative value counts as missing and the next source gets its turn. The environment and
 * the tool come in as functions, which keeps the order of sources apart from the real process.
 */
#include "XdgDirectories.h"

#include "ChildProcess.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace desktop {

namespace {

// A usable absolute path from a variable or a tool's answer, without trailing separators or
// line ends; empty when it is not absolute.
std::string absolute(const char* text)
{
    if (!text || text[0] != '/') return {};
    std::string p(text);
    while (!p.empty() && (p.back() == '\n' || p.back() == '\r')) p.pop_back();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

} // namespace

XdgDirectories::Environment XdgDirectories::processEnvironment()
{
    return [](const char* name) -> const char* { return std::getenv(name); };
}

XdgDirectories::UserDirTool XdgDirectories::xdgUserDirTool()
{
    return [] { return ChildProcess::capture({"xdg-user-dir", "PICTURES"}); };
}

std::string XdgDirectories::gameDataDir(const Environment& env)
{
    std::string base = absolute(env("XDG_DATA_HOME"));
    if (base.empty()) {
        const std::string home = absolute(env("HOME"));
        if (home.empty()) return {};
        // A home of "/" is dropped before joining, giving "/.local/share" and not
        // "//.local/share".
        base = (home == "/" ? "" : home) + "/.local/share";
    }
    return (base == "/" ? "" : base) + "/pebblebrook/";
}

std::string XdgDirectories::picturesDir(const Environment& env, const UserDirTool& tool)
{
    const std::string home = absolute(env("HOME"));
    if (tool) {
        if (const std::optional<std::string> answer = tool()) {
            const std::string p = absolute(answer->c_str());
            // Both sides lost their trailing slashes in absolute(), so an answer of "/home/u/"
            // still equals a home of "/home/u".
            if (!p.empty() && p != home) return p;
        }
    }
    const std::string fromEnv = absolute(env("XDG_PICTURES_DIR"));
    if (!fromEnv.empty() && fromEnv != home) return fromEnv;
    if (home.empty()) return {};
    return (home == "/" ? "" : home) + "/Pictures";
}

bool XdgDirectories::makeDirectories(const std::string& path, unsigned mode)
{
    if (path.empty()) return false;
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // partial lacks the separator at i: "/a/b" makes "/a", then "/a/b" at the end.
        if ((i == path.size() || path[i] == '/') && !partial.empty() && partial != "/") {
            if (::mkdir(partial.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) partial.push_back(path[i]);
    }
    // EEXIST also comes back for a plain file, so only this check proves a directory.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace desktop
