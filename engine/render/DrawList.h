// A frame's drawing kept for later: clears, textured and solid quads with the pixels each
// covers already worked out, replayed in order over any band of the frame's rows. Each row is
// drawn from its number alone, so bands drawn apart give the bytes of the whole frame drawn at
// once. What a later opaque quad hides wholly is not drawn.
#pragma once

#include "core/Color.h"
#include "render/BlendMode.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"

#include <cstddef>
#include <vector>

namespace engine {

class BandPool;
class Frame;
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
    // still there when the frame is drawn. tint is clamped; reference asks for the plain path.
    void addTextured(const Texture& texture, const QuadSpans& spans, const TexelMap& map, Color4F tint,
                     BlendMode blend, bool reference);
    // colour: straight alpha, clamped.
    void addFill(const QuadSpans& spans, Color4F colour, BlendMode blend, bool reference);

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

private:
    enum class Kind { Clear, Textured, Fill };
    struct Command {
        Kind kind;
        QuadSpans spans; // none for a clear
        const Texture* texture;
        TexelMap map;
        Color4F colour; // tint of a textured quad, colour of a fill
        Color4B clearColour;
        BlendMode blend;
        bool reference;
        // Paints each pixel it covers without reading the pixel under it.
        bool opaque;
    };
    bool covers(const Command& c, int first, int last) const;
    // Rows [first, last] of the frame that command index paints from edge to edge without
    // reading what is under them, so that nothing drawn there before it shows.
    struct Hider {
        std::size_t index;
        int first, last;
    };
    void noteHiddenRows(const Texture& texture, const QuadSpans& spans, const TexelMap& map);
    // Cuts pieces[0] (rows [from, to]) into the pieces of it that no hider from hider on
    // hides; returns how many.
    static constexpr int kMostPieces = 8;
    int rowsNotHidden(std::size_t hider, int (&pieces)[kMostPieces][2]) const;
    void drawRows(Frame& target, const Command& c, int first, int last) const;

    std::vector<Command> commands_;
    std::vector<Hider> hiders_; // in the order of their commands
};

} // namespace engine
