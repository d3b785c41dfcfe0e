// Buttons, the pointing hand, the loading card, star and bubble, frames and labels.
#include "ArtParts.h"
#include "RecipeBook.h"

#include <cmath>

namespace assets {

namespace {

const Rgb kWhite = {1, 1, 1};

// A name outside the list is no error: it gives the same blue as "blue".
Rgb namedColour(const std::string& name)
{
    static const struct {
        const char* name;
        uint32_t rgb;
    } colours[] = {{"green", 0x5cd67a}, {"orange", 0xffb03b}, {"pink", 0xff7eb6},
                   {"blue", 0x4fc3f7},  {"purple", 0xb48cff}, {"red", 0xff5a5f}};
    for (const auto& c : colours) {
        if (name == c.name) return hex(c.rgb);
    }
    return hex(0x4fc3f7);
}

// The radius stays 5 short of the nearer edge to leave room for the shadow, which sits 3 lower. On
// a 100 by 100 button r is 45 and the shadow ends at y = 98.
void roundButton(Painter& p, double w, double h, Rgb c)
{
    double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2 - 5;
    p.circle(cx, cy + 3, r);
    p.fill(kInk, 0.25);
    p.circle(cx, cy, r);
    p.fillOutline(c, 4);
    p.circle(cx, cy, r * 0.84);
    p.outline(3, kWhite, 0.5);
}

// Seven corners, from the tail along the top of the shaft to the tip and back below. The factor d
// is 1 or -1 and mirrors the x offsets about cx, so both directions share one list. The tip
// reaches 0.55 s from cx and the tail 0.5 s.
void arrow(Painter& p, double cx, double cy, double s, bool right)
{
    double d = right ? 1 : -1;
    const double pts[] = {cx - d * s * 0.5,  cy - s * 0.16, cx + d * s * 0.05, cy - s * 0.16,
                          cx + d * s * 0.05, cy - s * 0.45, cx + d * s * 0.55, cy,
                          cx + d * s * 0.05, cy + s * 0.45, cx + d * s * 0.05, cy + s * 0.16,
                          cx - d * s * 0.5,  cy + s * 0.16};
    // The count is in points, not numbers: 14 coordinates make 7 points.
    p.polygon(pts, 7);
    p.fillOutline(kWhite, 3.5);
}

// icon-button KIND: a round button with a picture on it.
void iconButton(Painter& p, const PictureRequest& r)
{
    // Without an argument the button is "next", but a kind that matches no branch below, such as a
    // misspelt one, ends up as the red close button.
    const std::string& kind = r.arg(0, "next");
    double w = r.width, h = r.height, cx = w / 2, cy = h / 2, s = std::fmin(w, h);
    if (kind == "back") {
        roundButton(p, w, h, hex(0xffb03b));
        arrow(p, cx, cy, s * 0.56, false);
    } else if (kind == "next") {
        roundButton(p, w, h, hex(0x5cd67a));
        arrow(p, cx, cy, s * 0.56, true);
    } else if (kind == "home") {
        roundButton(p, w, h, hex(0xff7eb6));
        const double roof[] = {cx - s * 0.3, cy - s * 0.02, cx, cy - s * 0.3, cx + s * 0.3, cy - s * 0.02};
        p.polygon(roof, 3);
        p.fillOutline(kWhite, 3.5);
        // The walls start 0.04 s above the foot of the roof and are painted after it, so they
        // cover the roof's lower edge and the two join up.
        p.roundRect(cx - s * 0.2, cy - s * 0.06, s * 0.4, s * 0.3, 4);
        p.fillOutline(kWhite, 3.5);
        // The door has the button's own pink, so it looks like an opening. Its foot is at 0.24 s
        // below the centre, level with the foot of the walls; change both together.
        p.roundRect(cx - s * 0.06, cy + s * 0.06, s * 0.12, s * 0.18, 3);
        p.fill(hex(0xff7eb6));
    } else if (kind == "camera") {
        roundButton(p, w, h, hex(0x4fc3f7));
        p.roundRect(cx - s * 0.3, cy - s * 0.16, s * 0.6, s * 0.4, 8);
        p.fillOutline(kWhite, 3.5);
        // The hump ends 0.02 s below the top of the camera body, so no gap shows between them at
        // any size.
        p.roundRect(cx - s * 0.12, cy - s * 0.26, s * 0.24, s * 0.12, 4);
        p.fillOutline(kWhite, 3);
        p.circle(cx, cy + s * 0.04, s * 0.13);
        p.fillOutline(hex(0x4fc3f7), 3);
        p.circle(cx + s * 0.2, cy - s * 0.08, s * 0.03);
        p.fill(hex(0xff5a5f));
    } else if (kind == "privacy") {
        roundButton(p, w, h, hex(0xb48cff));
        p.text("i", cx, cy + 1, s * 0.52, kWhite, 0);
    } else { // close
        roundButton(p, w, h, hex(0xff5a5f));
        p.line(cx - s * 0.17, cy - s * 0.17, cx + s * 0.17, cy + s * 0.17, s * 0.12, kWhite);
        p.line(cx + s * 0.17, cy - s * 0.17, cx - s * 0.17, cy + s * 0.17, s * 0.12, kWhite);
    }
}

// label-button TEXT COLOUR: a pill-shaped button with a word on it.
void labelButton(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    // A corner radius of half the height makes the ends full half circles. The shadow has the same
    // size as the face and lies 4 lower: with h = 60 the face spans 3 to 53 and the shadow 7 to
    // 57.
    p.roundRect(4, 7, w - 8, h - 10, (h - 10) / 2);
    p.fill(kInk, 0.25);
    p.roundRect(4, 3, w - 8, h - 10, (h - 10) / 2);
    p.fillOutline(namedColour(r.arg(1, "green")), 4);
    p.roundRect(4, 3, w - 8, h - 10, (h - 10) / 2);
    p.shine(4, 3, w - 8, h - 10, 0.35);
    // The word is argument 0 alone, because argument 1 is the colour.
    const std::string& word = r.arg(0, "OK");
    double size = p.fitText(word, w - 36, h * 0.5);
    // Painted twice at one place and size, first with an ink edge and then in plain white, so the
    // white letters lie on top of their edge. Both calls must keep the same position and size.
    p.text(word, w / 2, h / 2 - 1, size, kWhite, 5, kInk);
    p.text(word, w / 2, h / 2 - 1, size, kWhite);
}

// hand: a pointing hand whose finger tip is the bottom centre of the picture.
void hand(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    Rgb skin = hex(0xffd8b5);
    // Painted from the finger up to the cuff, each part over the end of the one before: the finger
    // starts at 0.5 h under a fist that reaches 0.6 h, and the cuff covers the top of the fist.
    p.roundRect(w * 0.3, h * 0.5, w * 0.22, h * 0.47, w * 0.11); // finger
    p.fillOutline(skin, 3.5);
    p.roundRect(w * 0.14, h * 0.18, w * 0.7, h * 0.42, w * 0.2); // fist
    p.fillOutline(skin, 3.5);
    for (int i = 0; i < 3; ++i) {
        p.line(w * (0.5 + i * 0.1), h * 0.42, w * (0.5 + i * 0.1), h * 0.56, 3, kInk, 0.7);
    }
    p.roundRect(w * 0.18, h * 0.02, w * 0.62, h * 0.2, 6); // sleeve cuff
    p.fillOutline(hex(0x4fc3f7), 3.5);
    // The nail has the finger's own x and width, so it must move with the finger.
    p.roundRect(w * 0.3, h * 0.86, w * 0.22, h * 0.08, 3);
    p.fill(hex(0xff9ec4));
}

// Sizes come from the width alone, so the picture is expected to be square. A width of 80 gives c
// = 40, points at radius 37 and inner corners at 16.65.
void star(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    p.star(c, c + 1, c - 3, (c - 3) * 0.45, 5);
    p.fillOutline(hex(0xffd93b), 2.5);
    p.circle(c - c * 0.2, c - c * 0.1, c * 0.16);
    p.fill(kWhite);
}

// Also takes its size from the width alone. The fill stays partly transparent so that whatever
// lies behind the bubble shows through.
void bubble(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    p.circle(c, c, c - 3);
    p.fillRadial(c, c, c - 3, hex(0xeaf8ff), 0.15, hex(0xbfe8ff), 0.55);
    p.circle(c, c, c - 3);
    p.outline(2.5, hex(0xffffff), 0.9);
    p.ellipse(c - c * 0.35, c - c * 0.35, c * 0.22, c * 0.14);
    p.fill(kWhite, 0.9);
}

// adload: the friendly card shown while an advert is being fetched.
void adload(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    p.roundRect(6, 10, w - 12, h - 16, 34);
    p.fill(kInk, 0.2);
    p.roundRect(6, 6, w - 12, h - 16, 34);
    p.fillOutline(hex(0xfff6d8), 5);
    // The star and its face stand at fixed x positions near the left edge, while the word and the
    // dots move with the width.
    p.star(90, h * 0.45, 48, 22, 5);
    p.fillOutline(hex(0xffd93b), 4);
    p.circle(80, h * 0.43, 4);
    p.fill(kInk);
    p.circle(100, h * 0.43, 4);
    p.fill(kInk);
    // Clears the path first, since cairo would otherwise join a leftover point to the arc with a
    // line. Angles grow clockwise on screen, so 0.2 to 0.8 pi passes through the lowest point and
    // makes a smile.
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), 90, h * 0.47, 9, 0.2 * M_PI, 0.8 * M_PI);
    p.outline(3, kInk);
    p.text("Loading", w * 0.62, h * 0.36, 44, hex(0xff7eb6), 6, kWhite);
    const uint32_t dots[] = {0x5cd67a, 0x4fc3f7, 0xb48cff};
    for (int i = 0; i < 3; ++i) {
        p.circle(w * 0.5 + i * 40, h * 0.64, 12);
        p.fillOutline(hex(dots[i]), 3);
    }
}

// photo-frame: a border round the whole picture, clear in the middle.
void photoFrame(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    cairo_t* cr = p.cr();
    // The outer rectangle and the inner one run the same way round, so the winding rule would fill
    // the middle as well. Even-odd counts the middle as outside and leaves it clear.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // Starts the inner shape without a line from the rectangle's corner to the first arc.
    cairo_new_sub_path(cr);
    {
        double x = 34, y = 34, ww = w - 68, hh = h - 68, rr = 30;
        cairo_arc(cr, x + rr, y + rr, rr, M_PI, 1.5 * M_PI);
        cairo_arc(cr, x + ww - rr, y + rr, rr, 1.5 * M_PI, 2 * M_PI);
        cairo_arc(cr, x + ww - rr, y + hh - rr, rr, 0, 0.5 * M_PI);
        cairo_arc(cr, x + rr, y + hh - rr, rr, 0.5 * M_PI, M_PI);
        cairo_close_path(cr);
    }
    p.fillOutline(hex(0xff9ec4), 5);
    // Puts back the winding rule for the hearts and stars, because the fill rule stays set on the
    // context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const uint32_t colours[] = {0xffd93b, 0x5ab8ff, 0x5cd67a, 0xffffff};
    int i = 0;
    // The border is 34 wide, so 17 is its middle line. The lower hearts are shifted by 45, half a
    // step, and take the colour two places on. With w = 400 the upper ones stand at 60, 150, 240
    // and 330.
    for (double x = 60; x < w - 40; x += 90, ++i) {
        p.heart(x, 17, 18);
        p.fill(hex(colours[i % 4]));
        p.heart(x + 45, h - 17, 18);
        p.fill(hex(colours[(i + 2) % 4]));
    }
    // Here i runs on from the hearts, so the colours down the sides continue the sequence instead
    // of starting again.
    for (double y = 80; y < h - 60; y += 90, ++i) {
        p.star(17, y, 11, 5, 5);
        p.fill(hex(colours[i % 4]));
        p.star(w - 17, y + 45, 11, 5, 5);
        p.fill(hex(colours[(i + 1) % 4]));
    }
}

// banner: the ribbon over the finished photo. It stands at design (320, 480) on a 3:2 screen
// and (270, 480) on a 16:9 one, over the left wardrobe's top; it keeps to the left of its
// picture so that the window between the wardrobes stays in view.
void banner(Painter& p, const PictureRequest& r)
{
    const double w = r.width * 0.72, h = r.height;
    for (int side = 0; side < 2; ++side) {
        double x = side ? w - 56 : 0;
        // Five corners of the left tail, the last one the notch, cut 20 deep halfway between y =
        // 30 and y = h - 20.
        const double tail[] = {x, 30, x + 56, 30, x + 56, h - 20, x, h - 20, x + 20, (h + 10) / 2};
        double flipped[10];
        for (int i = 0; i < 5; ++i) {
            // Mirrors the tail about its own middle: x becomes x + 56 and the notch at x + 20
            // becomes x + 36, so it opens to the right.
            flipped[2 * i] = side ? 2 * x + 56 - tail[2 * i] : tail[2 * i];
            flipped[2 * i + 1] = tail[2 * i + 1];
        }
        p.polygon(flipped, 5);
        p.fillOutline(hex(0xff5a7a), 3.5);
    }
    // Painted after the tails: it begins at 34 and they reach in to 56, so their inner ends are
    // hidden behind it on both sides.
    p.roundRect(34, 12, w - 68, h - 42, 18);
    p.fillOutline(hex(0xff7eb6), 4);
    double size = p.fitText("Well done!", w - 110, 46);
    p.text("Well done!", w / 2, (h - 30) / 2 + 12, size, kWhite, 6, kInk);
    p.text("Well done!", w / 2, (h - 30) / 2 + 12, size, kWhite);
    p.star(58, 22, 14, 6, 5);
    p.fillOutline(hex(0xffd93b), 2.5);
    p.star(w - 58, 22, 14, 6, 5);
    p.fillOutline(hex(0xffd93b), 2.5);
}

void linkLabel(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    p.roundRect(2, 4, w - 4, h - 8, (h - 8) / 2);
    p.fillOutline(hex(0xeaf4ff), 3);
    // The size is measured from this wording, so the string here and the one drawn below must stay
    // the same.
    double size = p.fitText("Read our privacy policy", w - 40, h * 0.46);
    p.text("Read our privacy policy", w / 2, h / 2, size, hex(0x2f6fd0));
    p.line(30, h - 14, w - 30, h - 14, 2.5, hex(0x2f6fd0));
}

// speech-text WORDS: a speech bubble with a few words.
void speechText(Painter& p, const PictureRequest& r)
{
    drawSpeechBubble(p, 4, 4, r.width - 8, r.height - 8);
    // Takes all the arguments from the first on, so the words may contain spaces, unlike the
    // single word of a label button.
    std::string words = r.rest(0);
    double size = p.fitText(words, r.width - 40, r.height * 0.3);
    p.text(words, r.width / 2, r.height * 0.42, size, hex(0xff5a7a));
}

} // namespace

// These names are what the recipes in the asset table begin with, so a renamed drawing needs its
// table lines changed too.
void addInterfaceArt(RecipeBook& book)
{
    book.add("icon-button", iconButton);
    book.add("label-button", labelButton);
    book.add("hand", hand);
    book.add("star", star);
    book.add("bubble", bubble);
    book.add("adload", adload);
    book.add("photo-frame", photoFrame);
    book.add("banner", banner);
    book.add("link-label", linkLabel);
    book.add("speech-text", speechText);
}

} // namespace assets
