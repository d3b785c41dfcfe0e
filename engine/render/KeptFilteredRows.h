// The rows a large magnified picture was filtered into, kept from frame to frame for a picture
// drawn again at the same place across; and how the frame loop and the texture cache tell the
// drawing threads that a frame begins or that pictures are gone.
#pragma once

#include "render/ColumnTable.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A new frame begins: a picture's rows are kept when it is drawn as it was in the frame before,
// and let go when a frame passes without it.
void beginKeptFilteredRowsFrame();
// Has every drawing thread let go of the rows it keeps, at its next quad: told when pictures
// are let go of, since rows kept for a picture that is gone are never read again.
void letGoOfKeptFilteredRows();
// The bytes of filtered rows the calling thread keeps for such pictures.
std::size_t keptFilteredRowBytes();

namespace kernels {

// Every row a large magnified picture was filtered into, kept from quad to quad and so from
// frame to frame: a background or a sky drawn again at the same place across (any height)
// reads its rows as filtered the first time. A filtered row depends on the texture row and the
// column table alone, and the table on the texel mapping across, the quad's widest columns and
// the texture's width, so a picture of the same serial under the same key gives the same
// bytes. A picture is kept when it is drawn under the key it had in the frame before, so that
// one moving across or pulsing allocates nothing, and let go once a frame passes without it
// (or, the least recently used first, when there are too many or too many bytes). Each drawing
// thread keeps its own (its band fills only the rows it reads).
class KeptFilteredRows {
public:
    struct Key {
        uint64_t serial = 0;
        double xPx = 0, x0 = 0, minX = 0, maxX = 0;
        int lo = 0, hi = 0, textureWidth = 0, textureHeight = 0;
        bool wideLanes = false;
        bool operator==(const Key& o) const
        {
            return serial == o.serial && xPx == o.xPx && x0 == o.x0 && minX == o.minX && maxX == o.maxX && lo == o.lo &&
                   hi == o.hi && textureWidth == o.textureWidth && textureHeight == o.textureHeight &&
                   wideLanes == o.wideLanes;
        }
    };
    struct Entry {
        Key key;
        ColumnTable columns;
        std::unique_ptr<uint8_t[]> rows; // textureHeight rows of stride bytes, filled as asked for
        size_t capacity = 0;             // bytes rows holds
        size_t stride = 0;
        std::vector<uint8_t> filled; // per texture row
        uint64_t lastUse = 0;
        uint64_t lastFrame = 0;
    };

    // Quads narrower than this many columns, or of fewer texture rows, are not worth keeping.
    static constexpr int kLeastColumns = 256;
    static constexpr int kLeastRows = 32;
    static constexpr size_t kEntries = 24;
    static constexpr size_t kBytes = size_t{24} << 20;

    // Bumped to have every thread let go of what it keeps (the pictures may be gone).
    static std::atomic<uint64_t> generation;
    // The frame being drawn, counted from 1.
    static std::atomic<uint64_t> frame;

    // The calling thread's, emptied first when it was told to let go since it last looked.
    static KeptFilteredRows& ofThisThread();

    static bool worthKeeping(const Key& key)
    {
        return key.serial != 0 && key.hi - key.lo >= kLeastColumns && key.textureHeight >= kLeastRows;
    }

    // The entry kept for key, or nullptr.
    Entry* find(const Key& key);
    // The entry for key with the columns given, when the frame before drew a quad of that key;
    // nullptr otherwise.
    Entry* offer(const Key& key, const ColumnTable& columns);
    // The bytes of the rows filled so far.
    size_t filledBytes() const;

private:
    struct Seen {
        Key key;
        uint64_t frame = 0;
    };

    size_t held() const;

    std::vector<Entry> entries_;
    std::array<Seen, kEntries> seen_{}; // keys drawn but not kept, as many as may be kept
    size_t nextSeen_ = 0;
    uint64_t uses_ = 0;
    uint64_t generation_ = 0;
};

} // namespace kernels
} // namespace engine
