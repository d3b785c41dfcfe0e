// Persistent boolean and integer settings by key, written through to one file at once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // Loads "settings.json" from the writable directory (ending with a separator). A missing
    // file means defaults; an unreadable one is renamed aside and defaults are used, with a
    // "settings:" warning in the log (kept as "settings.json.bad-N", the first unused N, so
    // no earlier copy is replaced). An empty directory keeps the values in memory only.
    void open(const std::string& writableDir);

    // Values come from memory (loaded at open). A key stored as the other type is converted:
    // an integer reads as true when non-zero, a boolean reads as 1 or 0.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    // Each set writes the whole file through a temporary and a rename; returns false (and
    // logs) when the write failed, in which case the previous file is left intact. The value
    // changes in memory either way, so the game plays on; the next successful set saves it.
    // Before open there is no file: the value is kept in memory and false is returned.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);

    // Called after every set with the key and the value as text ("true", "42"); for traces.
    void setObserver(std::function<void(const std::string& key, const std::string& value)> fn);
    // Forgets all values, the file's path and the observer; the file on disk stays (tests).
    void reset();

    // The file in use ("<writable dir>settings.json"), empty before open.
    const std::string& path() const { return path_; }

private:
    struct Value {
        bool isBool = false;
        int number = 0;
    };
    bool set(const std::string& key, Value value);
    bool load(const std::vector<uint8_t>& bytes);
    void setAside();
    bool write();

    std::string path_;
    std::map<std::string, Value> values_;
    std::function<void(const std::string&, const std::string&)> observer_;
};

} // namespace engine
