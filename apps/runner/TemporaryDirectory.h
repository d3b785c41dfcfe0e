// A new private directory under the system's temporary directory, removed with everything in
// it when the object goes away unless it is kept.
#pragma once

#include <string>

namespace runner {

class TemporaryDirectory {
public:
    // prefix names the directory ("pebblebrook-" gives /tmp/pebblebrook-XXXXXX).
    explicit TemporaryDirectory(const std::string& prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The directory with a trailing separator; empty when it could not be created.
    const std::string& path() const { return path_; }
    void keep() { keep_ = true; }

    // Removes a directory tree without following symbolic links; false when something stayed.
    static bool removeTree(const std::string& dir);

private:
    std::string path_;
    bool keep_ = false;
};

} // namespace runner
