// Persistent boolean and integer settings by key, written through to one file at once.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // Loads "settings.json" from the writable directory (ending with a separator). A missing
    // file means defaults; an unreadable one is renamed aside and defaults are used, with a
    // "settings:" warning in the log.
    void open(const std::string& writableDir);

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    // Each set writes the whole file through a temporary and a rename; returns false (and
    // logs) when the write failed, in which case the previous file is left intact.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);

    // Called after every set with the key and the value as text ("true", "42"); for traces.
    void setObserver(std::function<void(const std::string& key, const std::string& value)> fn);
    // Forgets all values and the file (tests).
    void reset();

private:
    struct Value {
        bool isBool = false;
        int number = 0;
    };
    bool write();

    std::string path_;
    std::map<std::string, Value> values_;
    std::function<void(const std::string&, const std::string&)> observer_;
};

} // namespace engine
