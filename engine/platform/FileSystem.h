// Where assets are read from and where the game may write.
#pragma once

#include "platform/FolderAssetSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
    static FileSystem& instance();

    // The folder the assets are read from while no other source is set.
    void setAssetRoot(std::string dir);
    const std::string& assetRoot() const { return folder_.root(); }
    // Another source in place of the folder (the app's package on the device); null goes back
    // to the folder at the asset root.
    void setAssetSource(std::unique_ptr<AssetSource> source);
    const AssetSource& assets() const
    {
        if (source_) return *source_;
        return folder_;
    }
    // False while the assets are the folder's and it has no root (engine tests): there is
    // nothing to tell a missing asset by.
    bool hasAssets() const { return source_ || !folder_.root().empty(); }

    // Through the source in use, for an asset path (relative, e.g. "MainMenu/sky.png"): the
    // whole asset or nothing; whether it is there; the name a platform's own player opens.
    std::optional<std::vector<uint8_t>> readAsset(const std::string& path) const { return assets().read(path); }
    bool assetExists(const std::string& path) const { return assets().exists(path); }
    std::string assetLocation(const std::string& path) const { return assets().location(path); }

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

    FolderAssetSource folder_;
    std::unique_ptr<AssetSource> source_;
    std::string writablePath_;
    std::function<void(const std::string&, std::size_t)> writeObserver_;
};

} // namespace engine
