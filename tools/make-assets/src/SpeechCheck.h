// Plays every spoken prompt of the pack, as shipped, to an offline speech recogniser
// (pocketsphinx with its US English model) and reports what it heard: per prompt the words,
// what was recognised and the word error rate, then the total over all prompts and the worst
// prompts. A report, not a pass mark: a recogniser is harsher than a child's ear, but a voice
// it hears better is one a child follows better.
#pragma once

#include "AssetTable.h"
#include "PhraseTable.h"

#include <cstdio>
#include <string>
#include <vector>

namespace assets {

struct PromptHearing {
    std::string path;
    std::string words; // as in the phrase table
    std::string heard; // the recogniser's words, one line
    int wordCount = 0;
    int errors = 0;
};

class SpeechCheck {
public:
    SpeechCheck(const AssetTable& table, const PhraseTable& phrases) : table_(table), phrases_(phrases) {}

    // Recognises every speech entry of the table found in assetDir, with jobs programs at a
    // time (0: one per CPU), using workDir for the converted files. False, with a message on
    // standard error, when a prompt is missing or a program cannot run; the error rate itself
    // never fails the check.
    bool run(const std::string& assetDir, const std::string& workDir, int jobs);
    // Writes the per-prompt lines, the total and the five worst prompts.
    void report(std::FILE* out) const;

    const std::vector<PromptHearing>& hearings() const { return hearings_; }
    // Errors over words, all prompts together (0 when there are no words).
    double totalErrorRate() const;

private:
    const AssetTable& table_;
    const PhraseTable& phrases_;
    std::vector<PromptHearing> hearings_;
};

} // namespace assets
