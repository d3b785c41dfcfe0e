// Finds the asset paths that game sources name: string literals ending in .png, .mp3, .wav
// or .m4a, and numbered families written as printf formats with one %d, such as
// "Door/%d.png". A family must say which numbers it uses in a comment on the same line or
// the line before: "asset frames 1..6". Files the game writes into its writable directory
// ("picture1.png", "GalleryImageName.png", and formats that start with %s, the directory)
// are not assets and are skipped.
#pragma once

#include <string>
#include <vector>

namespace assets {

struct AssetReference {
    std::string path; // a literal path, or one member of a family
    std::string file; // where it was found
    int line = 0;
};

struct ScanResult {
    std::vector<AssetReference> references;
    std::vector<std::string> problems; // families without a usable "asset frames" comment
};

class AssetReferenceScanner {
public:
    // Scans one source text; file is used in the results.
    static void scanText(const std::string& text, const std::string& file, ScanResult& result);
    // Scans every .cpp and .h below dir (none when dir does not exist).
    static ScanResult scanTree(const std::string& dir);
};

} // namespace assets
