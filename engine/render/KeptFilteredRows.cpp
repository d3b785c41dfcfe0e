/*
 * Keeps filtered rows in a store for each thread, steered by two shared counters: the current
 * frame, and a generation that tells stores to empty themselves. A key is looked up with find;
 * offer is for a key that find has missed, as it doesn't search the entries and would add a
 * duplicate. Only the counters cross threads, so only they are atomic.
 */
#include "render/KeptFilteredRows.h"

#include <algorithm>

namespace engine {
namespace kernels {

std::atomic<uint64_t> KeptFilteredRows::generation{0};
std::atomic<uint64_t> KeptFilteredRows::frame{1};

KeptFilteredRows& KeptFilteredRows::ofThisThread()
{
    thread_local KeptFilteredRows kept;
    const uint64_t now = generation.load(std::memory_order_relaxed);
    // Each thread empties its own store here, so a bump made elsewhere never frees rows this
    // thread is still reading.
    if (kept.generation_ != now) {
        kept.entries_.clear();
        kept.seen_.fill(Seen{});
        kept.generation_ = now;
    }
    return kept;
}

// The pointer holds only until the entries change: offer may erase or move them, and ofThisThread
// may clear them.
KeptFilteredRows::Entry* KeptFilteredRows::find(const Key& key)
{
    for (Entry& e : entries_) {
        if (e.key == key) {
            e.lastUse = ++uses_;
            e.lastFrame = frame.load(std::memory_order_relaxed);
            return &e;
        }
    }
    return nullptr;
}

KeptFilteredRows::Entry* KeptFilteredRows::offer(const Key& key, const ColumnTable& columns)
{
    const uint64_t now = frame.load(std::memory_order_relaxed);
    const auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.key == key; });
    if (seen == seen_.end()) {
        seen_[nextSeen_] = Seen{key, now};
        nextSeen_ = (nextSeen_ + 1) % seen_.size();
        return nullptr;
    }
    // A key first seen in frame 7 is kept if offered in 8; offered again in 7, or not until 9, it
    // is only restamped.
    if (seen->frame + 1 != now) {
        seen->frame = now;
        return nullptr;
    }
    *seen = Seen{};
    const size_t stride = (columns.offset.size() + 4) * 4; // a block of slack, as FilteredRows
    const size_t bytes = stride * static_cast<size_t>(key.textureHeight);
    if (bytes > kBytes) return nullptr;
    // Room first: what the frame before did not draw goes, then the least recently used,
    // and the last to go lends its memory.
    std::unique_ptr<uint8_t[]> rows;
    size_t capacity = 0;
    const auto letGo = [&](std::vector<Entry>::iterator e) {
        rows = std::move(e->rows);
        capacity = e->capacity;
        return entries_.erase(e);
    };
    // With now at 10, an entry last drawn in 9 stays and one from 8 goes.
    for (auto e = entries_.begin(); e != entries_.end();) e = e->lastFrame + 1 < now ? letGo(e) : e + 1;
    while (!entries_.empty() && (entries_.size() >= kEntries || held() + bytes > kBytes)) {
        letGo(std::min_element(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    }
    // A lent buffer may be larger than needed; capacity keeps its real size for held to count.
    if (capacity < bytes) {
        rows.reset(new uint8_t[bytes]); // left untouched: only the rows filled take memory
        capacity = bytes;
    }
    Entry& e = entries_.emplace_back();
    e.key = key;
    e.columns = columns;
    e.rows = std::move(rows);
    e.capacity = capacity;
    e.stride = stride;
    // The buffer holds uninitialised bytes or another picture's rows, so every flag must start at
    // 0.
    e.filled.assign(static_cast<size_t>(key.textureHeight), 0);
    e.lastUse = ++uses_;
    e.lastFrame = now;
    return &e;
}

size_t KeptFilteredRows::filledBytes() const
{
    size_t total = 0;
    for (const Entry& e : entries_) {
        // Only flags of exactly 1 count as filled.
        total += e.stride * static_cast<size_t>(std::count(e.filled.begin(), e.filled.end(), 1));
    }
    return total;
}

size_t KeptFilteredRows::held() const
{
    size_t total = 0;
    for (const Entry& e : entries_) total += e.capacity;
    return total;
}

} // namespace kernels

void beginKeptFilteredRowsFrame() { kernels::KeptFilteredRows::frame.fetch_add(1, std::memory_order_relaxed); }

void letGoOfKeptFilteredRows() { kernels::KeptFilteredRows::generation.fetch_add(1, std::memory_order_relaxed); }

std::size_t keptFilteredRowBytes() { return kernels::KeptFilteredRows::ofThisThread().filledBytes(); }

} // namespace engine
