/*
 * Reduces two texts to comparable word lists and counts the word edits between them. Both texts
 * need to go through words() first, since errors() compares strings exactly and a capital or a
 * British spelling would count as a mistake.
 */
#include "SpeechScore.h"

#include <algorithm>
#include <map>

namespace assets {

namespace {

// The spellings of our prompts (and their near kin) that differ between British and American
// English; the recogniser's dictionary is American.
const std::map<std::string, std::string>& americanSpellings()
{
    static const std::map<std::string, std::string> table = {
        {"colour", "color"},       {"colours", "colors"}, {"coloured", "colored"},
        {"colourful", "colorful"}, {"grey", "gray"},      {"favourite", "favorite"},
    };
    return table;
}

} // namespace

std::vector<std::string> SpeechScore::words(const std::string& text)
{
    std::vector<std::string> out;
    std::string word;
    // Strips apostrophes at both ends, so 'red' in quotes becomes red while don't keeps its own; a
    // run of apostrophes alone adds nothing.
    auto flush = [&] {
        while (!word.empty() && word.back() == '\'') word.pop_back();
        size_t start = word.find_first_not_of('\'');
        if (start != std::string::npos) {
            word.erase(0, start);
            auto spelling = americanSpellings().find(word);
            out.push_back(spelling == americanSpellings().end() ? word : spelling->second);
        }
        word.clear();
    };
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            word += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'')
            word += c;
        else
            flush();
    }
    // The last word may have no separator after it and would be lost without this.
    flush();
    return out;
}

int SpeechScore::errors(const std::vector<std::string>& said, const std::vector<std::string>& heard)
{
    // One row of the edit-distance table at a time.
    std::vector<int> row(heard.size() + 1);
    for (size_t j = 0; j <= heard.size(); ++j) row[j] = int(j);
    for (size_t i = 1; i <= said.size(); ++i) {
        // Keeps the previous row's value at j - 1, which row[j - 1] no longer holds.
        int diagonal = row[0];
        row[0] = int(i);
        for (size_t j = 1; j <= heard.size(); ++j) {
            int above = row[j];
            int replace = diagonal + (said[i - 1] == heard[j - 1] ? 0 : 1);
            // In order: a said word dropped, a heard word added, a match or replacement. "red
            // ball" heard as "red tall ball" ends in row 2 1 1 1, so 1 error.
            row[j] = std::min({above + 1, row[j - 1] + 1, replace});
            diagonal = above;
        }
    }
    return row[heard.size()];
}

} // namespace assets
