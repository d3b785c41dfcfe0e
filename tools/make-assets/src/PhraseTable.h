// The words of the spoken prompts, by sound path (tools/make-assets/phrases.tsv).
#pragma once

#include <map>
#include <string>

namespace assets {

class PhraseTable {
public:
    // False (with a message in error()) when the file cannot be read, a line has no words,
    // a path is given twice or a lead-in is not a number of seconds from 0 to 5.
    bool load(const std::string& file);
    bool parse(const std::string& text);

    // The words for a sound path; empty when there are none.
    std::string find(const std::string& path) const;
    // The seconds of quiet before the words (the optional third column): for a prompt that
    // the game always starts together with another one, so that the two are not spoken at
    // once. 0 when the line gives none.
    double leadIn(const std::string& path) const;
    const std::map<std::string, std::string>& phrases() const { return phrases_; }
    const std::string& error() const { return error_; }

private:
    std::map<std::string, std::string> phrases_;
    std::map<std::string, double> leadIns_;
    std::string error_;
};

} // namespace assets
