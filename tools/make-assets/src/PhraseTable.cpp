/*
 * Turns a tab-separated text table into two maps keyed by path: the words, and the lead-ins above
 * zero. load() hands the file's text to parse(), which empties the maps and fills them line by
 * line, stopping at the first bad line with its number in the error. The lookups then answer from
 * whatever parse() stored.
 */
#include "PhraseTable.h"

#include "AssetTable.h"

#include <cstdlib>
#include <sstream>

namespace assets {

namespace {

constexpr double kLongestLeadIn = 5.0;

// Seconds written as digits with at most one decimal point; false for anything else.
bool readSeconds(const std::string& text, double& seconds)
{
    // strtod alone would also take signs, exponents, leading spaces and names such as inf.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // A second point ends the number early: 1.2.3 stops after 1.2, so end falls short of the
    // text's end and the text is refused.
    return end == text.c_str() + text.size() && seconds >= 0 && seconds <= kLongestLeadIn;
}

} // namespace

bool PhraseTable::load(const std::string& file)
{
    return loadTableFile(file, error_, [this](const std::string& text) { return parse(text); });
}

bool PhraseTable::parse(const std::string& text)
{
    phrases_.clear();
    leadIns_.clear();
    error_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fields = splitTabs(line);
        if (fields.size() < 2 || fields.size() > 3 || fields[0].empty() || fields[1].empty()) {
            error_ = std::to_string(number) + ": expected a path, a tab and the words (and a lead-in)";
            return false;
        }
        double leadIn = 0;
        if (fields.size() == 3 && !readSeconds(fields[2], leadIn)) {
            error_ = std::to_string(number) + ": the lead-in is seconds from 0 to 5";
            return false;
        }
        if (!phrases_.emplace(fields[0], fields[1]).second) {
            error_ = std::to_string(number) + ": '" + fields[0] + "' given twice";
            return false;
        }
        // Zero is not stored, because leadIn() returns 0 for a missing path anyway.
        if (leadIn > 0) leadIns_[fields[0]] = leadIn;
    }
    return true;
}

std::string PhraseTable::find(const std::string& path) const
{
    auto it = phrases_.find(path);
    return it == phrases_.end() ? std::string() : it->second;
}

double PhraseTable::leadIn(const std::string& path) const
{
    auto it = leadIns_.find(path);
    return it == leadIns_.end() ? 0.0 : it->second;
}

} // namespace assets
