// Where a desktop game keeps its files, by the freedesktop.org conventions: its data (settings,
// the photo being made) and the user's pictures folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace desktop {

class XdgDirectories {
public:
    // Reads an environment variable; null when unset. Tests pass their own.
    using Environment = std::function<const char*(const char* name)>;
    // Asks the desktop where the pictures folder is (`xdg-user-dir PICTURES`); nothing when
    // it cannot tell.
    using UserDirTool = std::function<std::optional<std::string>()>;

    static Environment processEnvironment();
    static UserDirTool xdgUserDirTool();

    // "$XDG_DATA_HOME/pebblebrook/" (when it is an absolute path) or
    // "$HOME/.local/share/pebblebrook/"; empty when neither is known. Ends with a separator.
    static std::string gameDataDir(const Environment& env);
    // The pictures folder: the desktop's answer, else $XDG_PICTURES_DIR, else "$HOME/Pictures";
    // only absolute paths count, and an answer that is just the home folder (what the tool says
    // when no pictures folder is set up) does not. No trailing separator; empty when unknown.
    static std::string picturesDir(const Environment& env, const UserDirTool& tool);

    // Creates the directory and its missing parents (mode for the new ones); true when it is
    // a directory afterwards.
    static bool makeDirectories(const std::string& path, unsigned mode = 0755);
};

} // namespace desktop
