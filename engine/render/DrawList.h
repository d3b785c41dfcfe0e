// A frame's drawing kept for later: clears, textured and solid quads with the pixels each
// covers already worked out, replayed in order over any band of the frame's rows. Each row is
// drawn from its number alone, so bands drawn apart give the bytes of the whole frame drawn at
// once. What a later opaque quad hides wholly is not drawn, and a frame that begins as the one
// before it began may start from the picture of that beginning (see StillPrefix).
#pragma once

#include "base/Color.h"
#include "render/BlendMode.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class BandPool;
class Frame;
class StillPrefix;
class Texture;

class DrawList {
public:
    DrawList() = default;
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Forgets every command and lets go of the pictures they held.
    void reset();

    // A clear paints every pixel, whatever its colour.
    void addClear(Color4B colour);
    // Keeps a reference to texture until reset, so a picture let go of during the frame is
    // still there when the frame is drawn. tint is clamped; options say which paths draw it.
    void addTextured(const Texture& texture, const QuadSpans& spans, const TexelMap& map, Color4F tint, BlendMode blend,
                     const RasterOptions& options);
    // colour: straight alpha, clamped.
    void addFill(const QuadSpans& spans, Color4F colour, BlendMode blend, const RasterOptions& options);

    std::size_t size() const { return commands_.size(); }
    // The first command that shows in rows [first, last]: the last one that paints every pixel
    // of them without reading what is under it, or 0 when none does.
    std::size_t firstShown(int first, int last) const;
    // How many of the rows of command index later commands paint over from edge to edge
    // without reading them (upright pictures, or the opaque rows of one), so that they are not
    // drawn there.
    int rowsHidden(std::size_t index) const;
    // Draws the commands that show in rows [first, last] of target, and those rows only.
    void replay(Frame& target, int first, int last) const;
    // Draws the whole of target, cut into bands of rows shared out among pool's threads.
    void replay(Frame& target, BandPool& pool) const;
    // The same, starting from the picture still keeps when this list begins with the commands
    // it was made of, and keeping a new one when this list begins as the one drawn before it
    // did (the list must begin with a clear, so that nothing under it shows). The same bytes
    // as the replay above.
    void replay(Frame& target, BandPool& pool, StillPrefix& still) const;

    // One recorded command; a StillPrefix keeps copies of a frame's commands to compare the
    // next frame's with (the copies name their pictures by serial only).
    enum class Kind { Clear, Textured, Fill };
    struct Command {
        Kind kind;
        QuadSpans spans; // none for a clear
        const Texture* texture;
        std::uint64_t textureSerial; // what the picture is when only its serial is left
        TexelMap map;
        Color4F colour; // tint of a textured quad, colour of a fill
        Color4B clearColour;
        BlendMode blend;
        RasterOptions options;
        // Paints each pixel it covers without reading the pixel under it.
        bool opaque;
    };
    // True when both draw the same pixels: the same kind, picture, place and colour.
    static bool sameDrawing(const Command& a, const Command& b);

private:
    // Which commands of a frame come from the kept picture and which make the next one.
    struct StillPlan {
        std::size_t restored = 0; // rows start from the picture of the first `restored`, or 0
        std::size_t kept = 0;     // the picture after the first `kept` is kept, or 0
    };
    StillPlan planStill(StillPrefix& still, int width, int height) const;
    void replayBand(Frame& target, int first, int last, const StillPlan& plan, StillPrefix& still) const;
    // Cuts target into bands of rows and calls draw(first, last) for each on pool's threads.
    void inBands(Frame& target, BandPool& pool, const std::function<void(int, int)>& draw) const;
    // Draws commands [begin, end) in rows [first, last], leaving out the rows that the
    // commands before hiderEnd hide.
    void draw(Frame& target, int first, int last, std::size_t begin, std::size_t end, std::size_t hiderEnd) const;
    // firstShown among commands [0, end).
    std::size_t firstShown(int first, int last, std::size_t end) const;
    // The pixels the commands [begin, end) cover, counted by their rows and widest columns.
    double pixelsCovered(std::size_t begin, std::size_t end) const;
    bool covers(const Command& c, int first, int last) const;
    // Rows [first, last] of the frame that command index paints from edge to edge without
    // reading what is under them, so that nothing drawn there before it shows.
    struct Hider {
        std::size_t index;
        int first, last;
    };
    void noteHiddenRows(const Texture& texture, const QuadSpans& spans, const TexelMap& map);
    // Cuts pieces[0] (rows [from, to]) into the pieces of it that no hider from hider on
    // hides, of the commands before hiderEnd; returns how many.
    static constexpr int kMostPieces = 8;
    int rowsNotHidden(std::size_t hider, std::size_t hiderEnd, int (&pieces)[kMostPieces][2]) const;
    void drawRows(Frame& target, const Command& c, int first, int last) const;

    std::vector<Command> commands_;
    std::vector<Hider> hiders_; // in the order of their commands
};

} // namespace engine
