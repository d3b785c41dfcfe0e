/*
 * Collects the asset names that C++ sources mention in string literals, with file and line.
 * scanTree() gathers the .cpp and .h files under a directory and hands the text of each to
 * scanText(), which appends to one shared ScanResult. There lex() separates literals from per-line
 * comments; plain names become references as they stand, and names with %d are expanded over the
 * range frameRange() reads from a nearby comment. A family that cannot be expanded goes into
 * problems and the scan continues.
 */
#include "AssetReferenceScanner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace assets {

namespace {

const char* const kExtensions[] = {".png", ".mp3", ".wav", ".m4a"};
const char* const kWritableFiles[] = {"picture1.png", "GalleryImageName.png"};

bool endsWithAssetExtension(const std::string& s)
{
    for (const char* ext : kExtensions) {
        std::string e(ext);
        // The strict size test leaves out a bare ".png", which is an extension without a name. The
        // comparison is case-sensitive.
        if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

struct Literal {
    std::string text;
    int line;
};

// Splits C++ source into its string literals and the text of its comments by line.
void lex(const std::string& src, std::vector<Literal>& literals, std::map<int, std::string>& comments)
{
    int line = 1;
    size_t i = 0, n = src.size();
    while (i < n) {
        char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            size_t end = src.find('\n', i);
            if (end == std::string::npos) end = n;
            comments[line] += src.substr(i + 2, end - i - 2);
            i = end;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            size_t end = src.find("*/", i + 2);
            if (end == std::string::npos) end = n;
            // Line breaks are counted inside the block too, so its text is filed under the line it
            // stands on and later literals keep their right line numbers.
            for (size_t k = i + 2; k < end; ++k) {
                if (src[k] == '\n')
                    ++line;
                else
                    comments[line] += src[k];
            }
            i = std::min(n, end + 2);
        } else if (c == '"' || c == '\'') {
            // Character literals are consumed but not stored, so a quote such as '"' does not open
            // a string. Consuming strings here also keeps a // inside one from being taken for a
            // comment.
            std::string text;
            int start = line;
            ++i;
            while (i < n && src[i] != c && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < n) {
                    // Only the character after the backslash is kept: \" becomes a plain quote,
                    // and \n becomes the letter n.
                    text += src[i + 1];
                    i += 2;
                } else {
                    text += src[i++];
                }
            }
            ++i;
            if (c == '"') literals.push_back({text, start});
        } else {
            ++i;
        }
    }
}

// Reads "asset frames FIRST..LAST" from a comment.
bool frameRange(const std::string& comment, int& first, int& last)
{
    const std::string key = "asset frames";
    auto at = comment.find(key);
    if (at == std::string::npos) return false;
    const char* p = comment.c_str() + at + key.size();
    auto number = [&p](int& value) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p < '0' || *p > '9') return false;
        value = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            // Checked before the next digit is added, so the value cannot pass 1000009 and int
            // does not overflow.
            if (value > 100000) return false;
            value = value * 10 + (*p - '0');
        }
        return true;
    };
    if (!number(first)) return false;
    while (*p == ' ') ++p;
    if (p[0] != '.' || p[1] != '.') return false;
    p += 2;
    return number(last);
}

bool isWritableFile(const std::string& s)
{
    // A name that begins with %s gets its front part at run time, so it is skipped before the %d
    // rules could report it.
    if (s.rfind("%s", 0) == 0) return true;
    for (const char* f : kWritableFiles) {
        if (s == f) return true;
    }
    return false;
}

} // namespace

void AssetReferenceScanner::scanText(const std::string& text, const std::string& file, ScanResult& result)
{
    std::vector<Literal> literals;
    std::map<int, std::string> comments;
    lex(text, literals, comments);
    for (const Literal& lit : literals) {
        if (!endsWithAssetExtension(lit.text) || isWritableFile(lit.text)) continue;
        auto percent = lit.text.find('%');
        if (percent == std::string::npos) {
            result.references.push_back({lit.text, file, lit.line});
            continue;
        }
        std::string where = file + ":" + std::to_string(lit.line);
        auto d = lit.text.find("%d", percent);
        // The first % must begin a %d and be the last % in the name: "a%d.png" passes, "a%02d.png"
        // and "a%d_%d.png" do not.
        if (d != percent || lit.text.find('%', percent + 1) != std::string::npos) {
            result.problems.push_back(where + ": \"" + lit.text + "\": a family takes exactly one %d");
            continue;
        }
        int first = 0, last = 0;
        // The literal's own line wins over the line before. Indexing the map for a line without a
        // comment adds an empty string, which holds no range.
        if (!frameRange(comments[lit.line], first, last) && !frameRange(comments[lit.line - 1], first, last)) {
            result.problems.push_back(where + ": \"" + lit.text +
                                      "\": say which numbers it uses with a comment "
                                      "\"asset frames FIRST..LAST\" on this line or the "
                                      "line before");
            continue;
        }
        // Both ends count, so a range gives at most 1001 names.
        if (first > last || last - first > 1000) {
            result.problems.push_back(where + ": \"" + lit.text + "\": bad frame range");
            continue;
        }
        for (int k = first; k <= last; ++k) {
            // Skipping two characters drops the %d itself: "img%d.png" with 1..3 gives img1.png,
            // img2.png and img3.png, all at the literal's line.
            std::string path = lit.text.substr(0, percent) + std::to_string(k) + lit.text.substr(percent + 2);
            result.references.push_back({path, file, lit.line});
        }
    }
}

ScanResult AssetReferenceScanner::scanTree(const std::string& dir)
{
    ScanResult result;
    std::error_code ec;
    // A missing directory gives an empty result, not a problem entry.
    if (!fs::is_directory(dir, ec)) return result;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        auto ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the order of references and problems
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        scanText(text.str(), fs::relative(f, dir, ec).string(), result);
    }
    return result;
}

} // namespace assets
