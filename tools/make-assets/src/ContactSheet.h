// One PNG with every picture of the pack and its name, grouped by folder, to look at the whole
// book at once.
#pragma once

#include "AssetTable.h"

#include <string>

namespace assets {

class ContactSheet {
public:
    // Reads the pictures of table from assetDir and writes the sheet to file. False with a
    // message when the sheet cannot be written; a picture that cannot be read shows as a
    // red cross.
    static bool write(const AssetTable& table, const std::string& assetDir, const std::string& file,
                      std::string& error);
};

} // namespace assets
