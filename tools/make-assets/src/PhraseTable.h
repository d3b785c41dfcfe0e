// The words of the spoken prompts, by sound path (tools/make-assets/phrases.tsv).
#pragma once

#include <map>
#include <string>

namespace assets {

class PhraseTable {
public:
    // False (with a message in error()) when the file cannot be read, a line has no words,
    // or a path is given twice.
    bool load(const std::string& file);
    bool parse(const std::string& text);

    // The words for a sound path; empty when there are none.
    std::string find(const std::string& path) const;
    const std::map<std::string, std::string>& phrases() const { return phrases_; }
    const std::string& error() const { return error_; }

private:
    std::map<std::string, std::string> phrases_;
    std::string error_;
};

}  // namespace assets
