// The speech check's scoring: what counts as a word, and how many words a hearing got wrong.
#include "SpeechScore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using assets::SpeechScore;
using Words = std::vector<std::string>;

TEST(SpeechScore, WordsAreLowerCaseWithoutPunctuationAndInAmericanSpelling)
{
    struct Case {
        const char* text;
        Words words;
    };
    const Case cases[] = {
        {"Step, step, step!", {"step", "step", "step"}},
        {"Let's get the baby's clothes ready!", {"let's", "get", "the", "baby's", "clothes", "ready"}},
        {"Colour soap for COLOURED clothes.", {"color", "soap", "for", "colored", "clothes"}},
        {"  color\nsoap\t", {"color", "soap"}},
        {"'quoted' words", {"quoted", "words"}},
        {"?! ...", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SpeechScore::words(c.text), c.words) << c.text;
}

TEST(SpeechScore, ErrorsCountReplacedDroppedAndAddedWords)
{
    struct Case {
        const char* said;
        const char* heard;
        int errors;
    };
    // clang-format off
    const Case cases[] = {
        {"tap the car", "tap the car", 0},
        {"tap the car", "tap a car", 1},              // one replaced
        {"tap the car", "tap car", 1},                // one dropped
        {"tap the car", "oh tap the car now", 2},     // two added
        {"put it on the mat", "but it on the map", 2},
        {"step step step", "", 3},                    // nothing heard
        {"", "noise", 1},
        {"rub rub rub", "brad brad brad brad", 4},    // more wrong words than said
        {"colour soap", "color soap", 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(SpeechScore::errors(SpeechScore::words(c.said), SpeechScore::words(c.heard)), c.errors)
            << c.said << " / " << c.heard;
    }
}

} // namespace
