#include "platform/FileSystem.h"

#include "platform/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Creates dir and any missing parents (like `mkdir -p`); true when it exists afterwards.
bool makeDirectories(const std::string& dir)
{
    if (dir.empty()) return false;
    std::string partial;
    partial.reserve(dir.size());
    for (std::size_t i = 0; i < dir.size(); ++i) {
        partial.push_back(dir[i]);
        const bool atEnd = i + 1 == dir.size();
        if ((dir[i] != '/' && !atEnd) || partial == "/") continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes all of data to fd, retrying short writes and interrupted calls.
bool writeAll(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void logFailure(const std::string& what, const std::string& path, int err)
{
    log("file: %s %s: %s", what.c_str(), path.c_str(), std::strerror(err));
}

} // namespace

FileSystem& FileSystem::instance()
{
    static FileSystem fs;
    return fs;
}

void FileSystem::setAssetRoot(std::string dir) { folder_ = FolderAssetSource(std::move(dir)); }

void FileSystem::setAssetSource(std::unique_ptr<AssetSource> source) { source_ = std::move(source); }

void FileSystem::setWritablePath(std::string dir)
{
    if (dir.empty()) {
        writablePath_.clear();
        return;
    }
    if (dir.back() != '/') dir.push_back('/');
    if (!makeDirectories(dir)) logFailure("cannot create the writable directory", dir, errno);
    writablePath_ = std::move(dir);
    removeAbandonedTemporaries();
}

// A save that was killed half-way leaves its "<file>.tmp-<pid>" beside the file it would have
// replaced (the file itself is whole). Such leftovers of processes that no longer run are
// removed when the game takes the directory, so they cannot pile up launch after launch.
void FileSystem::removeAbandonedTemporaries() const
{
    DIR* d = ::opendir(writablePath_.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        const char* mark = std::strstr(name, ".tmp-");
        if (!mark || mark == name) continue;
        const char* digits = mark + 5;
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '\0' || errno != 0 || pid <= 0) continue;
        if (pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue; // still running
        const std::string path = writablePath_ + name;
        if (::unlink(path.c_str()) == 0) engine::log("file: removed %s, left by a save that was cut off", name);
    }
    ::closedir(d);
}

std::optional<std::vector<uint8_t>> FileSystem::readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    uint8_t chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

bool FileSystem::writeFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    // O_EXCL: never write through whatever already sits at the temporary's name (a stale file of
    // an earlier crash is removed first; anything else makes the write fail).
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        logFailure("cannot create", temporary, errno);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!writeAll(fd, bytes, size)) {
        logFailure("cannot write", temporary, errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::fsync(fd) != 0) {
        logFailure("cannot flush", temporary, errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        logFailure("cannot close", temporary, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        logFailure("cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here does not undo a write that readers see.
    const int dirFd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    notifyWritten(path, size);
    return true;
}

void FileSystem::setWriteObserver(std::function<void(const std::string& path, std::size_t bytes)> fn)
{
    writeObserver_ = std::move(fn);
}

void FileSystem::notifyWritten(const std::string& path, std::size_t bytes)
{
    if (!writeObserver_) return;
    // Traces name files relative to the writable directory; files elsewhere are not reported.
    if (writablePath_.empty() || path.compare(0, writablePath_.size(), writablePath_) != 0) return;
    writeObserver_(path.substr(writablePath_.size()), bytes);
}

} // namespace engine
