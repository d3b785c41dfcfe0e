// Makes the sounds of the table: speech with festival (text2wave), effects and music with sox,
// MP3 with lame. Every tool is started with an argument vector, never through a shell, so the
// words and the paths (which hold spaces) reach it unchanged.
#pragma once

#include "AssetTable.h"

#include <string>
#include <vector>

namespace assets {

class SoundMaker {
public:
    // workDir: a private directory for intermediate files.
    explicit SoundMaker(std::string workDir) : workDir_(std::move(workDir)) {}

    // Writes entry's sound to file: WAV data for a ".wav" name, MP3 data otherwise (".mp3"
    // and ".m4a"). words: the phrase for speech; leadIn: seconds of quiet before it. slot: a
    // number unique among the sounds made at the same time, for intermediate file names.
    // False with a message on failure.
    bool make(const AssetEntry& entry, const std::string& words, double leadIn, const std::string& file, int slot,
              std::string& error) const;

    // The sox arguments of the background tune (a loop of a few bars), exposed for the cache
    // key.
    static std::vector<std::string> tuneArguments(bool bass);

private:
    bool run(const std::vector<std::string>& argv, std::string& error) const;
    // Speaks words into a 44.1 kHz mono WAV file, part by part with the pauses between them,
    // levelled to the pack's speech loudness as heard after MP3 encoding when mp3 is true.
    // base: prefix of the intermediate files.
    bool speak(const std::string& words, double leadIn, bool mp3, const std::string& base, const std::string& wav,
               std::string& error) const;
    std::string workDir_;
};

// One stretch of a prompt spoken at a time: a sentence, or the part of one before a comma.
struct SpokenPart {
    std::string text;
    bool endsSentence = false; // false: it ends at a comma
};
// The parts of a prompt, in order, each with its closing mark.
std::vector<SpokenPart> spokenParts(const std::string& words);

// Splits sox arguments at spaces (the table never needs quoting).
std::vector<std::string> splitWords(const std::string& text);

} // namespace assets
