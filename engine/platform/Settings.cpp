/*
 * Keeps a map of boolean and integer values in memory and mirrors it to one JSON file. Opening
 * fixes the file's path and fills the map; reads are then answered from the map alone. A set
 * changes the map first and then rewrites the whole file from it, so a value whose save failed
 * goes out with the next save that works. An empty path means memory only, which is the state
 * before opening and after a reset.
 */
#include "platform/Settings.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <jansson.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace engine {

namespace {

const char* const kFileName = "settings.json";
// Numbered names tried when a broken file is kept aside; older copies are never replaced.
const int kMaxKeptAside = 1000;

// Drops the one reference the holder owns; the members a JSON object holds are released with it.
struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

bool exists(const std::string& path)
{
    struct stat st {};
    // Errs towards "taken": lstat also sees a dangling link, and an error other than ENOENT counts
    // as present, so the rename in setAside() is not aimed at a name in doubt.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

} // namespace

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

void Settings::open(const std::string& writableDir)
{
    values_.clear();
    path_.clear();
    if (writableDir.empty()) {
        // Never fall back to the working directory; the run keeps its values in memory.
        log("settings: no writable directory; settings are kept for this run only");
        return;
    }
    path_ = writableDir;
    if (!path_.empty() && path_.back() != '/') path_.push_back('/');
    path_ += kFileName;

    struct stat st {};
    // Only a file that is surely absent counts as a first run. Other stat errors go on to the
    // read, whose failure is logged and handled.
    if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) return; // first run: defaults

    const auto bytes = FileSystem::readFile(path_);
    if (!bytes) {
        log("settings: cannot read %s; starting on defaults", path_.c_str());
        // path_ stays set, so the next set writes a new file under this name; moving the old one
        // away first keeps its contents.
        setAside();
        return;
    }
    if (!load(*bytes)) {
        values_.clear();
        setAside();
    }
}

bool Settings::load(const std::vector<uint8_t>& bytes)
{
    json_error_t error;
    // The length is passed along, so the bytes need no terminating zero. key and item below are
    // borrowed from root and last only as long as it does.
    JsonPtr root(json_loadb(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0, &error));
    if (!root || !json_is_object(root.get())) {
        log("settings: %s is damaged (%s, line %d); starting on defaults", path_.c_str(),
            root ? "not an object" : error.text, root ? 1 : error.line);
        return false;
    }
    const char* key;
    json_t* item;
    json_object_foreach(root.get(), key, item)
    {
        Value value;
        if (json_is_boolean(item)) {
            value.isBool = true;
            value.number = json_is_true(item) ? 1 : 0;
        } else if (json_is_integer(item) && json_integer_value(item) >= INT_MIN &&
                   json_integer_value(item) <= INT_MAX) {
            // The range test makes this cast exact: 2147483647 is taken, while 2147483648 is
            // skipped below, as is a real such as 1.0.
            value.number = static_cast<int>(json_integer_value(item));
        } else {
            // One odd member does not cost the player the others; it is dropped on the next save.
            log("settings: ignoring %s in %s (not a boolean or an integer)", key, path_.c_str());
            continue;
        }
        values_[key] = value;
    }
    return true;
}

void Settings::setAside()
{
    // With ".bad-1" and ".bad-2" present the third name is used. The first free name gets the only
    // rename attempt, whether or not it succeeds.
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        const std::string aside = path_ + ".bad-" + std::to_string(n);
        if (exists(aside)) continue;
        if (::rename(path_.c_str(), aside.c_str()) == 0) {
            log("settings: kept the unreadable file aside as %s", aside.c_str());
        } else {
            log("settings: cannot keep %s aside: %s", path_.c_str(), std::strerror(errno));
        }
        return;
    }
    log("settings: too many kept-aside copies of %s; leaving it in place", path_.c_str());
}

bool Settings::getBool(const std::string& key, bool defaultValue) const
{
    const auto it = values_.find(key);
    // find() rather than values_[key], which would add the missing key and have the next save
    // write it out.
    return it == values_.end() ? defaultValue : it->second.number != 0;
}

int Settings::getInt(const std::string& key, int defaultValue) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.number;
}

bool Settings::setBool(const std::string& key, bool value) { return set(key, Value{true, value ? 1 : 0}); }

bool Settings::setInt(const std::string& key, int value) { return set(key, Value{false, value}); }

bool Settings::set(const std::string& key, Value value)
{
    // Must come before write(), which saves the map and not this argument. The type is replaced
    // too: setInt over a stored boolean saves a number from then on.
    values_[key] = value;
    bool saved = false;
    const std::string text = value.isBool ? (value.number ? "true" : "false") : std::to_string(value.number);
    if (path_.empty()) {
        log("settings: not opened; %s=%s is kept for this run only", key.c_str(), text.c_str());
    } else {
        saved = write();
        if (!saved) {
            log("settings: could not save %s=%s to %s; the earlier file is unchanged", key.c_str(), text.c_str(),
                path_.c_str());
        }
    }
    // Comes after the save attempt and runs even when that failed or there is no file.
    if (observer_) observer_(key, text);
    return saved;
}

bool Settings::write()
{
    JsonPtr root(json_object());
    for (const auto& [key, value] : values_) {
        json_t* item = value.isBool ? json_boolean(value.number != 0) : json_integer(value.number);
        json_object_set_new(root.get(), key.c_str(), item);
    }
    char* text = json_dumps(root.get(), JSON_INDENT(2) | JSON_SORT_KEYS);
    if (!text) return false;
    // The text from json_dumps belongs to the caller; copying it lets the buffer be freed before
    // the write.
    std::string contents(text);
    std::free(text);
    contents.push_back('\n');
    return FileSystem::instance().writeFileAtomically(path_, contents.data(), contents.size());
}

void Settings::setObserver(std::function<void(const std::string& key, const std::string& value)> fn)
{
    observer_ = std::move(fn);
}

void Settings::reset()
{
    path_.clear();
    values_.clear();
    observer_ = nullptr;
}

} // namespace engine
