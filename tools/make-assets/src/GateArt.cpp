// The grown-up's question that the desktop window draws over the game before a web page opens
// or the game ends: its panel, the glyphs of the multiplication, the answer box, the keys of
// the on-screen keypad, the Back button and the words. Calm and plain, so it reads as a
// question for a grown-up, not as part of the game.
#include "RecipeBook.h"

#include <sstream>
#include <vector>

namespace assets {

namespace {

const Rgb kPanel = {0.98, 0.96, 0.91};
const Rgb kPanelEdge = {0.33, 0.40, 0.55};
const Rgb kGlyphInk = {0.16, 0.18, 0.30};
const Rgb kKeyFace = {1, 1, 1};
const Rgb kOk = {0.26, 0.66, 0.36};
const Rgb kBack = {0.36, 0.52, 0.80};

// gate-panel: a rounded card with a soft shadow and a quiet border.
void panel(Painter& p, const PictureRequest& r)
{
    const double w = r.width, h = r.height;
    p.roundRect(10, 14, w - 20, h - 20, 34);
    p.fill(kInk, 0.28);
    p.roundRect(8, 6, w - 16, h - 20, 32);
    p.fillOutline(kPanel, 5);
    p.roundRect(8, 6, w - 16, h - 20, 32);
    p.outline(5, kPanelEdge);
}

// The text a glyph name stands for.
std::string glyphText(const std::string& name)
{
    if (name == "times") return "\xc3\x97"; // the multiplication sign
    if (name == "equals") return "=";
    if (name == "question") return "?";
    return name;
}

// gate-glyph NAME: one large character (a digit, times, equals, question), centred.
void glyph(Painter& p, const PictureRequest& r)
{
    const std::string text = glyphText(r.arg(0, "?"));
    const double size = p.fitText(text, r.width - 6, r.height * 0.8);
    p.text(text, r.width / 2, r.height / 2, size, kGlyphInk);
}

// gate-answer-box: the white field the typed answer stands in.
void answerBox(Painter& p, const PictureRequest& r)
{
    const double w = r.width, h = r.height;
    p.roundRect(4, 4, w - 8, h - 8, 14);
    p.fillOutline(kKeyFace, 4);
    p.roundRect(4, 4, w - 8, h - 8, 14);
    p.outline(4, kPanelEdge);
}

// A key's raised face; colour for its fill.
void keyFace(Painter& p, double w, double h, Rgb colour)
{
    p.roundRect(4, 8, w - 8, h - 10, 14);
    p.fill(kInk, 0.3);
    p.roundRect(4, 3, w - 8, h - 10, 14);
    p.fillOutline(colour, 3.5);
    p.roundRect(4, 3, w - 8, h - 10, 14);
    p.shine(4, 3, w - 8, h - 10, 0.25);
}

// gate-key KIND: a key of the keypad. "blank" has nothing on it (the window puts a digit
// there), "erase" an arrow pointing back, "enter" the word OK.
void key(Painter& p, const PictureRequest& r)
{
    const double w = r.width, h = r.height;
    const std::string& kind = r.arg(0, "blank");
    if (kind == "enter") {
        keyFace(p, w, h, kOk);
        const double size = p.fitText("OK", w - 30, h * 0.45);
        p.text("OK", w / 2, h / 2 - 2, size, {1, 1, 1});
        return;
    }
    keyFace(p, w, h, kKeyFace);
    if (kind == "erase") {
        // An arrow head joined to a box with a cross: the erase key of a phone's keypad.
        const double cy = h / 2 - 2, left = w * 0.24, right = w * 0.76, half = h * 0.2;
        const double shape[] = {left,      cy,    left + half, cy - half,   right,
                                cy - half, right, cy + half,   left + half, cy + half};
        p.polygon(shape, 5);
        p.fillOutline(kGlyphInk, 0);
        const double cx = (left + half + right) / 2, s = half * 0.45;
        p.line(cx - s, cy - s, cx + s, cy + s, 3.5, {1, 1, 1});
        p.line(cx + s, cy - s, cx - s, cy + s, 3.5, {1, 1, 1});
    }
}

// gate-button WORD: the button that returns to the game.
void button(Painter& p, const PictureRequest& r)
{
    const double w = r.width, h = r.height;
    keyFace(p, w, h, kBack);
    const std::string word = r.rest(0);
    const double size = p.fitText(word, w - 36, h * 0.45);
    p.text(word, w / 2, h / 2 - 2, size, {1, 1, 1});
}

// gate-words TEXT: one or more lines of words ('|' starts a new line), centred, as large as
// fits. The first word "small:" makes them the quieter colour of a note.
void words(Painter& p, const PictureRequest& r)
{
    std::string text = r.rest(0);
    Rgb colour = kGlyphInk;
    if (text.rfind("small: ", 0) == 0) {
        text = text.substr(7);
        colour = {0.42, 0.36, 0.44};
    }
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line, '|');) lines.push_back(line);
    if (lines.empty()) return;
    const double lineHeight = r.height / static_cast<double>(lines.size());
    double size = lineHeight * 0.72;
    for (const std::string& line : lines) size = p.fitText(line, r.width - 8, size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        p.text(lines[i], r.width / 2, lineHeight * (static_cast<double>(i) + 0.5), size, colour);
    }
}

} // namespace

void addGateArt(RecipeBook& book)
{
    book.add("gate-panel", panel);
    book.add("gate-glyph", glyph);
    book.add("gate-answer-box", answerBox);
    book.add("gate-key", key);
    book.add("gate-button", button);
    book.add("gate-words", words);
}

} // namespace assets
