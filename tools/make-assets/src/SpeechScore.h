// Scores what a speech recogniser heard against the words a prompt says: both are reduced to
// plain lower-case words, and the word error rate counts the words replaced, dropped and
// added on the shortest way from the one to the other.
#pragma once

#include <string>
#include <vector>

namespace assets {

class SpeechScore {
public:
    // Lower-case words of text: letters, digits and apostrophes inside a word; everything else
    // separates words. British spellings become the American ones the recogniser writes
    // ("colour" and "color" are one word).
    static std::vector<std::string> words(const std::string& text);
    // The fewest words replaced, dropped or added that turn said into heard.
    static int errors(const std::vector<std::string>& said, const std::vector<std::string>& heard);
};

} // namespace assets
