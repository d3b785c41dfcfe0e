#include "SoundMaker.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <initializer_list>
#include <sstream>

extern char** environ;

namespace assets {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// sox options for repeatable output: no dither, a fixed random seed, and one format.
const std::vector<std::string> kSoxOut = {"-r", "44100", "-c", "1", "-b", "16"};

std::vector<std::string> soxCommand(const std::vector<std::string>& inputs,
                                    const std::string& output,
                                    const std::vector<std::string>& effects) {
    std::vector<std::string> argv = {"sox", "-D", "-R", "-V1"};
    argv.insert(argv.end(), inputs.begin(), inputs.end());
    argv.insert(argv.end(), kSoxOut.begin(), kSoxOut.end());
    argv.push_back(output);
    argv.insert(argv.end(), effects.begin(), effects.end());
    return argv;
}

}  // namespace

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::vector<std::string> SoundMaker::tuneArguments(bool bass) {
    // A gentle tune in C major, eight notes to the bar, four bars; semitones from A4.
    static const int melody[] = {-9, -5, -2, -5, 0, -2, -5, -2,   -7, -4, 0, -4, 3, 0, -4, 0,
                                 -9, -5, -2, -5, 0, 3,  5,  3,    -2, -5, -7, -5, -9, -5, -9, -12};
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
        for (const char* w : std::initializer_list<const char*>{
                 "synth", len, voice, f, "fade", "q", "0.01", len, "0.2", "gain", g}) {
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

bool SoundMaker::run(const std::vector<std::string>& argv, std::string& error) const {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        error = "cannot start " + argv[0];
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string line;
        for (const auto& a : argv) line += (line.empty() ? "" : " ") + a;
        error = "failed: " + line;
        return false;
    }
    return true;
}

bool SoundMaker::make(const AssetEntry& entry, const std::string& words,
                      const std::string& file, int slot, std::string& error) const {
    std::string base = workDir_ + "/sound" + std::to_string(slot);
    std::string raw = base + "-raw.wav", wav = base + ".wav";
    bool ok = false;
    switch (entry.kind) {
    case AssetKind::Speech:
        if (words.empty()) {
            error = entry.path + ": no words in the phrase table";
            return false;
        }
        ok = run({"espeak-ng", "-v", "en-us+f3", "-s", "140", "-p", "60", "-w", raw, words},
                 error) &&
             run(soxCommand({raw}, wav, {"norm", "-1", "pad", "0.05", "0.15"}), error);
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
        ok = run(soxCommand({"-n"}, raw, effects), error) &&
             run(soxCommand({raw}, wav, {"norm", level}), error);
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
            ok = run({"lame", "--quiet", "-b", "96", wav, file}, error);
        }
    }
    std::remove(raw.c_str());
    std::remove(wav.c_str());
    return ok;
}

}  // namespace assets
