// The rooms and landscapes behind every scene (960 x 640), the sky and its rays, the night,
// and the pieces of the main menu and the wash selection.
#include "ArtParts.h"
#include "RecipeBook.h"

#include <cmath>

namespace assets {

namespace {

const Rgb kWhite = {1, 1, 1};
// Y() is tied to this height, so it suits the 640-high backgrounds; the smaller pieces, such as
// the title or the buttons, work in image coordinates directly.
const double kH = 640;

// Design y (up) to image y (down) for a 960 x 640 background.
double Y(double designY) { return kH - designY; }

// Sets the path without painting it; the caller fills it next. The new path drops whatever an
// earlier shape left behind, which would otherwise be filled along with the rectangle.
void rect(Painter& p, double x, double y, double w, double h)
{
    cairo_new_path(p.cr());
    cairo_rectangle(p.cr(), x, y, w, h);
}

// Paints from back to front: wall, dots, floor, floor lines, then the skirting board. floorTop is
// a design height: 190 puts the edge at image y 450, with the wall above it and 190 rows of floor
// below.
void wallAndFloor(Painter& p, Rgb wall, Rgb wallDots, double floorTop, Rgb floor, Rgb floorLine)
{
    rect(p, 0, 0, 960, Y(floorTop));
    p.fill(wall);
    // Odd rows are shifted by half the 48-pixel spacing. The last row may reach past the wall: for
    // an edge at 450, row 9 has its dots at y 456, and the floor painted afterwards hides them.
    for (int row = 0; row * 48 < Y(floorTop); ++row) {
        for (int col = 0; col < 21; ++col) {
            p.circle(col * 48 + (row % 2) * 24, 24 + row * 48, 5);
            p.fill(wallDots);
        }
    }
    rect(p, 0, Y(floorTop), 960, kH - Y(floorTop));
    p.fill(floor);
    // Seven lines cut the floor into eight equal strips; a floor of 190 rows gets one every 23.75
    // pixels.
    for (int i = 1; i < 8; ++i) {
        double y = Y(floorTop) + (kH - Y(floorTop)) * i / 8.0;
        p.line(0, y, 960, y, 2, floorLine, 0.6);
    }
    p.line(0, Y(floorTop), 960, Y(floorTop), 6, kInk, 0.8);
    // The board covers the 18 rows above the floor's edge and, being painted after the ink line,
    // lightens that line's upper half.
    rect(p, 0, Y(floorTop) - 18, 960, 18);
    p.fill(kWhite, 0.85);
}

// Fills everything from a sine-shaped crest down to the bottom of the image, so nearer hills have
// to be drawn after farther ones. period divides x inside the sine, so a full wave is 2 pi times
// as long: 140 gives about 880 pixels. With baseY 300 and amplitude 24 the crest stays between
// design heights 276 and 324.
void hill(Painter& p, double baseY, double amplitude, double period, double phase, Rgb c)
{
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= 960; x += 8) {
        cairo_line_to(cr, x, Y(baseY + amplitude * std::sin(x / period + phase)));
    }
    cairo_line_to(cr, 960, kH);
    cairo_close_path(cr);
    p.fillOutline(c, 4);
}

// x and y are the top left corner in image coordinates, so callers turn a design height into y
// with Y(). The pane lies 12 pixels inside the frame, and its outline is drawn last to cover the
// ends of the crossbars.
void window(Painter& p, double x, double y, double w, double h)
{
    p.roundRect(x, y, w, h, 14);
    p.fillOutline(hex(0xffffff), 5);
    p.roundRect(x + 12, y + 12, w - 24, h - 24, 8);
    p.fillVertical(y, hex(0x8fd8ff), y + h, hex(0xd8f4ff));
    // A cloud seen through the glass, kept inside it.
    p.save();
    // The clip is needed for small windows: at 110 x 110 the cloud's scale is 0.385 and its left
    // puff starts about 6 pixels from the window's edge, while the pane starts at 12. The restore
    // lifts the clip again for the bars.
    p.roundRect(x + 12, y + 12, w - 24, h - 24, 8);
    cairo_clip(p.cr());
    drawCloud(p, x + w * 0.35, y + h * 0.35 + 6, std::fmin(w, h) * 0.0035);
    p.restore();
    p.line(x + w / 2, y + 12, x + w / 2, y + h - 12, 6, kWhite);
    p.line(x + 12, y + h / 2, x + w - 12, y + h / 2, 6, kWhite);
    p.roundRect(x + 12, y + 12, w - 24, h - 24, 8);
    p.outline(3, kInk);
}

// Hangs a string across the full 960 pixels from height y at both ends, with 16 flags on it spaced
// 60 pixels apart, the first at x 30.
void bunting(Painter& p, double y, double sag)
{
    cairo_t* cr = p.cr();
    const uint32_t flags[] = {0xff7eb6, 0xffd93b, 0x5ab8ff, 0x5cd67a, 0xb48cff};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 320, y + sag, 640, y + sag, 960, y);
    p.outline(3, kInk);
    for (int i = 0; i < 16; ++i) {
        double t = (i + 0.5) / 16, x = t * 960;
        // This is the height of the curve above at t: with both control points sag lower, a cubic
        // Bezier drops by 3t(1 - t) times sag, and 4 times 0.75 is that 3. The control points at
        // 320 and 640 make x equal to 960t. A sag of 60 puts the middle 45 pixels down. Changing
        // the curve without this formula would take the flags off the string.
        double yy = y + sag * 4 * t * (1 - t) * 0.75;
        const double tri[] = {x - 16, yy, x + 16, yy, x, yy + 30};
        p.polygon(tri, 3);
        p.fillOutline(hex(flags[i % 5]), 2.5);
    }
}

// ---- sky, rays, night ----------------------------------------------------------------------

// sky: every scene places it at (480, 409), so its top 89 rows lie above the screen's top
// edge; they show only when a banner's room squeezes the scene, and then belong to the
// banner, not to the sky (in the living room they would be sky above the wall), so they stay
// clear.
void sky(Painter& p, const PictureRequest& r)
{
    // The picture's top edge is at design height 409 + height / 2, and what exceeds 640 is left
    // clear. For a height of 640 that is 409 + 320 - 640 = 89.
    const double top = 409 + r.height / 2.0 - 640;
    rect(p, 0, top, r.width, r.height - top);
    p.fillVertical(top, hex(0x5cc3ff), r.height, hex(0xd9f3ff));
    drawCloud(p, 180, 170, 1.0);
    drawCloud(p, 560, 150, 0.8);
    drawCloud(p, 860, 210, 0.7);
}

// The centre and radius come from the width alone, so the picture has to be square for the rays to
// sit in its middle.
void rays(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2, rad = r.width / 2;
    cairo_t* cr = p.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, rad);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.22);
    // The last stop is fully transparent at the radius where the wedges end, so they fade out
    // without a visible rim.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    for (int i = 0; i < 18; ++i) {
        double a = i * 2 * M_PI / 18;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        // Each wedge spans 10 degrees and the next one starts 20 degrees on, which leaves gaps as
        // wide as the rays.
        cairo_arc(cr, c, c, rad, a, a + M_PI / 18);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    // The context holds its own reference to the pattern once it is set as source; this gives up
    // the one from its creation.
    cairo_pattern_destroy(g);
}

void night(Painter& p, const PictureRequest& r)
{
    rect(p, 0, 0, r.width, r.height);
    p.fillVertical(0, hex(0x141a4a), r.height, hex(0x2a2f6e), 0.55);
    // A crescent moon: the full disc less a disc shifted to the upper right.
    cairo_t* cr = p.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    cairo_arc(cr, 150, 110, 46, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 174, 94, 40, 0, 2 * M_PI);
    p.save();
    cairo_new_path(cr);
    // The clip confines what follows to the full disc. Filling the whole image less the shifted
    // disc, by the even-odd rule, then leaves just the crescent.
    cairo_arc(cr, 150, 110, 46, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, r.width, r.height);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 174, 94, 40, 0, 2 * M_PI);
    p.fill(hex(0xfff3b0));
    p.restore();
    // The even-odd rule was set before the save, so the restore does not undo it; it is reset by
    // hand for the shapes drawn later.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 24; ++i) {
        // The multiples and remainders scatter the stars the same way on every run, with x in 40
        // to 939 and y in 30 to 259. Star 6, for example, lands at (178, 152).
        double x = 40 + (i * 173) % 900, y = 30 + (i * 97) % 230;
        p.star(x, y, 6 + i % 4, 2.5, 4 + (i % 2));
        p.fill(hex(0xfff3b0), 0.9);
    }
}

// ---- main menu -----------------------------------------------------------------------------

void menuBg(Painter& p, const PictureRequest&)
{
    // The farther hill comes first and the nearer one over it. Nothing is painted above the
    // crests, so the picture stays transparent there.
    hill(p, 300, 24, 140, 0.5, hex(0x9be37d));
    hill(p, 240, 18, 90, 2.0, hex(0x74cf5f));
    // A garden path and flowers in the grass.
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 380, kH);
    // The path narrows with distance: it is 320 pixels wide at the bottom edge, from 380 to 700,
    // and 80 wide at design height 232, from 560 to 640.
    cairo_curve_to(cr, 420, Y(120), 520, Y(220), 560, Y(232));
    cairo_line_to(cr, 640, Y(232));
    cairo_curve_to(cr, 620, Y(200), 640, Y(100), 700, kH);
    cairo_close_path(cr);
    p.fillOutline(hex(0xf7dfb0), 3);
    const uint32_t petals[] = {0xff7eb6, 0xffd93b, 0xffffff, 0xb48cff};
    for (int i = 0; i < 14; ++i) {
        // The heights run from 20 to 209, which keeps the flowers' centres under the near hill's
        // lowest crest at 240 - 18 = 222.
        double x = 20 + (i * 137) % 930, y = 20 + (i * 61) % 190;
        drawFlower(p, x, Y(y), 0.7 + (i % 3) * 0.15, hex(petals[i % 4]));
    }
    drawTree(p, 400, Y(300), 0.9, hex(0x5cc65a));
    drawTree(p, 930, Y(290), 0.8, hex(0x4fb85a));
}

// Draws the word letter by letter, so that each gets its own colour and height, then a pill with
// the subtitle under it.
void title(Painter& p, const PictureRequest& r)
{
    const char* word = "Pebblebrook";
    const uint32_t colours[] = {0xff5a7a, 0xffb03b, 0xffd93b, 0x5cd67a, 0x4fc3f7, 0xb48cff};
    cairo_t* cr = p.cr();
    double size = p.fitText(word, r.width - 30, 78);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t all;
    cairo_text_extents(cr, word, &all);
    // The width of the whole word gives the starting x that centres it; the letters then move x on
    // by their own advances.
    double x = (r.width - all.x_advance) / 2;
    for (int i = 0; word[i]; ++i) {
        // One byte is taken as one letter, which holds for plain ASCII; a multi-byte UTF-8
        // character would be cut apart.
        char letter[2] = {word[i], 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter, &e);
        // The baseline sways by up to 6 pixels around y 72; letter 2, for instance, sits at about
        // 77.8.
        double y = 72 + std::sin(i * 0.9) * 6;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, letter);
        cairo_set_line_width(cr, 10);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgb(cr, kWhite.r, kWhite.g, kWhite.b);
        // The path is kept for the coloured fill that follows. The white stroke is 10 wide, so 5
        // pixels of it lie outside the letter, and the thinner outline leaves most of that showing
        // as a border.
        cairo_stroke_preserve(cr);
        p.fillOutline(hex(colours[i % 6]), 3);
        x += e.x_advance;
    }
    p.roundRect(r.width / 2 - 120, 92, 240, 34, 17);
    p.fillOutline(hex(0xff7eb6), 3);
    p.text("Baby's Laundry Day", r.width / 2, 109, 20, kWhite);
}

// Meant for a square picture, as the centre comes from the width. The garments overlap in the
// order drawn and the bubbles go on top.
void drumClothes(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    p.circle(c, c, c - 2);
    p.fill(hex(0x3a6ea5));
    drawGarment(p, 6, GarmentState::Plain, c - 62, c - 58, 62, 62, 3);
    drawGarment(p, 1, GarmentState::Plain, c + 2, c - 52, 56, 56, 3);
    drawGarment(p, 7, GarmentState::Plain, c - 30, c + 4, 60, 56, 3);
    for (int i = 0; i < 5; ++i) {
        // Steps of 1.3 radians are about 74.5 degrees, so five bubbles go almost evenly around the
        // circle of radius 50.
        double a = i * 1.3;
        p.circle(c + std::cos(a) * 50, c + std::sin(a) * 50, 6);
        p.fillOutline(hex(0xeaf8ff), 1.5, 0.9);
    }
}

void portRing(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    cairo_t* cr = p.cr();
    // Under the even-odd rule the inner circle becomes a hole, so the outlined ring does not cover
    // what lies behind the glass. With c = 100 the ring runs from radius 76 to 96. The rule is set
    // back to winding before the next shapes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, c - 4, 0, 2 * M_PI);
    // Without a new sub-path cairo would join the two circles with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, c * 0.76, 0, 2 * M_PI);
    p.fillOutline(hex(0xdfe8f2), 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    p.circle(c, c, c * 0.76);
    p.fill(hex(0xbfe8ff), 0.18);
    cairo_new_path(cr);
    // Angles grow clockwise because y points down, so 1.1 pi to 1.45 pi is the upper left, where
    // the glass gets its highlight.
    cairo_arc(cr, c, c, c * 0.62, M_PI * 1.1, M_PI * 1.45);
    p.outline(7, kWhite, 0.75);
    p.roundRect(r.width - 24, c - 20, 16, 40, 8);
    p.fillOutline(hex(0x9fb2c6), 3);
}

void menuDecor(Painter& p, const PictureRequest& r)
{
    // Rows hold x, y and radius. The positions are fixed and ignore the requested size; the shapes
    // reach x 160 and about y 107 before outlines, so a smaller picture would cut them.
    const double b[][3] = {{30, 70, 20}, {70, 40, 14}, {104, 76, 24}, {140, 34, 12}, {150, 86, 10}};
    for (const auto& d : b) {
        p.circle(d[0], d[1], d[2]);
        p.fillOutline(hex(0xeaf8ff), 2.5, 0.75);
        p.circle(d[0] - d[2] * 0.35, d[1] - d[2] * 0.35, d[2] * 0.25);
        p.fill(kWhite);
    }
    p.star(36, 22, 14, 6, 5);
    p.fillOutline(hex(0xffd93b), 2.5);
    p.star(128, 98, 9, 4, 5);
    p.fillOutline(hex(0xff7eb6), 2);
    (void)r;
}

void menuMachine(Painter& p, const PictureRequest& r)
{
    // The door ring sits at design (211.5, 164) and the machine at (187.5, 194.5).
    double doorX = 211.5 - (187.5 - r.width / 2.0);
    // Both are distances from the picture's top left corner. The x offset is the door's less the
    // picture's left edge, while y is turned round because design heights go up. A picture of 300
    // x 340 would have the door at (174, 200.5).
    double doorY = (194.5 + r.height / 2.0) - 164;
    drawWashingMachine(p, 6, 6, r.width - 12, r.height - 12, doorX, doorY, 86, DrumLook::Hole);
    // Behind the turning clothes the drum is dark.
    cairo_t* cr = p.cr();
    // With this operator new paint goes beneath what is already there, so the dark disc shows
    // through transparent parts of the drum and leaves the machine's opaque pixels alone. The
    // operator is put back at the end, since later drawing would otherwise also land underneath.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    // One pixel wider than the 86 passed for the door, so that no clear seam is left around the
    // hole.
    p.circle(doorX, doorY, 87);
    p.fill(hex(0x27507e));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The two basket calls use the same box and differ in their flag. The garments go between them, so
// whatever the second call paints lies in front of the clothes; swapping the order would lose
// that.
void menuBasket(Painter& p, const PictureRequest& r)
{
    drawBasket(p, false, 10, 20, r.width - 20, r.height - 24);
    drawGarment(p, 8, GarmentState::Plain, 28, 14, 74, 74, 3);
    drawGarment(p, 10, GarmentState::Plain, 80, 4, 76, 76, 3);
    drawGarment(p, 7, GarmentState::Plain, 126, 12, 70, 70, 3);
    drawBasket(p, true, 10, 20, r.width - 20, r.height - 24);
}

// The 3 pixels taken off the radius leave room for the face's outline, half of whose 4-pixel width
// lies outside the circle.
void sunFace(Painter& p, const PictureRequest& r) { drawSunFace(p, r.width / 2, r.height / 2, r.width / 2 - 3); }

// The disc has the same radius as the inner corners of the rays, 0.3 of the width, so it covers
// the star's middle and leaves the points showing.
void sunRays(Painter& p, const PictureRequest& r)
{
    drawSunRays(p, r.width / 2, r.height / 2, r.width * 0.3, r.width / 2 - 3);
    p.circle(r.width / 2, r.height / 2, r.width * 0.3);
    p.fillOutline(hex(0xffd93b), 3.5);
    p.circle(r.width / 2 - 12, r.height / 2 - 12, r.width * 0.1);
    p.fill(hex(0xfff3a0));
}

void playRing(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    const uint32_t colours[] = {0xff5a7a, 0xffd93b, 0x5cd67a, 0x4fc3f7, 0xb48cff, 0xffb03b};
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The beads sit every 30 degrees and reach c - 4 from the centre, which keeps their
        // outlines inside the picture. Six colours over twelve beads give opposite beads the same
        // colour.
        p.circle(c + std::cos(a) * (c - 14), c + std::sin(a) * (c - 14), 10);
        p.fillOutline(hex(colours[i % 6]), 3);
    }
    p.circle(c, c, c - 30);
    p.outline(5, kWhite, 0.8);
}

void playButton(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    // The shadow is the button's disc moved down by 4. Its lowest point is at 2c - 2, still within
    // the picture, which the radius of c - 6 allows for.
    p.circle(c, c + 4, c - 6);
    p.fill(kInk, 0.25);
    p.circle(c, c, c - 6);
    p.fillOutline(hex(0x5cd67a), 5);
    // The triangle reaches 34 to the right but 20 to the left, because its weight lies near the
    // flat side; its centroid is then just 2 pixels left of the centre.
    const double tri[] = {c - 20, c - 32, c - 20, c + 32, c + 34, c};
    p.polygon(tri, 3);
    p.fillOutline(kWhite, 4);
    // The triangle replaced the path, so the disc is set again before shine() is called.
    p.circle(c, c, c - 6);
    p.shine(0, 0, r.width, r.height, 0.4);
}

// ---- wash selection ------------------------------------------------------------------------

void selectionBg(Painter& p, const PictureRequest&)
{
    wallAndFloor(p, hex(0xfff1c9), hex(0xffe39a), 190, hex(0xf2b36b), hex(0xd98b45));
    // The rug spans design heights 40 to 180, under the floor's top edge at 190, so it does not
    // climb the wall.
    p.ellipse(470, Y(110), 380, 70);
    p.fillOutline(hex(0xb9e6ff), 4);
    p.ellipse(470, Y(110), 320, 50);
    p.outline(4, kWhite, 0.8);
    bunting(p, 30, 60);
}

void windowGlass(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    cairo_t* cr = p.cr();
    // The even-odd rule makes the inner rectangle an opening in the frame. The panes are not
    // filled, so a picture placed behind shows through, crossed by the middle bar and the two
    // glints.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    p.roundRect(0, 0, w, h, 16);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 16, 16, w - 32, h - 32);
    p.fillOutline(kWhite, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    p.line(w / 2, 16, w / 2, h - 16, 8, kWhite);
    p.line(w / 2, 16, w / 2, h - 16, 2, kInk, 0.4);
    p.line(40, 40, 90, 90, 6, kWhite, 0.5);
    p.line(40, 70, 70, 100, 4, kWhite, 0.5);
    // Curtains at the sides.
    for (int side = 0; side < 2; ++side) {
        // Side 0 starts at the left edge and side 1 at w - 34. Being 34 wide, the curtains cover
        // the 16-pixel uprights of the frame.
        double x = side ? w - 34 : 0;
        p.roundRect(x, 0, 34, h, 14);
        p.fillOutline(hex(0xff9ec4), 3);
    }
}

void windowView(Painter& p, const PictureRequest& r)
{
    rect(p, 0, 0, r.width, r.height);
    // The sky fills the whole picture first and the grass is laid over it, rising from the bottom
    // left corner to 0.8 of the height, measured from the top, at the right edge.
    p.fillVertical(0, hex(0x5cc3ff), r.height, hex(0xd9f3ff));
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, r.height);
    cairo_curve_to(cr, 80, r.height * 0.7, 200, r.height * 0.75, r.width, r.height * 0.8);
    cairo_line_to(cr, r.width, r.height);
    cairo_close_path(cr);
    p.fill(hex(0x8fdc6f));
    drawCloud(p, 240, 60, 0.5);
}

void choiceMachine(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    drawWashingMachine(p, 10, 10, w - 20, h - 20, w / 2, h * 0.58, w * 0.3, DrumLook::Closed);
}

// Works from back to front: the tub, the water's surface, the shirt, the hands and last the foam,
// which hides where the shirt and hands meet the water.
void choiceHands(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    cairo_t* cr = p.cr();
    // A wash tub full of foam, a little shirt in it and two hands rubbing it.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, h * 0.45);
    cairo_line_to(cr, w - 14, h * 0.45);
    cairo_curve_to(cr, w - 24, h - 8, 24, h - 8, 14, h * 0.45);
    cairo_close_path(cr);
    p.fillOutline(hex(0x8fd3ff), 4);
    p.ellipse(w / 2, h * 0.45, w / 2 - 14, 22);
    p.fillOutline(hex(0x7fd4ff), 3.5);
    drawGarment(p, 1, GarmentState::Plain, w / 2 - 40, h * 0.12, 80, 72, 3.5);
    Rgb skin = hex(0xf7c9a0);
    for (int side = 0; side < 2; ++side) {
        double cx = side ? w * 0.7 : w * 0.3;
        p.save();
        p.translate(cx, h * 0.36);
        // The hand is drawn once, with its fingers towards positive x, and mirrored for the right
        // side, so both point to the middle. Turning after the mirroring makes the tilts
        // symmetrical too; the other order would lean both hands the same way.
        if (side) p.scale(-1, 1);
        p.rotate(-25);
        p.roundRect(-30, -20, 60, 40, 18);
        p.fillOutline(skin, 3.5);
        for (int f = 0; f < 4; ++f) {
            // The fingers are 10 high and 10 apart, so the four of them fill the span from -18 to
            // 22 without gaps.
            p.roundRect(22, -18 + f * 10, 22, 10, 5);
            p.fillOutline(skin, 2.5);
        }
        p.roundRect(-18, -30, 14, 24, 7);
        p.fillOutline(skin, 2.5);
        p.roundRect(-56, -16, 30, 32, 10);
        p.fillOutline(hex(0xff8fab), 3);
        p.restore();
    }
    for (int i = 0; i < 10; ++i) {
        // The circles rise by 10 on every second step and take radii of 11, 14 and 17 in turn.
        // Their x values are fixed, from 36 to 261, and do not follow the picture's width.
        p.circle(36 + i * 25, h * 0.46 - (i % 2) * 10, 11 + (i % 3) * 3);
        p.fillOutline(kWhite, 1.8);
    }
}

// ---- the road: four strips side by side, joined seamlessly -------------------------------

// Height of the far hills at global x (strips side by side, 960 each).
double hillTop(double gx) { return 250 + 36 * std::sin(gx / 230.0) + 16 * std::sin(gx / 97.0); }

// cx is the middle and groundY a design height, unlike the image y that drawTree() takes. The
// eaves stand out 24 on both sides. A house with w 180 and h 120 on ground 230 has its wall top at
// 350 and its roof's tip at 350 + 81 = 431.
void house(Painter& p, double cx, double groundY, double w, double h, Rgb wall, Rgb roof)
{
    p.roundRect(cx - w / 2, Y(groundY + h), w, h, 10);
    p.fillOutline(wall, 4);
    const double tri[] = {cx - w / 2 - 24,          Y(groundY + h - 4), cx + w / 2 + 24, Y(groundY + h - 4), cx,
                          Y(groundY + h + w * 0.45)};
    p.polygon(tri, 3);
    p.fillOutline(roof, 4);
    p.roundRect(cx - w * 0.36, Y(groundY + h * 0.82), w * 0.24, h * 0.3, 6);
    p.fillOutline(hex(0xbfe8ff), 3);
    p.roundRect(cx + w * 0.12, Y(groundY + h * 0.82), w * 0.24, h * 0.3, 6);
    p.fillOutline(hex(0xbfe8ff), 3);
}

void road(Painter& p, const PictureRequest& r)
{
    int strip = r.intArg(0, 1);
    // Strip 2 starts at global x 960, exactly where strip 1 ends. Both loops below include x =
    // 960, so neighbouring strips compute the same hill height at their shared edge.
    double offset = (strip - 1) * 960.0;
    cairo_t* cr = p.cr();
    // Far hills, continuous from strip to strip.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= 960; x += 4) cairo_line_to(cr, x, Y(hillTop(offset + x)));
    cairo_line_to(cr, 960, kH);
    cairo_close_path(cr);
    p.fill(hex(0x9be37d));
    // The crest is traced a second time as an open path for the ink. Outlining the closed shape
    // would also draw lines down the strip's sides, and these would show as seams.
    cairo_new_path(cr);
    for (int x = 0; x <= 960; x += 4) {
        if (x == 0)
            cairo_move_to(cr, x, Y(hillTop(offset + x)));
        else
            cairo_line_to(cr, x, Y(hillTop(offset + x)));
    }
    p.outline(4, kInk);
    // Scenery of each strip, kept away from the strip's edges.
    if (strip == 1) {
        // Home: the house, its drive down to the road.
        cairo_new_path(cr);
        // The drive reaches down to 118, but the verge painted later covers it up to 150. That is
        // why the scenery has to be drawn before the bands.
        cairo_move_to(cr, 380, Y(118));
        cairo_line_to(cr, 400, Y(262));
        cairo_line_to(cr, 490, Y(262));
        cairo_line_to(cr, 512, Y(118));
        cairo_close_path(cr);
        p.fillOutline(hex(0xd6dde6), 3);
        house(p, 444, 262, 300, 190, hex(0xfff1c9), hex(0xff7e5f));
        p.roundRect(390, Y(380), 108, 118, 8);
        p.fillOutline(hex(0xffb03b), 3.5);
        drawTree(p, 180, Y(230), 1.0, hex(0x5cc65a));
        drawTree(p, 740, Y(235), 0.9, hex(0x4fb85a));
        drawFlower(p, 620, Y(200), 1, hex(0xff7eb6));
    } else if (strip == 2) {
        drawTree(p, 140, Y(240), 1.1, hex(0x5cc65a));
        house(p, 420, 230, 180, 120, hex(0xd8f0ff), hex(0x5aa9e6));
        drawTree(p, 650, Y(240), 0.8, hex(0x7dd36a));
        drawTree(p, 820, Y(236), 1.0, hex(0x4fb85a));
    } else if (strip == 3) {
        drawTree(p, 120, Y(236), 0.9, hex(0x7dd36a));
        // A little park with a pond.
        p.ellipse(400, Y(190), 130, 28);
        p.fillOutline(hex(0x7fd4ff), 4);
        house(p, 700, 236, 170, 120, hex(0xffe0f0), hex(0xb48cff));
        drawTree(p, 880, Y(236), 0.8, hex(0x5cc65a));
    } else {
        // The shopping mall with its car park, where the car stands at (480, 252).
        p.roundRect(250, Y(290), 460, 172, 10);
        p.fillOutline(hex(0xd6dde6), 3);
        // The building's lower edge is at 540 - 252 = 288, which overlaps the car park's top at
        // 290 by 2 so that no gap shows.
        p.roundRect(220, Y(540), 520, 252, 16);
        p.fillOutline(hex(0xffe0f0), 4);
        p.roundRect(300, Y(530), 360, 60, 14);
        p.fillOutline(hex(0xff7eb6), 4);
        p.text("BABY SHOP", 480, Y(500), 40, kWhite, 0);
        for (int i = 0; i < 4; ++i) {
            // The four windows start at x 246, 366, 486 and 606 and end at design height 380,
            // where the entrance below them begins.
            p.roundRect(246 + i * 120, Y(450), 80, 70, 8);
            p.fillOutline(hex(0xbfe8ff), 3);
        }
        p.roundRect(420, Y(380), 120, 90, 8);
        p.fillOutline(hex(0x8fd3ff), 3.5);
        for (int i = 0; i < 5; ++i) {
            // The bay lines lean 30 pixels to the right on their way up from 150, the upper edge
            // of the verge.
            p.line(270 + i * 100, Y(150), 300 + i * 100, Y(280), 4, kWhite, 0.9);
        }
        drawTree(p, 110, Y(236), 0.9, hex(0x5cc65a));
        drawTree(p, 860, Y(236), 1.0, hex(0x4fb85a));
    }
    // Grass verge, kerb, road and its dashes; all bands are the same on every strip.
    rect(p, 0, Y(150), 960, 32);
    p.fill(hex(0x74cf5f));
    p.line(0, Y(150), 960, Y(150), 4, kInk);
    // The bands meet without gaps: verge from 150 to 118, kerb from 118 to 108, road from 108 to
    // 0. The ink lines follow the fills so that no band covers them.
    rect(p, 0, Y(118), 960, 10);
    p.fill(hex(0xf4f8ff));
    rect(p, 0, Y(108), 960, 108);
    p.fill(hex(0x6b6f86));
    p.line(0, Y(118), 960, Y(118), 4, kInk);
    p.line(0, Y(108), 960, Y(108), 3, kInk);
    for (int x = 0; x < 960; x += 120) {
        // 960 is eight times 120, and a dash starts 30 after its step and is 60 long. That leaves
        // 30 at both ends of a strip, so the gap across a join is 60, like the gaps within it.
        p.roundRect(x + 30, Y(58), 60, 10, 5);
        p.fill(hex(0xffe98a));
    }
}

// ---- rooms ---------------------------------------------------------------------------------

void shopBg(Painter& p, const PictureRequest&)
{
    wallAndFloor(p, hex(0xffe0ec), hex(0xffc6da), 200, hex(0xf4f8ff), hex(0xc9d6e3));
    // Floor tiles.
    for (int i = 0; i < 12; ++i) p.line(i * 90, Y(200), i * 90 - 140 + i * 24, kH, 2, hex(0xc9d6e3));
    rect(p, 0, 0, 960, 24);
    p.fill(hex(0xff9ec4));
    p.line(0, 24, 960, 24, 4, kInk);
    window(p, 30, Y(560), 150, 140);
    window(p, 790, Y(560), 140, 140);
}

void houseBg(Painter& p, const PictureRequest&)
{
    // Grass and a path; the house on the left with its wide sliding door; sky left clear.
    hill(p, 200, 10, 120, 0, hex(0x8fdc6f));
    rect(p, 0, Y(20), 960, 20);
    p.fill(hex(0xd6dde6));
    // House wall with roof.
    p.roundRect(-20, Y(460), 700, 460, 10);
    p.fillOutline(hex(0xfff1c9), 5);
    // The eaves lie 10 below the wall's top and the tip touches the image's top edge. The left
    // corner is outside the picture, as is the wall's left side, so the house runs off the screen.
    const double roof[] = {-40, Y(450), 700, Y(450), 330, Y(640)};
    p.polygon(roof, 3);
    p.fillOutline(hex(0xff7e5f), 5);
    window(p, 460, Y(440), 170, 82);
    // The door's frame runs from the screen's left edge to x 650: the doorway the two leaves
    // close (x 24-414) and, on its right, the fixed panel that the right leaf slides in front
    // of when it opens (it ends at x 451-641); the left leaf slides off the screen.
    p.roundRect(-12, Y(354), 668, 340, 12);
    p.fillOutline(hex(0xffb36b), 5);
    p.roundRect(420, Y(340), 222, 320, 8);
    p.fillOutline(hex(0xd8f0ff), 4);
    p.line(470, Y(320), 540, Y(60), 10, kWhite, 0.6);
    p.line(520, Y(320), 580, Y(100), 6, kWhite, 0.5);
    // Drawn after the frame and the fixed panel, so this rail lies across the top of both.
    p.roundRect(-12, Y(354), 668, 14, 6);
    p.fillOutline(hex(0xd98b45), 3);
    // Inside the doorway, the hall in depth: a floor rising to the back wall at 235, where
    // the mother stands when she is in (her feet at 201 to 229 as the window's shape goes).
    cairo_t* cr = p.cr();
    // The floor is 390 wide at the front and 262 at the back. The side walls, ceiling and back
    // wall reuse these corners, so moving one means changing it in the other shapes as well.
    const double floorPts[] = {24, Y(20), 414, Y(20), 350, Y(235), 88, Y(235)};
    p.polygon(floorPts, 4);
    p.fill(hex(0xf2b36b));
    for (int i = 1; i < 5; ++i) {
        double t = i / 5.0;
        // t moves both ends along the floor's slanted sides. At t = 0.4 the board line runs from x
        // 49.6 to 388.4 at height 106.
        p.line(24 + (88 - 24) * t, Y(20 + 215 * t), 414 + (350 - 414) * t, Y(20 + 215 * t), 2.5, hex(0xd98b45), 0.6);
    }
    const double leftWall[] = {24, Y(20), 88, Y(235), 88, Y(322), 24, Y(340)};
    p.polygon(leftWall, 4);
    p.fill(hex(0xffd9a8));
    const double rightWall[] = {414, Y(20), 350, Y(235), 350, Y(322), 414, Y(340)};
    p.polygon(rightWall, 4);
    p.fill(hex(0xffd9a8));
    // The back wall fills what the other surfaces leave open: 88 + 262 = 350 across, and 322 down
    // to 235.
    rect(p, 88, Y(322), 262, 87);
    p.fill(hex(0xffe6c4));
    const double ceiling[] = {24, Y(340), 414, Y(340), 350, Y(322), 88, Y(322)};
    p.polygon(ceiling, 4);
    p.fill(hex(0xfff1c9));
    // Elements 2 to 5 are the second and third corners, which form the wall's rear edge. Both
    // arrays have to keep their points in this order, or the ink would land on another side.
    for (const double* edge : {leftWall, rightWall}) {
        cairo_new_path(cr);
        cairo_move_to(cr, edge[2], edge[3]);
        cairo_line_to(cr, edge[4], edge[5]);
        p.outline(3, kInk, 0.5);
    }
    p.line(88, Y(235), 350, Y(235), 3.5, kInk, 0.6);
    p.line(88, Y(322), 350, Y(322), 3, kInk, 0.4);
    // A lamp and a picture on the back wall, a mat at the door.
    p.line(130, Y(322), 130, Y(296), 3, kInk);
    p.ellipse(130, Y(290), 22, 11);
    p.fillOutline(hex(0xffd93b), 3);
    p.roundRect(262, Y(312), 64, 50, 6);
    p.fillOutline(hex(0x8fd3ff), 3);
    // The heart's position is the middle of the frame: 262 + 32 and 312 - 25.
    p.heart(294, Y(287), 24);
    p.fill(hex(0xff7eb6));
    // The mat narrows towards the back like the floor it lies on.
    const double mat[] = {110, Y(34), 330, Y(34), 318, Y(66), 122, Y(66)};
    p.polygon(mat, 4);
    p.fill(hex(0xff7eb6));
    p.roundRect(450, Y(40), 210, 20, 6);
    p.fillOutline(hex(0xc9d6e3), 3);
    drawTree(p, 890, Y(200), 1.0, hex(0x5cc65a));
    for (int i = 0; i < 5; ++i) drawFlower(p, 700 + i * 50, Y(30), 0.7, hex(0xff7eb6));
}

void livingBg(Painter& p, const PictureRequest&)
{
    wallAndFloor(p, hex(0xe6f4ff), hex(0xcde9ff), 300, hex(0xf2b36b), hex(0xd98b45));
    // The rug spans 60 to 240, which keeps it on the floor that ends at 300.
    p.ellipse(480, Y(150), 360, 90);
    p.fillOutline(hex(0xffb3c8), 4);
    p.ellipse(480, Y(150), 300, 66);
    p.outline(4, kWhite, 0.8);
    // Sofa on the right, a picture on the wall, a window.
    p.roundRect(700, Y(380), 230, 110, 24);
    p.fillOutline(hex(0x8fd3ff), 4);
    // The seat overlaps the back and shares its lower edge at 270, below the floor's top, so the
    // sofa stands on the floor and not against the wall.
    p.roundRect(690, Y(330), 250, 60, 20);
    p.fillOutline(hex(0x5ab8ff), 4);
    window(p, 160, Y(560), 200, 170);
    p.roundRect(560, Y(560), 130, 100, 8);
    p.fillOutline(hex(0xffd93b), 4);
    p.heart(625, Y(512), 50);
    p.fill(hex(0xff7eb6));
    // A string of lights along the wall, where the blinking stars hang.
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, Y(330));
    cairo_curve_to(cr, 40, Y(300), 120, Y(300), 150, Y(330));
    p.outline(3, kInk);
    cairo_new_path(cr);
    cairo_move_to(cr, 820, Y(335));
    cairo_curve_to(cr, 860, Y(290), 920, Y(250), 960, Y(270));
    p.outline(3, kInk);
}

void washroomBg(Painter& p, const PictureRequest&)
{
    // Tiles, a shelf for the bottles and the sponge, the sink under the tap, the wash table.
    rect(p, 0, 0, 960, kH);
    p.fill(hex(0xdff4ff));
    for (int x = 0; x <= 960; x += 60) p.line(x, 0, x, Y(60), 2, hex(0xb9dcf2));
    // The rows are counted up from the table's edge at 60, so the tiles above it are whole and the
    // cut row, 40 pixels high, falls at the top of the image.
    for (int y = 0; y <= 580; y += 60) p.line(0, Y(y + 60), 960, Y(y + 60), 2, hex(0xb9dcf2));
    rect(p, 0, Y(60), 960, 60);
    p.fill(hex(0x9fd8c8));
    p.line(0, Y(60), 960, Y(60), 5, kInk);
    p.roundRect(120, Y(382), 300, 18, 6);
    p.fillOutline(hex(0xf2b36b), 3.5);
    for (double x : {150.0, 390.0}) {
        // The brackets hang from the shelf's underside, 382 - 18 = 364, and stand 30 in from its
        // ends.
        const double br[] = {x - 10, Y(364), x + 10, Y(364), x, Y(330)};
        p.polygon(br, 3);
        p.fillOutline(hex(0xd98b45), 3);
    }
    // Sink cabinet and basin under the tap.
    p.roundRect(690, Y(240), 270, 130, 14);
    p.fillOutline(kWhite, 4);
    p.ellipse(811.5, Y(210), 110, 40);
    p.fillOutline(hex(0xc9d6e3), 4);
    // The inner ellipse is smaller and 4 lower, which leaves the rim thicker at the back and makes
    // the basin look hollow.
    p.ellipse(811.5, Y(206), 100, 32);
    p.fill(hex(0xeef6ff));
    // The wash board in front of it, where each garment is laid at (787.5, 70).
    const double board[] = {700, Y(122), 890, Y(122), 930, Y(14), 660, Y(14)};
    p.polygon(board, 4);
    p.fillOutline(hex(0xf2b36b), 4);
    for (int i = 0; i < 6; ++i) {
        // The ridges are 16 apart and grow by 6 at both ends, close to the board's own slope of 40
        // over its 108 rows.
        double yy = Y(106 - i * 16);
        p.line(690 - i * 6, yy, 900 + i * 6, yy, 3, hex(0xd98b45), 0.7);
    }
    // A mirror with a smiling sun.
    p.roundRect(520, Y(600), 170, 130, 30);
    p.fillOutline(hex(0xbfe8ff), 4);
    drawSunFace(p, 605, Y(535), 34);
}

void laundryBg(Painter& p, const PictureRequest&)
{
    wallAndFloor(p, hex(0xeaffea), hex(0xcfeecf), 100, hex(0xc9d6e3), hex(0x9fb2c6));
    // The shelf above the machine where the bottles stand, and the water pipe from the tap.
    p.roundRect(300, Y(410), 290, 18, 6);
    p.fillOutline(hex(0xf2b36b), 3.5);
    // The tap's pipe is centred on x 33 and reaches down to 382, so it hides nothing of a gap: the
    // hose starts at 390, inside it.
    p.roundRect(33 - 10, Y(452), 20, 70, 8);
    p.fillOutline(hex(0xc9d6e3), 3);
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 33, Y(390));
    cairo_curve_to(cr, 40, Y(300), 200, Y(360), 262, Y(340));
    p.outline(16, kInk);
    cairo_new_path(cr);
    cairo_move_to(cr, 33, Y(390));
    cairo_curve_to(cr, 40, Y(300), 200, Y(360), 262, Y(340));
    // The same curve is stroked twice, 16 wide in ink and then 10 wide in grey, which leaves a
    // 3-pixel rim on both sides. The two paths have to stay identical or the rim becomes uneven.
    p.outline(10, hex(0x9fb2c6));
    window(p, 720, Y(580), 170, 150);
    bunting(p, 14, 40);
}

void gardenBg(Painter& p, const PictureRequest&)
{
    // The sun sets behind the big hill on the left.
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    cairo_line_to(cr, 0, Y(470));
    cairo_curve_to(cr, 120, Y(520), 260, Y(520), 380, Y(420));
    cairo_curve_to(cr, 480, Y(330), 700, Y(330), 960, Y(360));
    cairo_line_to(cr, 960, kH);
    cairo_close_path(cr);
    p.fillOutline(hex(0x9be37d), 4);
    // The near hill does not dip under 184, and the flowers' centres stay at 169 or lower, so they
    // stand in its grass. Above the big hill the picture is left transparent.
    hill(p, 200, 16, 110, 1.0, hex(0x74cf5f));
    drawTree(p, 470, Y(360), 0.7, hex(0x5cc65a));
    for (int i = 0; i < 12; ++i) {
        drawFlower(p, 360 + (i * 71) % 300, Y(30 + (i * 37) % 140), 0.75, hex(i % 2 ? 0xffd93b : 0xff7eb6));
    }
}

void ironingBg(Painter& p, const PictureRequest&)
{
    wallAndFloor(p, hex(0xfff1c9), hex(0xffe39a), 110, hex(0xf2b36b), hex(0xd98b45));
    // Two open wardrobes standing on the floor, each with two rails. A rail runs through the
    // hooks of its hangers, which hang at their own heights: the left wardrobe's hangers
    // 1-3 at 385-388 and 4-5 at 242.5-244, the right one's 6-8 at 395.5-398.5 and 9-10 at
    // 262-263.5 (a hook's middle is 23 above its hanger's centre).
    struct Wardrobe {
        // left is an image x, while the rails are design heights.
        double left, upperRail, lowerRail;
    };
    // A rail's height is the hangers' plus 23, taken at the middle of their range: 385 to 388
    // gives 408 to 411, hence 409.5, and 395.5 to 398.5 gives 420. Moving hangers in the game
    // means working these out again.
    for (const Wardrobe& w : {Wardrobe{100, 409.5, 266}, Wardrobe{548, 420, 286}}) {
        for (double fx : {w.left + 24, w.left + 296}) {
            // The feet reach up to 124 and the body comes down to 120; drawn first, they have
            // their tops covered by it.
            p.roundRect(fx - 12, Y(124), 24, 14, 4);
            p.fillOutline(hex(0xb8733a), 3);
        }
        p.roundRect(w.left, Y(470), 320, 350, 14);
        p.fillOutline(hex(0xd98b45), 5);
        p.roundRect(w.left + 16, Y(454), 288, 318, 8);
        p.fill(hex(0xffe6c4));
        p.line(w.left + 16, Y(454), w.left + 304, Y(454), 5, hex(0xf2c99a), 0.8);
        for (double railY : {w.upperRail, w.lowerRail}) {
            p.roundRect(w.left + 10, Y(railY) - 9, 10, 18, 4);
            p.fillOutline(hex(0xb8733a), 2.5);
            p.roundRect(w.left + 300, Y(railY) - 9, 10, 18, 4);
            p.fillOutline(hex(0xb8733a), 2.5);
            // A thinner light line over the ink one leaves a dark edge of 2 on both sides of the
            // rail. The rail is drawn after its end brackets and so lies over them.
            p.line(w.left + 16, Y(railY), w.left + 304, Y(railY), 8, kInk);
            p.line(w.left + 16, Y(railY), w.left + 304, Y(railY), 4, hex(0xc9d6e3));
        }
    }
    // The vest hangs at (189, 175), a little lower than its hanger (4, at 192, 244) reaches:
    // two clips under that hanger's bar hold its straps.
    for (double cx : {177.9, 200.0}) {
        p.roundRect(cx - 4.5, Y(213), 9, 11, 3);
        p.fillOutline(hex(0xc9d6e3), 2.5);
    }
    // The window is above the wardrobes' tops at 470, between them, and the heart below shares its
    // middle at x 485.
    window(p, 430, Y(600), 110, 110);
    p.heart(485, Y(455), 40);
    p.fill(hex(0xff9ec4));
}

// notice: the privacy notice panel over a veil (drawn at the origin, anchor (0, 0)).
void notice(Painter& p, const PictureRequest& r)
{
    rect(p, 0, 0, r.width, r.height);
    p.fill(hex(0x1b1d3a), 0.55);
    p.roundRect(20, 30, r.width - 40, r.height - 60, 30);
    p.fillOutline(kWhite, 5);
    // The heading band repeats the panel's position, width and corner radius, so its upper corners
    // follow the panel's.
    p.roundRect(20, 30, r.width - 40, 80, 30);
    p.fill(hex(0xb48cff));
    p.text("Privacy", r.width / 2, 72, 40, kWhite, 0);
    const char* lines[] = {"This game does not ask for your child's name", "or any other personal details.",
                           "Adverts are shown by the device's advert service."};
    // These rows sit at y 146, 180 and 214 and the next text starts at 350. The link button falls
    // in the gap between: design height 365 is image y 275 in a 640-high picture.
    for (int i = 0; i < 3; ++i) p.text(lines[i], r.width / 2, 146 + i * 34, 23, kInk);
    // The link button sits at design (30, 365), left-anchored; the OK button at (480, 110).
    const char* after[] = {"Grown-ups: the link opens our privacy policy",
                           "in the web browser. Tap OK to go back and play."};
    for (int i = 0; i < 2; ++i) p.text(after[i], r.width / 2, 350 + i * 34, 21, hex(0x6b5a80));
    p.heart(r.width / 2, 440, 40);
    p.fill(hex(0xff9ec4));
}

} // namespace

// Positions and sizes are shares of r, so the face scales as a whole; just the 4-pixel outline is
// fixed.
void drawSunFace(Painter& p, double cx, double cy, double r)
{
    p.circle(cx, cy, r);
    p.fillOutline(hex(0xffd93b), 4);
    p.circle(cx - r * 0.35, cy - r * 0.15, r * 0.1);
    p.fill(kInk);
    p.circle(cx + r * 0.35, cy - r * 0.15, r * 0.1);
    p.fill(kInk);
    p.circle(cx - r * 0.55, cy + r * 0.2, r * 0.14);
    p.fill(hex(0xff8fa3), 0.8);
    p.circle(cx + r * 0.55, cy + r * 0.2, r * 0.14);
    p.fill(hex(0xff8fa3), 0.8);
    cairo_new_path(p.cr());
    // With y pointing down, the arc from 0.2 pi to 0.8 pi passes through the lowest point of its
    // circle, which makes it a smile. The line's width has a floor of 2 that takes effect below a
    // radius of about 29.
    cairo_arc(p.cr(), cx, cy + r * 0.05, r * 0.42, 0.2 * M_PI, 0.8 * M_PI);
    p.outline(std::fmax(2, r * 0.07), kInk);
}

void drawSunRays(Painter& p, double cx, double cy, double inner, double outer)
{
    // star() takes the outer radius first, the reverse of this function's own order.
    p.star(cx, cy, outer, inner, 14);
    p.fillOutline(hex(0xffb03b), 3.5);
}

void drawCloud(Painter& p, double cx, double cy, double s)
{
    // Offsets and radii at scale 1. The cloud reaches 84 to the left of cx and 94 to the right, so
    // it is not quite centred, and it is 110 high.
    const double puffs[][3] = {{-50, 10, 34}, {-10, -14, 44}, {38, 0, 36}, {70, 16, 24}, {0, 18, 34}};
    for (const auto& q : puffs) {
        p.circle(cx + q[0] * s, cy + q[1] * s, q[2] * s);
        p.fill(hex(0xffffff), 0.95);
    }
}

// groundY is an image y, so callers pass Y(height). The crown reaches 74 times s to either side
// and the tree is 198 times s high. A tree at x 880 with s 0.8 ends near 939, inside a 960-wide
// strip.
void drawTree(Painter& p, double cx, double groundY, double s, Rgb leaves)
{
    p.roundRect(cx - 12 * s, groundY - 90 * s, 24 * s, 92 * s, 8 * s);
    p.fillOutline(hex(0xc98b4e), 3.5);
    p.circle(cx - 34 * s, groundY - 110 * s, 40 * s);
    p.fillOutline(leaves, 3.5);
    p.circle(cx + 34 * s, groundY - 110 * s, 40 * s);
    p.fillOutline(leaves, 3.5);
    p.circle(cx, groundY - 150 * s, 48 * s);
    p.fillOutline(leaves, 3.5);
    for (int i = 0; i < 3; ++i) {
        p.circle(cx - 30 * s + i * 30 * s, groundY - 120 * s - (i % 2) * 30 * s, 6 * s);
        p.fill(hex(0xff5a5f));
    }
}

void drawFlower(Painter& p, double cx, double cy, double s, Rgb petals)
{
    // The stem goes first and the yellow middle last, so that the petals hide the stem's top and
    // the middle hides where the petals meet.
    p.line(cx, cy, cx, cy + 22 * s, 4 * s, hex(0x3f9e4a));
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        p.circle(cx + std::cos(a) * 9 * s, cy + std::sin(a) * 9 * s, 7 * s);
        p.fillOutline(petals, 2);
    }
    p.circle(cx, cy, 6 * s);
    p.fillOutline(hex(0xffd93b), 2);
}

// The body takes the upper 84 percent of the height and the tail the rest. For 300 x 100 the
// radius is 30, the body ends at 84, the tail's base runs from 204 to 258 and its tip is at (288,
// 100).
void drawSpeechBubble(Painter& p, double x, double y, double w, double h)
{
    cairo_t* cr = p.cr();
    double r = std::fmin(w, h) * 0.3;
    double bodyH = h * 0.84;
    cairo_new_path(cr);
    // cairo_arc joins its start to the current point with a straight line, so the sides need no
    // lines of their own; the arcs have to stay in clockwise order.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + bodyH - r, r, 0, M_PI / 2);
    cairo_line_to(cr, x + w * 0.86, y + bodyH);
    cairo_line_to(cr, x + w * 0.96, y + h);
    cairo_line_to(cr, x + w * 0.68, y + bodyH);
    cairo_arc(cr, x + r, y + bodyH - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    p.fillOutline(hex(0xffffff), 4);
}

// These names are what the first word of a table entry's recipe is looked up by, so renaming one
// means changing the entries that use it. add() overwrites silently: a name used again by another
// art file would keep just the recipe added last.
void addSceneArt(RecipeBook& book)
{
    book.add("sky", sky);
    book.add("rays", rays);
    book.add("night", night);
    book.add("menu-bg", menuBg);
    book.add("title", title);
    book.add("drum-clothes", drumClothes);
    book.add("port-ring", portRing);
    book.add("menu-decor", menuDecor);
    book.add("menu-machine", menuMachine);
    book.add("menu-basket", menuBasket);
    book.add("sun-face", sunFace);
    book.add("sun-rays", sunRays);
    book.add("play-ring", playRing);
    book.add("play-button", playButton);
    book.add("selection-bg", selectionBg);
    book.add("window-glass", windowGlass);
    book.add("window-view", windowView);
    book.add("choice-machine", choiceMachine);
    book.add("choice-hands", choiceHands);
    book.add("road", road);
    book.add("shop-bg", shopBg);
    book.add("house-bg", houseBg);
    book.add("living-bg", livingBg);
    book.add("washroom-bg", washroomBg);
    book.add("laundry-bg", laundryBg);
    book.add("garden-bg", gardenBg);
    book.add("ironing-bg", ironingBg);
    book.add("notice", notice);
}

} // namespace assets
