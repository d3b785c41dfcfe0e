/*
 * Brings an output directory in line with the asset table, making only what changed. A run reads
 * the previous manifest, then worker threads take table entries one at a time, derive a key from
 * whatever shapes each file, and either keep the existing file or render a new one in a work
 * directory and move it into place. Once the workers have joined, a new manifest records the keys
 * for the next run, and the contact sheet is drawn if nothing failed.
 */
#include "AssetGenerator.h"

#include "ContactSheet.h"
#include "PictureRenderer.h"
#include "SoundMaker.h"

#include <sched.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace assets {

namespace {

// Bump when the way sounds are made changes (voice, encoder settings, normalising).
const char* kSoundRecipeVersion = "sound-2";
const char* kManifestName = ".manifest";

// Maps each path to its key from lines of the form key, tab, path. A missing manifest gives an
// empty map, so everything is remade; lines without exactly two fields are dropped.
std::map<std::string, std::string> readManifest(const std::string& file)
{
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto fields = splitTabs(line);
        if (fields.size() == 2) keys[fields[1]] = fields[0];
    }
    return keys;
}

// A file that cannot be opened hashes like an empty one; no error is reported.
std::string fileHash(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return fnv1a(bytes.str());
}

} // namespace

std::string fnv1a(const std::string& text)
{
    uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned keeps those of 0x80 and above from being sign-extended, which
    // would flip the upper bits of the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen zero-padded digits and the terminating null.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

int usableCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask can hold fewer CPUs than the machine has, as under taskset, so it is asked
    // first. hardware_concurrency is the fallback and may itself return 0, hence the final 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

// Anything that affects a file's content must enter this text, or a stale file would be kept.
// Pictures depend on the program's own hash, so any rebuild that changes the binary remakes them
// all; sounds do not, and rely on the version string instead.
std::string AssetGenerator::cacheKey(const AssetEntry& entry, const std::string& toolHash) const
{
    std::string text = std::string(kindName(entry.kind)) + "\n" + entry.recipe + "\n";
    if (entry.kind == AssetKind::Picture) {
        // The drawing code lives in this program, so its bytes are part of the recipe.
        text += std::to_string(entry.width) + "x" + std::to_string(entry.height) + "\n" + toolHash;
    } else {
        text += kSoundRecipeVersion;
        text += "\n" + phrases_.find(entry.path);
        if (entry.kind == AssetKind::Speech) text += "\nlead-in " + std::to_string(phrases_.leadIn(entry.path));
        if (entry.kind == AssetKind::Music) {
            for (const auto& w : SoundMaker::tuneArguments(false)) text += " " + w;
            for (const auto& w : SoundMaker::tuneArguments(true)) text += " " + w;
        }
        // The extension decides the encoding.
        text += "\n" + fs::path(entry.path).extension().string();
    }
    return fnv1a(text);
}

bool AssetGenerator::run(const GeneratorOptions& options)
{
    made_ = reused_ = 0;
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    std::string work = options.outDir + "/.work";
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "make-assets: cannot create %s\n", work.c_str());
        return false;
    }
    const std::string manifestFile = options.outDir + "/" + kManifestName;
    std::map<std::string, std::string> previous;
    if (!options.force) previous = readManifest(manifestFile);
    const std::string toolHash = fileHash("/proc/self/exe");

    const auto& entries = table_.entries();
    std::vector<std::string> keys(entries.size());
    // One char per entry, not vector<bool>, whose packed bits would make workers writing
    // neighbouring entries race.
    std::vector<char> ok(entries.size(), 0);
    std::atomic<size_t> next{0};
    std::atomic<int> made{0}, reused{0};
    std::mutex printLock;
    SoundMaker sounds(work);

    auto worker = [&] {
        for (;;) {
            // Each index is handed out once, so a worker is the sole writer of keys[i] and ok[i]
            // and needs no lock for them.
            size_t i = next.fetch_add(1);
            if (i >= entries.size()) return;
            const AssetEntry& e = entries[i];
            keys[i] = cacheKey(e, toolHash);
            std::string target = options.outDir + "/" + e.path;
            auto known = previous.find(e.path);
            // An unchanged key is not enough: a file deleted since the last run must be made
            // again.
            if (known != previous.end() && known->second == keys[i] && fs::exists(target)) {
                ok[i] = 1;
                ++reused;
                continue;
            }
            std::error_code dirError;
            fs::create_directories(fs::path(target).parent_path(), dirError);
            std::string error;
            // The index keeps workers' temporary names apart, and the extension is kept from the
            // target.
            std::string temp = work + "/out" + std::to_string(i) + fs::path(e.path).extension().string();
            bool done = e.kind == AssetKind::Picture
                            ? PictureRenderer::render(e, temp, error)
                            : sounds.make(e, phrases_.find(e.path), phrases_.leadIn(e.path), temp, int(i), error);
            if (done) {
                // The target is replaced only by a finished file; when making it fails, an earlier
                // version stays where it was.
                fs::rename(temp, target, dirError);
                if (dirError) {
                    done = false;
                    error = target + ": " + dirError.message();
                }
            }
            if (!done) {
                fs::remove(temp, dirError);
                std::lock_guard<std::mutex> lock(printLock);
                std::fprintf(stderr, "make-assets: %s\n", error.c_str());
                continue;
            }
            ok[i] = 1;
            ++made;
        }
    };
    int jobs = options.jobs > 0 ? options.jobs : usableCpus();
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(worker);
    // The counters, keys and ok flags are complete only after every worker has joined.
    for (auto& t : threads) t.join();
    made_ = made;
    reused_ = reused;

    // The manifest lists only the files made or kept, so a failed file is retried next time.
    bool all = true;
    std::string manifest;
    // Walking the table gives the manifest its order whatever order the workers finished in. Paths
    // dropped from the table vanish from it, though their files stay on disk.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (ok[i])
            manifest += keys[i] + "\t" + entries[i].path + "\n";
        else
            all = false;
    }
    // Written beside the manifest and renamed over it, so an interrupted write leaves the old one
    // intact. The inner block closes the stream, flushing it before the rename.
    std::string temp = manifestFile + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << manifest;
    }
    fs::rename(temp, manifestFile, ec);
    fs::remove_all(work, ec);

    if (all && !options.contactSheet.empty()) {
        std::string error;
        if (!ContactSheet::write(table_, options.outDir, options.contactSheet, error)) {
            std::fprintf(stderr, "make-assets: %s\n", error.c_str());
            all = false;
        }
    }
    return all;
}

} // namespace assets
