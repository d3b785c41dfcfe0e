/*
 * Turns asset paths into file paths below one root folder; reading and the existence test go
 * through the same join, so both mean the same file.
 */
#include "platform/FolderAssetSource.h"

#include "platform/FileSystem.h"

#include <sys/stat.h>

namespace engine {

FolderAssetSource::FolderAssetSource(std::string root) : root_(std::move(root))
{
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::optional<std::vector<uint8_t>> FolderAssetSource::read(const std::string& path) const
{
    return FileSystem::readFile(location(path));
}

bool FolderAssetSource::exists(const std::string& path) const
{
    struct stat st {};
    return ::stat(location(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderAssetSource::location(const std::string& path) const
{
    if (root_.empty()) return path;
    // The general join below would double the slash: "//sky.png" instead of "/sky.png".
    if (root_ == "/") return "/" + path;
    return root_ + "/" + path;
}

} // namespace engine
