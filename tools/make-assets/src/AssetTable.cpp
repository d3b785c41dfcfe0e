/*
 * Reads the tab-separated asset table into entries, checking each line as it goes and stopping at
 * the first bad one. Loading passes the whole file's text to the parser, which splits lines into
 * path, kind, width, height and recipe; the small helpers validate single fields. An error gains
 * its line number in the parser and its file name in the loader, giving "file:12: reason".
 */
#include "AssetTable.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assets {

namespace {

// Matching is exact and case-sensitive; kind is left untouched when the word is unknown.
bool parseKind(const std::string& word, AssetKind& kind)
{
    static const struct {
        const char* name;
        AssetKind kind;
    } kinds[] = {{"picture", AssetKind::Picture},
                 {"speech", AssetKind::Speech},
                 {"effect", AssetKind::Effect},
                 {"music", AssetKind::Music}};
    for (const auto& k : kinds) {
        if (word == k.name) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

bool parseSize(const std::string& word, int& value)
{
    // Five digits at most keep the value within 99999, so the sum below cannot overflow an int.
    if (word.empty() || word.size() > 5) return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Zero is refused, while leading zeros pass: "0960" gives 960.
    return value > 0;
}

} // namespace

// Empty fields are kept, so "a", two tabs and "b" give three fields, and an empty line gives one
// empty field. The field counts checked by callers depend on this.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        auto tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Each segment between slashes is checked, so "a/../b" and "a//b" are refused while "a/..b"
// passes. The generator appends these paths to its output directory.
bool isSafeRelativePath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::string::size_type start = 0;
    for (;;) {
        auto slash = path.find('/', start);
        std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// These words go into the generator's cache keys, so changing one remakes every file of that kind.
const char* kindName(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Picture:
        return "picture";
    case AssetKind::Speech:
        return "speech";
    case AssetKind::Effect:
        return "effect";
    case AssetKind::Music:
        return "music";
    }
    return "?";
}

// The parse callback must write its reason into the same string passed as error, because the file
// name is put in front of it afterwards.
bool loadTableFile(const std::string& file, std::string& error,
                   const std::function<bool(const std::string& text)>& parse)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str())) {
        error = file + ":" + error;
        return false;
    }
    return true;
}

bool AssetTable::load(const std::string& file)
{
    return loadTableFile(file, error_, [this](const std::string& text) { return parse(text); });
}

bool AssetTable::parse(const std::string& text)
{
    // Starting empty lets one table be parsed again. After a failure, the entries before the bad
    // line remain.
    entries_.clear();
    error_.clear();
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the reported number matches the line in an editor.
        ++number;
        // Files with CRLF line ends would otherwise carry the carriage return into the recipe.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error_ = std::to_string(number) + ": " + why;
            return false;
        };
        auto fields = splitTabs(line);
        if (fields.size() != 5) return fail("expected 5 tab-separated fields");
        AssetEntry entry;
        entry.path = fields[0];
        entry.line = number;
        entry.recipe = fields[4];
        if (!isSafeRelativePath(entry.path)) return fail("unsafe path '" + entry.path + "'");
        if (!parseKind(fields[1], entry.kind)) return fail("unknown kind '" + fields[1] + "'");
        if (entry.kind == AssetKind::Picture) {
            if (!parseSize(fields[2], entry.width) || !parseSize(fields[3], entry.height)) {
                return fail("a picture needs a width and a height");
            }
        } else if (fields[2] != "-" || fields[3] != "-") {
            return fail("a sound has no size ('-')");
        }
        if (entry.recipe.empty()) return fail("empty recipe");
        // Two entries with one path would have parallel workers writing the same target.
        if (!seen.insert(entry.path).second) return fail("'" + entry.path + "' listed twice");
        entries_.push_back(entry);
    }
    return true;
}

// The pointer refers into the table's own vector, so parsing again invalidates it.
const AssetEntry* AssetTable::find(const std::string& path) const
{
    for (const auto& e : entries_) {
        if (e.path == path) return &e;
    }
    return nullptr;
}

} // namespace assets
