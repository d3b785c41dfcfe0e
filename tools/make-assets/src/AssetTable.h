// The asset table: every picture and sound the game names, with its size and its recipe.
// Read from tools/make-assets/assets.tsv by the generator and by the table test.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assets {

enum class AssetKind { Picture, Speech, Effect, Music };

struct AssetEntry {
    std::string path; // relative to the asset root, as the game writes it
    AssetKind kind = AssetKind::Picture;
    int width = 0; // design units; 0 for sounds
    int height = 0;
    std::string recipe; // drawing and its arguments, or the sox arguments of a sound
    int line = 0;       // line in the table file, for messages
};

class AssetTable {
public:
    // Reads a table file. False (with a message in error()) when the file cannot be read or a
    // line is malformed: wrong column count, unknown kind, a picture without a size, a path
    // given twice, an absolute path or one that climbs out of the asset root.
    bool load(const std::string& file);
    // Parses table text directly (used by load and by tests).
    bool parse(const std::string& text);

    const std::vector<AssetEntry>& entries() const { return entries_; }
    const AssetEntry* find(const std::string& path) const;
    const std::string& error() const { return error_; }

private:
    std::vector<AssetEntry> entries_;
    std::string error_;
};

// Reads a whole table file and hands its text to parse; on failure error names the file
// (and parse's own message, which it left in error).
bool loadTableFile(const std::string& file, std::string& error,
                   const std::function<bool(const std::string& text)>& parse);
// Splits a line at tab characters, keeping empty fields.
std::vector<std::string> splitTabs(const std::string& line);
// True for a path that stays inside the asset root: relative, no "..", no empty segment.
bool isSafeRelativePath(const std::string& path);
const char* kindName(AssetKind kind);

} // namespace assets
