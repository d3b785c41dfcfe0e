// Makes the sounds of the table with espeak-ng (speech), sox (effects, music) and lame (MP3).
// Every tool is started with an argument vector, never through a shell, so the words and the
// paths (which hold spaces) reach it unchanged.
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
    // and ".m4a"). words: the phrase for speech. slot: a number unique among the sounds made
    // at the same time, for intermediate file names. False with a message on failure.
    bool make(const AssetEntry& entry, const std::string& words, const std::string& file,
              int slot, std::string& error) const;

    // The sox arguments of the background tune (a loop of a few bars), exposed for the cache
    // key.
    static std::vector<std::string> tuneArguments(bool bass);

private:
    bool run(const std::vector<std::string>& argv, std::string& error) const;
    std::string workDir_;
};

// Splits sox arguments at spaces (the table never needs quoting).
std::vector<std::string> splitWords(const std::string& text);

}  // namespace assets
