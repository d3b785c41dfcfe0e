// Where the game's pictures and sounds come from: a folder (desktop, headless, tests) or the
// app's own package (the device). Everything that reads an asset asks the file system's
// source; paths are relative to the asset root, e.g. "MainMenu/bg.png".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetSource {
public:
    virtual ~AssetSource() = default;

    // The whole asset; nothing when it is missing or cannot be read.
    virtual std::optional<std::vector<uint8_t>> read(const std::string& path) const = 0;
    // Whether the asset is there.
    virtual bool exists(const std::string& path) const = 0;
    // The name under which a platform's own player opens the asset: a file path for a
    // folder, the asset's own name inside the app's package.
    virtual std::string location(const std::string& path) const = 0;
    // Where the assets come from, for log lines.
    virtual std::string describe() const = 0;
};

} // namespace engine
