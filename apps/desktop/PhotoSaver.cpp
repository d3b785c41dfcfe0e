/*
 * Copies a photo by reading it whole into memory and writing it to a newly created file. save
 * tries the names from fileName in turn until one is free; any failure other than a taken name
 * ends the attempt with an empty path.
 */
#include "PhotoSaver.h"

#include "XdgDirectories.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

bool writeAll(int fd, const uint8_t* p, std::size_t size)
{
    while (size > 0) {
        // write may take only part of the data, so the loop moves on by what was accepted. An
        // interrupted call is repeated; a result of 0 counts as failure, which prevents an endless
        // loop.
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string PhotoSaver::fileName(std::time_t when, int attempt)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string name = std::string("Pebblebrook-") + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".png";
}

std::string PhotoSaver::save(const std::string& sourcePath, const std::string& folder, std::time_t when)
{
    const auto bytes = engine::FileSystem::readFile(sourcePath);
    if (!bytes || bytes->empty()) {
        engine::platformLog(engine::LogLevel::Warn, "host", "no photo to save at " + sourcePath);
        return {};
    }
    if (!XdgDirectories::makeDirectories(folder)) {
        engine::platformLog(engine::LogLevel::Warn, "host", "cannot create the pictures folder " + folder);
        return {};
    }
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::string path = folder + "/" + fileName(when, attempt);
        // O_EXCL makes the test for an existing file and the creation one step, so a file that
        // appears in between is not overwritten.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            engine::platformLog(engine::LogLevel::Warn, "host", "cannot create " + path + ": " + std::strerror(errno));
            return {};
        }
        const bool written = writeAll(fd, bytes->data(), bytes->size());
        // Closed even after a failed write, so the descriptor is not leaked; close can itself
        // report a late write error.
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            ::unlink(path.c_str());
            engine::platformLog(engine::LogLevel::Warn, "host", "cannot write the photo to " + path);
            return {};
        }
        return path;
    }
    engine::platformLog(engine::LogLevel::Warn, "host", "every dated photo name is taken in " + folder);
    return {};
}

} // namespace desktop
