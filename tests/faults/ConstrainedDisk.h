// A writable directory that fails the way a device's storage does: full, or read-only. A small
// tmpfs is mounted over the directory where this process may mount (running as root, permission
// bits stop no write); elsewhere the same failures are made another way: a file-size limit for
// the full disk, and a directory standing at every temporary name a save may use for the
// read-only one.
#pragma once

#include <string>
#include <vector>

namespace faults {

class ConstrainedDisk {
public:
    // dir must exist and end with a separator; files of the given names are what the saves
    // under test write there (their temporaries are blocked in the read-only fallback). mount
    // false goes straight to the fallbacks.
    ConstrainedDisk(std::string dir, std::vector<std::string> fileNames, bool mount = true);
    ~ConstrainedDisk();
    ConstrainedDisk(const ConstrainedDisk&) = delete;
    ConstrainedDisk& operator=(const ConstrainedDisk&) = delete;

    // True when a real small filesystem is mounted (the fallbacks are used otherwise).
    bool mounted() const { return mounted_; }
    // "tmpfs" or "fallback", for messages.
    const char* how() const { return mounted_ ? "tmpfs" : "fallback"; }

    // No byte more fits.
    void fill();
    // Nothing can be created or replaced.
    void makeReadOnly();
    // Back to a healthy disk.
    void heal();

private:
    std::string dir_;
    std::vector<std::string> fileNames_;
    bool mounted_ = false;
    bool full_ = false;
    bool readOnly_ = false;
};

} // namespace faults
