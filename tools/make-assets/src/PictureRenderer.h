// Draws one picture of the table with its recipe and writes it as PNG.
#pragma once

#include "AssetTable.h"

#include <string>

namespace assets {

class PictureRenderer {
public:
    // Writes the picture to file. False (with a message in error) when the recipe is unknown
    // or the file cannot be written.
    static bool render(const AssetEntry& entry, const std::string& file, std::string& error);
};

} // namespace assets
