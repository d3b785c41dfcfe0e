#include "PhraseTable.h"

#include "AssetTable.h"

#include <sstream>

namespace assets {

bool PhraseTable::load(const std::string& file) {
    return loadTableFile(file, error_, [this](const std::string& text) { return parse(text); });
}

bool PhraseTable::parse(const std::string& text) {
    phrases_.clear();
    error_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fields = splitTabs(line);
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
            error_ = std::to_string(number) + ": expected a path, a tab and the words";
            return false;
        }
        if (!phrases_.emplace(fields[0], fields[1]).second) {
            error_ = std::to_string(number) + ": '" + fields[0] + "' given twice";
            return false;
        }
    }
    return true;
}

std::string PhraseTable::find(const std::string& path) const {
    auto it = phrases_.find(path);
    return it == phrases_.end() ? std::string() : it->second;
}

}  // namespace assets
