// Assets as files below one folder, the asset root. An empty root reads paths as they are.
#pragma once

#include "platform/AssetSource.h"

namespace engine {

class FolderAssetSource : public AssetSource {
public:
    // Trailing separators are dropped ("/" stays the file system's root).
    explicit FolderAssetSource(std::string root = "");

    const std::string& root() const { return root_; }

    std::optional<std::vector<uint8_t>> read(const std::string& path) const override;
    // A regular file, not a folder of that name.
    bool exists(const std::string& path) const override;
    // The root and the path joined.
    std::string location(const std::string& path) const override;
    std::string describe() const override { return root_; }

private:
    std::string root_;
};

} // namespace engine
