/*
 * Checks how well the spoken prompts can be understood: each speech entry of the table is
 * converted with sox, played to pocketsphinx, and the words heard are compared with the words
 * meant. The run fills hearings_ with one record per prompt, and the error rate and the report
 * only read those records, so they have something to show only after a run. Worker threads share
 * the list of prompts through an atomic counter.
 */
#include "SpeechCheck.h"

#include "AssetGenerator.h"
#include "ProgramRunner.h"
#include "SpeechScore.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace assets {

bool SpeechCheck::run(const std::string& assetDir, const std::string& workDir, int jobs)
{
    hearings_.clear();
    for (const auto& e : table_.entries()) {
        if (e.kind != AssetKind::Speech) continue;
        PromptHearing h;
        h.path = e.path;
        h.words = phrases_.find(e.path);
        // Counted with the same splitter that later feeds the error count, so errors and word
        // count refer to the same words.
        h.wordCount = int(SpeechScore::words(h.words).size());
        hearings_.push_back(h);
    }
    std::error_code ec;
    fs::create_directories(workDir, ec);
    if (ec) {
        std::fprintf(stderr, "make-assets: cannot create %s\n", workDir.c_str());
        return false;
    }
    // The list is complete before the threads start and does not grow after that, so references
    // into it stay valid.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex printLock;
    auto worker = [&] {
        for (;;) {
            // Hands each index to one thread only, which is why a record is written without a
            // lock.
            size_t i = next.fetch_add(1);
            if (i >= hearings_.size()) return;
            PromptHearing& h = hearings_[i];
            // The recogniser's model is 16 kHz mono, 16-bit.
            std::string wav = workDir + "/heard" + std::to_string(i) + ".wav";
            std::string error, heard;
            bool done = ProgramRunner::run({"sox", "-D", "-R", "-V1", assetDir + "/" + h.path, "-r", "16000", "-c", "1",
                                            "-b", "16", wav},
                                           error) &&
                        ProgramRunner::run({"pocketsphinx_continuous", "-infile", wav, "-logfn", "/dev/null"}, error,
                                           ProgramRunner::Capture::Output, &heard);
            // A local error code, since ec outside is one object that the threads would share; a
            // failed removal is ignored.
            std::error_code removeError;
            fs::remove(wav, removeError);
            if (!done) {
                // One failed prompt makes the whole run return false, but the other prompts are
                // still heard.
                ok = false;
                std::lock_guard<std::mutex> lock(printLock);
                std::fprintf(stderr, "make-assets: %s: %s\n", h.path.c_str(), error.c_str());
                continue;
            }
            auto heardWords = SpeechScore::words(heard);
            h.heard.clear();
            for (const auto& w : heardWords) h.heard += (h.heard.empty() ? "" : " ") + w;
            h.errors = SpeechScore::errors(SpeechScore::words(h.words), heardWords);
        }
    };
    if (jobs <= 0) jobs = usableCpus();
    std::vector<std::thread> threads;
    // Each thread gets a copy of the closure, but its references lead to the same counter, flag
    // and lock; the joins below keep these alive long enough.
    for (int t = 0; t < jobs; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    // Removes the whole directory with anything else in it, so workDir must hold nothing worth
    // keeping.
    fs::remove_all(workDir, ec);
    return ok;
}

// Pools the words of all prompts, so long prompts weigh more: 1 error in 2 words and 0 in 8 give
// 1/10, not the mean of 50 % and 0 %.
double SpeechCheck::totalErrorRate() const
{
    int errors = 0, words = 0;
    for (const auto& h : hearings_) {
        errors += h.errors;
        words += h.wordCount;
    }
    return words > 0 ? double(errors) / words : 0.0;
}

void SpeechCheck::report(std::FILE* out) const
{
    auto rate = [](const PromptHearing& h) { return h.wordCount > 0 ? double(h.errors) / h.wordCount : 0.0; };
    std::fprintf(out, "speech check: what pocketsphinx hears of each prompt (word error rate)\n");
    for (const auto& h : hearings_) {
        std::fprintf(out, "  %5.1f %%  %s\n           said:  %s\n           heard: %s\n", 100.0 * rate(h),
                     h.path.c_str(), h.words.c_str(), h.heard.c_str());
    }
    int errors = 0, words = 0;
    for (const auto& h : hearings_) {
        errors += h.errors;
        words += h.wordCount;
    }
    std::fprintf(out, "speech check: %zu prompts, %d of %d words wrong: word error rate %.1f %%\n", hearings_.size(),
                 errors, words, 100.0 * totalErrorRate());
    std::vector<const PromptHearing*> worst;
    for (const auto& h : hearings_) worst.push_back(&h);
    // Stable, so prompts with equal rates stay in table order and the list is repeatable.
    std::stable_sort(worst.begin(), worst.end(),
                     [&](const PromptHearing* a, const PromptHearing* b) { return rate(*a) > rate(*b); });
    std::fprintf(out, "speech check: the five worst prompts\n");
    for (size_t i = 0; i < worst.size() && i < 5; ++i) {
        std::fprintf(out, "  %5.1f %%  \"%s\" heard as \"%s\"\n", 100.0 * rate(*worst[i]), worst[i]->words.c_str(),
                     worst[i]->heard.c_str());
    }
}

} // namespace assets
