// Where assets are read from and where the game may write.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
    static FileSystem& instance();

    void setAssetRoot(std::string dir);
    const std::string& assetRoot() const { return assetRoot_; }
    // Asset path (relative, e.g. "MainMenu/sky.png") to a path to open.
    std::string assetPath(const std::string& relative) const;

    // The writable directory; always ends with a separator. Created when missing.
    void setWritablePath(std::string dir);
    const std::string& writablePath() const { return writablePath_; }

    // The whole file, or nothing when it cannot be read.
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path);
    // Writes a temporary file beside path and renames it over path, so readers never see a
    // half-written file; on failure the earlier file stays and false is returned (logged).
    bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);

    // Called after every successful write into the writable directory (path, bytes); traces.
    void setWriteObserver(std::function<void(const std::string& path, std::size_t bytes)> fn);
    void notifyWritten(const std::string& path, std::size_t bytes);

private:
    void removeAbandonedTemporaries() const;

    std::string assetRoot_;
    std::string writablePath_;
    std::function<void(const std::string&, std::size_t)> writeObserver_;
};

} // namespace engine
