#include "SoundMaker.h"

#include "ProgramRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace assets {

namespace {

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// sox options for repeatable output: no dither, a fixed random seed, and one format.
const std::vector<std::string> kSoxOut = {"-r", "44100", "-c", "1", "-b", "16"};

std::vector<std::string> soxCommand(const std::vector<std::string>& inputs, const std::string& output,
                                    const std::vector<std::string>& effects)
{
    std::vector<std::string> argv = {"sox", "-D", "-R", "-V1"};
    argv.insert(argv.end(), inputs.begin(), inputs.end());
    argv.insert(argv.end(), kSoxOut.begin(), kSoxOut.end());
    argv.push_back(output);
    argv.insert(argv.end(), effects.begin(), effects.end());
    return argv;
}

// The voice: festival's HTS voice of a US English woman, the most natural English voice the
// distribution packages, at 85 % of its own pace (a little slower than adult speech). Its
// pitch is kept: raised with sox it sounds less natural and is heard worse.
const char* const kVoice = "(voice_cmu_us_slt_arctic_hts)";
const char* const kPace = "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" 0.85))))";
// Quiet after a comma and after a sentence; the parts are spoken one by one and their own
// quiet ends cut off, so these are the pauses the child hears.
const char* const kCommaPause = "0.25";
const char* const kSentencePause = "0.5";
// Where a part's own quiet ends: the first and last sound above -50 dB.
const std::vector<std::string> kTrimQuiet = {"silence", "1", "0.005", "-50d", "reverse",
                                             "silence", "1", "0.005", "-50d", "reverse"};
// The loudness of the speech itself (its pauses left out): the RMS level of the espeak-ng
// prompts that the pack had before, measured the same way; the peaks stay at -1 dB or below.
constexpr double kSpeechRms = -16.8;
constexpr double kPeakLimit = -1.0;
const std::vector<std::string> kSpeechOnly = {"silence", "1", "0.01", "-45d", "-1", "0.05", "-45d"};
constexpr double kQuietBefore = 0.05;
const char* const kQuietAfter = "0.15";

// A number from sox's "stats" report, e.g. "RMS lev dB"; false when the line is not there.
bool statsValue(const std::string& report, const std::string& name, double& value)
{
    size_t at = report.find(name);
    if (at == std::string::npos) return false;
    const char* start = report.c_str() + at + name.size();
    char* end = nullptr;
    value = std::strtod(start, &end);
    return end != start;
}

std::string seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

std::vector<std::string> lameCommand(const std::string& wav, const std::string& mp3)
{
    return {"lame", "--quiet", "-b", "96", wav, mp3};
}

} // namespace

std::vector<SpokenPart> spokenParts(const std::string& words)
{
    auto endsSentence = [](char c) { return c == '.' || c == '!' || c == '?'; };
    std::vector<SpokenPart> parts;
    std::string part;
    auto close = [&](bool sentence) {
        size_t start = part.find_first_not_of(' ');
        if (start != std::string::npos) {
            size_t end = part.find_last_not_of(' ');
            parts.push_back({part.substr(start, end - start + 1), sentence});
        }
        part.clear();
    };
    for (size_t i = 0; i < words.size(); ++i) {
        part += words[i];
        // A run of marks ("?!") ends the sentence at its last mark.
        bool markRunGoesOn = i + 1 < words.size() && endsSentence(words[i + 1]);
        if (endsSentence(words[i]) && !markRunGoesOn)
            close(true);
        else if (words[i] == ',')
            close(false);
    }
    close(true);
    return parts;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::vector<std::string> SoundMaker::tuneArguments(bool bass)
{
    // A gentle tune in C major, eight notes to the bar, four bars; semitones from A4.
    static const int melody[] = {-9, -5, -2, -5, 0, -2, -5, -2, -7, -4, 0,  -4, 3,  0,  -4, 0,
                                 -9, -5, -2, -5, 0, 3,  5,  3,  -2, -5, -7, -5, -9, -5, -9, -12};
    static const int roots[] = {-21, -16, -21, -16, -24, -19, -19, -21};
    std::vector<std::string> args;
    auto note = [&](double seconds, const char* voice, int semitones, double gain) {
        if (!args.empty()) args.push_back(":");
        char f[16];
        std::snprintf(f, sizeof f, "%%%d", semitones);
        char len[16];
        std::snprintf(len, sizeof len, "%.3f", seconds);
        char g[16];
        std::snprintf(g, sizeof g, "%.1f", gain);
        for (const char* w :
             std::initializer_list<const char*>{"synth", len, voice, f, "fade", "q", "0.01", len, "0.2", "gain", g}) {
            args.push_back(w);
        }
    };
    for (int repeat = 0; repeat < 2; ++repeat) {
        if (bass) {
            for (int r : roots) note(1.0, "triangle", r, -6);
        } else {
            for (int m : melody) note(0.25, "pluck", m, -3);
        }
    }
    return args;
}

bool SoundMaker::run(const std::vector<std::string>& argv, std::string& error) const
{
    return ProgramRunner::run(argv, error);
}

bool SoundMaker::speak(const std::string& words, double leadIn, bool mp3, const std::string& base,
                       const std::string& wav, std::string& error) const
{
    auto parts = spokenParts(words);
    std::vector<std::string> files;
    auto forget = [&] {
        for (const auto& f : files) std::remove(f.c_str());
    };
    std::vector<std::string> trimmed;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name = base + "-part" + std::to_string(i);
        std::string text = name + ".txt", raw = name + "-raw.wav", cut = name + ".wav";
        files.insert(files.end(), {text, raw, cut});
        {
            // The words reach festival as the text it reads, never as part of its commands.
            std::ofstream out(text, std::ios::binary | std::ios::trunc);
            out << parts[i].text << "\n";
            if (!out) {
                error = text + ": cannot write";
                forget();
                return false;
            }
        }
        std::vector<std::string> shape = kTrimQuiet;
        if (i + 1 < parts.size()) {
            shape.insert(shape.end(), {"pad", "0", parts[i].endsSentence ? kSentencePause : kCommaPause});
        }
        std::vector<std::string> cutCommand = {"sox", "-D", "-R", "-V1", raw, cut};
        cutCommand.insert(cutCommand.end(), shape.begin(), shape.end());
        if (!run({"text2wave", "-eval", kVoice, "-eval", kPace, "-o", raw, text}, error) || !run(cutCommand, error)) {
            forget();
            return false;
        }
        trimmed.push_back(cut);
    }
    if (trimmed.empty()) {
        error = "no words to speak";
        return false;
    }
    std::string joined = base + "-joined.wav";
    files.push_back(joined);
    std::vector<std::string> join = {"sox", "-D", "-R", "-V1"};
    join.insert(join.end(), trimmed.begin(), trimmed.end());
    join.push_back(joined);
    // Measured as it will be shipped: with its quiet before and after, and through the MP3
    // encoder, which takes some of the voice's highest sounds away.
    const std::vector<std::string> quiet = {"pad", seconds(kQuietBefore + leadIn), kQuietAfter};
    std::string probe = base + "-probe.wav", probeMp3 = base + "-probe.mp3";
    files.insert(files.end(), {probe, probeMp3});
    std::vector<std::string> measure = {"sox", "-D", "-R", "-V1", mp3 ? probeMp3 : probe, "-n"};
    measure.insert(measure.end(), kSpeechOnly.begin(), kSpeechOnly.end());
    measure.push_back("stats");
    std::string report;
    double rms = 0, peak = 0;
    if (!run(join, error) || !run(soxCommand({joined}, probe, quiet), error) ||
        (mp3 && !run(lameCommand(probe, probeMp3), error)) ||
        !ProgramRunner::run(measure, error, ProgramRunner::Capture::Errors, &report)) {
        forget();
        return false;
    }
    if (!statsValue(report, "RMS lev dB", rms) || !statsValue(report, "Pk lev dB", peak)) {
        error = "sox stats gave no levels for: " + words;
        forget();
        return false;
    }
    double gain = std::min(kSpeechRms - rms, kPeakLimit - peak);
    char gainText[32];
    std::snprintf(gainText, sizeof gainText, "%.2f", gain);
    std::vector<std::string> level = {"gain", gainText};
    level.insert(level.end(), quiet.begin(), quiet.end());
    bool ok = run(soxCommand({joined}, wav, level), error);
    forget();
    return ok;
}

bool SoundMaker::make(const AssetEntry& entry, const std::string& words, double leadIn, const std::string& file,
                      int slot, std::string& error) const
{
    std::string base = workDir_ + "/sound" + std::to_string(slot);
    std::string raw = base + "-raw.wav", wav = base + ".wav";
    bool ok = false;
    switch (entry.kind) {
    case AssetKind::Speech:
        if (words.empty()) {
            error = entry.path + ": no words in the phrase table";
            return false;
        }
        ok = speak(words, leadIn, !endsWith(entry.path, ".wav"), base, wav, error);
        break;
    case AssetKind::Effect: {
        // The first word is the peak level; the parts joined by ":" are levelled together.
        auto effects = splitWords(entry.recipe);
        if (effects.size() < 2 || effects[0].find_first_not_of("-0123456789.") != std::string::npos) {
            error = entry.path + ": an effect starts with its level in dB";
            return false;
        }
        std::string level = effects[0];
        effects.erase(effects.begin());
        ok = run(soxCommand({"-n"}, raw, effects), error) && run(soxCommand({raw}, wav, {"norm", level}), error);
        break;
    }
    case AssetKind::Music: {
        std::string melody = base + "-melody.wav", bassLine = base + "-bass.wav";
        ok = run(soxCommand({"-n"}, melody, tuneArguments(false)), error) &&
             run(soxCommand({"-n"}, bassLine, tuneArguments(true)), error) &&
             run(soxCommand({"-m", melody, bassLine}, wav, {"norm", "-6"}), error);
        std::remove(melody.c_str());
        std::remove(bassLine.c_str());
        break;
    }
    case AssetKind::Picture:
        error = entry.path + ": not a sound";
        return false;
    }
    if (ok) {
        if (endsWith(entry.path, ".wav")) {
            ok = std::rename(wav.c_str(), file.c_str()) == 0;
            if (!ok) error = file + ": cannot write";
        } else {
            ok = run(lameCommand(wav, file), error);
        }
    }
    std::remove(raw.c_str());
    std::remove(wav.c_str());
    return ok;
}

} // namespace assets
