// Generates the whole asset pack: every picture and sound of the table into an asset
// directory, in parallel, skipping files whose recipe has not changed since the last run.
#pragma once

#include "AssetTable.h"
#include "PhraseTable.h"

#include <string>

namespace assets {

struct GeneratorOptions {
    std::string outDir;
    std::string contactSheet; // empty: no sheet
    int jobs = 0;             // 0: as many as the CPUs this process may run on
    bool force = false;       // remake every file, ignoring the cache
};

class AssetGenerator {
public:
    AssetGenerator(const AssetTable& table, const PhraseTable& phrases) : table_(table), phrases_(phrases) {}

    // False when any file could not be made; the messages are printed to standard error.
    bool run(const GeneratorOptions& options);

    int made() const { return made_; }
    int reused() const { return reused_; }

private:
    std::string cacheKey(const AssetEntry& entry, const std::string& toolHash) const;

    const AssetTable& table_;
    const PhraseTable& phrases_;
    int made_ = 0;
    int reused_ = 0;
};

// 64-bit FNV-1a of text, as 16 hex digits.
std::string fnv1a(const std::string& text);
// The number of CPUs this process may run on (at least 1).
int usableCpus();

} // namespace assets
