/*
 * Puts a directory into a failing state and takes it out again, by one of two ways that the
 * constructor settles once. With a mount, the disk is filled by a real file and remounted
 * read-only; without one, the process's own file-size limit is lowered and directories block the
 * temporary names. Each failure sets a flag, and heal() undoes just what the flags record. The
 * destructor heals first and unmounts last.
 */
#include "faults/ConstrainedDisk.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace faults {

namespace {

const char* const kFiller = "filler.bin";

// The temporary name a save beside path uses in this process.
std::string temporaryOf(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

// One saved value serves the whole process, as the limit itself does, so in the fallback a fill()
// needs its heal() before the next fill().
rlimit& savedFileSizeLimit()
{
    static rlimit limit{};
    return limit;
}

} // namespace

ConstrainedDisk::ConstrainedDisk(std::string dir, std::vector<std::string> fileNames, bool mount)
    : dir_(std::move(dir)), fileNames_(std::move(fileNames))
{
    // A refused mount is no error: mounted_ stays false and the fallbacks take over.
    mounted_ = mount && ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8m,mode=0755") == 0;
}

ConstrainedDisk::~ConstrainedDisk()
{
    heal();
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
}

void ConstrainedDisk::fill()
{
    full_ = true;
    if (mounted_) {
        const int fd = ::open((dir_ + kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        char block[4096] = {};
        while (::write(fd, block, sizeof block) > 0) {}
        // The last partial page as well.
        while (::write(fd, block, 1) > 0) {}
        ::close(fd);
        return;
    }
    // Writes beyond one byte fail with EFBIG instead of raising SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &savedFileSizeLimit());
    rlimit tiny = savedFileSizeLimit();
    // Only the soft limit goes down; the hard one stays, so heal() may raise it again without
    // privileges.
    tiny.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
}

void ConstrainedDisk::makeReadOnly()
{
    readOnly_ = true;
    if (mounted_) {
        ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr);
        return;
    }
    std::error_code ignored;
    for (const std::string& name : fileNames_) std::filesystem::create_directory(temporaryOf(dir_ + name), ignored);
}

void ConstrainedDisk::heal()
{
    // Undone before the full disk, because the filler cannot be unlinked while the mount is
    // read-only.
    if (readOnly_) {
        if (mounted_) {
            ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr);
        } else {
            std::error_code ignored;
            for (const std::string& name : fileNames_) std::filesystem::remove(temporaryOf(dir_ + name), ignored);
        }
        readOnly_ = false;
    }
    if (full_) {
        if (mounted_) {
            ::unlink((dir_ + kFiller).c_str());
        } else {
            ::setrlimit(RLIMIT_FSIZE, &savedFileSizeLimit());
        }
        full_ = false;
    }
}

} // namespace faults
