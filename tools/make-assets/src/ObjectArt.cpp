// Things the child touches or watches: baskets, bottles, the washing machine and its parts,
// the tap and water, sponge and lather, hands, car and tyre, cart, switch, lamps, shelf, door
// leaves, lock, bag, lights, the drying lines, iron, ironing board and hanger.
#include "ArtParts.h"
#include "RecipeBook.h"

#include <array>
#include <cmath>
#include <vector>

namespace assets {

namespace {

const Rgb kWhite = {1, 1, 1};

// Design point to image point for a picture of size (w, h) drawn centred at (cx, cy).
struct Placement {
    double cx, cy, w, h;
    double x(double designX) const { return designX - (cx - w / 2); }
    double y(double designY) const { return (cy + h / 2) - designY; }
};

void bubbleDot(Painter& p, double x, double y, double r, double alpha = 0.9)
{
    p.circle(x, y, r);
    p.fillOutline(hex(0xeaf8ff), std::fmax(1, r * 0.18), alpha);
    p.circle(x - r * 0.35, y - r * 0.35, r * 0.28);
    p.fill(kWhite);
}

// ---- baskets and bottles -------------------------------------------------------------------

// basket back|front: a laundry tub, drawn behind and in front of its garments. The whites'
// and the colours' tubs look alike on purpose: the same garments sit in either half of a
// room from one room to the next, and the hand wash rinses in them too. The front keeps
// above the lowest sixth of the picture, which the hand wash's colour rinse tub holds below
// the screen's bottom edge.
void basket(Painter& p, const PictureRequest& r)
{
    drawBasket(p, r.arg(0, "back") == "front", 0, 0, r.width, r.height);
}

void bottle(Painter& p, const PictureRequest& r)
{
    drawBottle(p, r.arg(0, "white") == "white", 2, 2, r.width - 4, r.height - 4);
}

// powder N: the soap powder pouring from the bottle's mouth (top centre) onto a heap that
// grows from frame 1 to frame 5.
void powder(Painter& p, const PictureRequest& r)
{
    int n = r.intArg(0, 1);
    double w = r.width, h = r.height, cx = w / 2;
    double heap = 12 + n * 7;
    double bottom = h - heap * 0.8;
    cairo_t* cr = p.cr();
    // A soft white stream that widens as it falls.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 7, 4);
    cairo_curve_to(cr, cx - 8, h * 0.4, cx - 16, h * 0.7, cx - 20, bottom);
    cairo_line_to(cr, cx + 20, bottom);
    cairo_curve_to(cr, cx + 16, h * 0.7, cx + 8, h * 0.4, cx + 7, 4);
    cairo_close_path(cr);
    p.fillOutline(kWhite, 2.5, 0.9);
    // Grains and sparkles around it, placed differently in each frame so that it flows.
    for (int i = 0; i < 22; ++i) {
        double t = std::fmod(i * 0.618 + n * 0.21, 1.0);
        double y = 10 + t * (bottom - 10);
        double spread = 9 + t * 18;
        double x = cx + ((i % 2) ? spread : -spread) * (0.6 + 0.4 * std::sin(i * 1.7));
        p.circle(x, y, 2.5 + (i % 3) * 0.8);
        p.fillOutline((i % 3) ? kWhite : hex(0x7fd0ff), 1.0);
    }
    // The heap.
    p.ellipse(cx, h - heap * 0.5, 18 + n * 8, heap * 0.55);
    p.fillOutline(kWhite, 2.5);
    for (int i = 0; i < n + 2; ++i) {
        p.circle(cx - 12 + i * 6, h - heap * 0.6 + (i % 2) * 4, 2.2);
        p.fill(hex(0x7fd0ff));
    }
}

// ---- hand wash -----------------------------------------------------------------------------

// tap: a wall tap with its handle, its mount kept inside the right edge of the screen (the tap
// stands at 919.5, 50 from the edge); the spout opens at the lower left, where the water
// stream picture hangs from.
void tap(Painter& p, const PictureRequest& r)
{
    Rgb chrome = hex(0xc9d6e3);
    p.roundRect(58, 18, 26, 62, 10);
    p.fillOutline(chrome, 3);
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 36);
    cairo_line_to(cr, 28, 36);
    cairo_curve_to(cr, 12, 36, 8, 46, 8, 60);
    cairo_line_to(cr, 8, 78);
    cairo_line_to(cr, 26, 78);
    cairo_line_to(cr, 26, 62);
    cairo_curve_to(cr, 26, 56, 28, 54, 34, 54);
    cairo_line_to(cr, 60, 54);
    cairo_close_path(cr);
    p.fillOutline(chrome, 3);
    p.roundRect(4, 76, 26, 8, 3);
    p.fillOutline(hex(0x9fb2c6), 2.5);
    // Handle: a red cross knob.
    p.roundRect(40, 26, 12, 12, 3);
    p.fillOutline(chrome, 2.5);
    p.roundRect(26, 8, 40, 14, 7);
    p.fillOutline(hex(0xff5a5f), 3);
    p.circle(46, 15, 4);
    p.fill(kWhite);
    p.roundRect(32, 36, 28, 6, 3);
    p.fill(kWhite, 0.6);
    (void)r;
}

// stream N: the water falling from the spout (top right corner); 2 is the first trickle,
// 6 the full stream splashing into the basin.
void stream(Painter& p, const PictureRequest& r)
{
    int n = r.intArg(0, 6);
    double w = r.width, h = r.height;
    double length = (n - 1) / 5.0;
    double x0 = w - 12, y0 = 0;
    cairo_t* cr = p.cr();
    auto at = [&](double t, double& x, double& y) {
        x = x0 - 18 * t * t;
        y = y0 + (h - 16) * t;
    };
    cairo_new_path(cr);
    int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        double x, y;
        at(length * i / steps, x, y);
        double half = 7 - 1.5 * (double(i) / steps);
        if (i == 0)
            cairo_move_to(cr, x - half, y);
        else
            cairo_line_to(cr, x - half, y);
    }
    for (int i = steps; i >= 0; --i) {
        double x, y;
        at(length * i / steps, x, y);
        double half = 7 - 1.5 * (double(i) / steps);
        cairo_line_to(cr, x + half, y);
    }
    cairo_close_path(cr);
    p.fillOutline(hex(0x6cc6ff), 2, 0.85);
    double ex, ey;
    at(length, ex, ey);
    p.line(x0 - 2, 4, ex + 1, ey - 8, 2.5, kWhite, 0.8);
    if (n >= 5) {
        for (int i = 0; i < 6; ++i) {
            double a = M_PI * (1.1 + i * 0.16);
            p.circle(ex + std::cos(a) * (14 + (i % 2) * 6), ey + std::sin(a) * 8 - 2, 3 + (i % 2));
            p.fillOutline(hex(0xbfe8ff), 1.2);
        }
    }
}

void basinWater(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    p.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    p.fillOutline(hex(0x7fd4ff), 2.5, 0.9);
    p.ellipse(w / 2, h / 2, w * 0.32, h * 0.22);
    p.outline(2.5, kWhite, 0.7);
    p.ellipse(w * 0.35, h * 0.4, w * 0.1, h * 0.08);
    p.fill(kWhite, 0.8);
}

void sponge(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    p.roundRect(3, h * 0.32, w - 6, h * 0.62, 10);
    p.fillOutline(hex(0xffd93b), 3);
    p.roundRect(3, 3, w - 6, h * 0.36, 8);
    p.fillOutline(hex(0x3ec47a), 3);
    for (int i = 0; i < 5; ++i) {
        p.circle(14 + i * 13, h * 0.62 + (i % 2) * 8, 3 + (i % 3));
        p.fill(hex(0xe3a81b));
    }
}

void lather(Painter& p, const PictureRequest& r)
{
    int v = r.intArg(0, 1);
    double w = r.width, h = r.height;
    for (int i = 0; i < 26; ++i) {
        double a = i * 2.39996 + v;
        double rr = std::sqrt((i + 0.5) / 26.0);
        double x = w / 2 + std::cos(a) * rr * (w / 2 - 18);
        double y = h / 2 + std::sin(a) * rr * (h / 2 - 14);
        double size = 9 + ((i * 7 + v * 3) % 9);
        p.circle(x, y, size);
        p.fillOutline(kWhite, 1.6, 0.95);
    }
    for (int i = 0; i < 6; ++i) {
        p.circle(18 + i * 22, 16 + (i % 2) * 60, 4);
        p.fill(hex(0xbfe8ff));
    }
}

// hands back|front: the rubbing hands, two big friendly hands with short sleeves. The
// garment lies between the lower hand (back layer, palm up) and the upper hand (front layer,
// fingers curled over it), near (207, 124) of the back picture. The lower hand ends above
// the basin's water (which is drawn over it) until the rub dips it in.
void hands(Painter& p, const PictureRequest& r)
{
    bool front = r.arg(0, "back") == "front";
    Rgb skin = hex(0xf7c9a0), sleeve = hex(0xff8fab);
    auto hand = [&](double top, bool curlDown) {
        p.roundRect(60, top + 4, 52, 54, 14);
        p.fillOutline(sleeve, 3.5);
        p.roundRect(56, top, 18, 62, 8);
        p.fillOutline(mix(sleeve, kWhite, 0.45), 3);
        for (int i = 0; i < 4; ++i) {
            double y = top + 4 + i * 14;
            double bend = curlDown ? i * 4 : (3 - i) * 4;
            p.roundRect(206 + bend, y, 66 - bend, 17, 8.5);
            p.fillOutline(skin, 3);
            p.circle(262, y + 8.5, 3);
            p.fill(hex(0xffe3d0));
        }
        p.roundRect(104, top, 126, 64, 28);
        p.fillOutline(skin, 3.5);
        p.line(200, top + 18, 200, top + 46, 2.5, kInk, 0.3);
    };
    if (!front) {
        // The lower hand, palm up under the garment.
        hand(102, false);
        bubbleDot(p, 120, 90, 9);
        bubbleDot(p, 286, 176, 7);
        return;
    }
    // The upper hand over the garment, and the lower hand's thumb in front of it.
    hand(38, true);
    p.roundRect(146, 102, 54, 20, 10);
    p.fillOutline(skin, 3);
    bubbleDot(p, 170, 24, 8);
    bubbleDot(p, 246, 20, 6);
    (void)r;
}

// ---- washing machine -----------------------------------------------------------------------

void valve(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2, rad = r.width / 2 - 4;
    p.circle(c, c, rad);
    p.fillOutline(hex(0xff5a5f), 3.5);
    p.circle(c, c, rad * 0.62);
    p.fill(hex(0xffb3b5));
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + M_PI / 4;
        p.line(c, c, c + std::cos(a) * rad * 0.9, c + std::sin(a) * rad * 0.9, 9, kInk);
        p.line(c, c, c + std::cos(a) * rad * 0.9, c + std::sin(a) * rad * 0.9, 5, hex(0xff5a5f));
    }
    p.circle(c, c, rad * 0.26);
    p.fillOutline(hex(0xc9d6e3), 3);
}

void tray(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    p.roundRect(3, 3, w - 6, h - 6, 10);
    p.fillOutline(hex(0xe6eef7), 3);
    p.roundRect(w * 0.3, h * 0.45, w * 0.4, h * 0.22, 5);
    p.fillOutline(hex(0x9fb2c6), 2);
    p.star(w * 0.15, h * 0.5, 8, 3.5, 5);
    p.fill(hex(0x7fd0ff));
    p.star(w * 0.85, h * 0.5, 8, 3.5, 5);
    p.fill(hex(0xff8fab));
}

void knob(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    p.circle(c, c, c - 3);
    p.fillOutline(hex(0xffd93b), 3);
    p.circle(c, c, c * 0.55);
    p.fill(hex(0xffe98a));
    p.line(c, c, c, 8, 6, kInk);
}

// drum-water: the water in the drum. It rises in the drum window a little off its centre, so
// it keeps inside the door's seal.
void drumWater(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2, rad = r.width / 2 - 8;
    cairo_t* cr = p.cr();
    p.save();
    p.circle(c, c, rad);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, r.height * 0.3);
    for (int i = 0; i <= 12; ++i) {
        double x = r.width * i / 12.0;
        cairo_line_to(cr, x, r.height * 0.3 + std::sin(i * 1.3) * 6);
    }
    cairo_line_to(cr, r.width, r.height);
    cairo_line_to(cr, 0, r.height);
    cairo_close_path(cr);
    p.fillVertical(r.height * 0.25, hex(0x9be3ff), r.height, hex(0x2f8fe0), 0.8);
    for (int i = 0; i < 9; ++i) {
        bubbleDot(p, 30 + (i * 37) % 130, 70 + (i * 53) % 100, 5 + i % 4, 0.8);
    }
    p.restore();
}

void clock(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    p.circle(c, c, c - 3);
    p.fillOutline(hex(0x7fd0ff), 3.5);
    p.circle(c, c, c - 11);
    p.fillOutline(kWhite, 2.5);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        double r0 = c - 18, r1 = c - 14;
        p.line(c + std::cos(a) * r0, c + std::sin(a) * r0, c + std::cos(a) * r1, c + std::sin(a) * r1, i % 3 ? 2 : 4,
               kInk);
    }
    p.line(c, c, c, c - 24, 4, kInk);
    p.line(c, c, c + 16, c + 6, 4, hex(0xff5a5f));
    p.circle(c, c, 4);
    p.fill(kInk);
}

// porthole: the machine door, hinged at its left edge (the sprite's anchor) with the handle
// on the right; translucent glass in the middle.
void porthole(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2, rad = r.width / 2 - 4;
    cairo_t* cr = p.cr();
    p.roundRect(0, c - 22, 22, 44, 6);
    p.fillOutline(hex(0x9fb2c6), 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, rad, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, rad * 0.76, 0, 2 * M_PI);
    p.fillOutline(hex(0xdfe8f2), 3.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    p.circle(c, c, rad * 0.76);
    p.fill(hex(0xbfe8ff), 0.32);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, rad * 0.62, M_PI * 1.1, M_PI * 1.45);
    p.outline(8, kWhite, 0.7);
    p.roundRect(r.width - 30, c - 24, 22, 48, 10);
    p.fillOutline(hex(0x9fb2c6), 3);
}

void machine(Painter& p, const PictureRequest& r)
{
    // The drum window sits where the door closes, design (465, 181); the machine is drawn
    // centred at (468, 220).
    Placement at{468, 220, double(r.width), double(r.height)};
    drawWashingMachine(p, 10, 14, r.width - 20, r.height - 20, at.x(465), at.y(181), 100, DrumLook::Empty);
}

// ---- the drive -----------------------------------------------------------------------------

void drawCar(Painter& p, bool withTyres)
{
    // Body in a 460 x 210 box; wheel arches centred at (69, 185) and (391, 185).
    cairo_t* cr = p.cr();
    Rgb paint = hex(0xff5a7a);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 110);
    cairo_curve_to(cr, 30, 92, 80, 92, 110, 90);
    cairo_line_to(cr, 140, 30);
    cairo_curve_to(cr, 150, 14, 170, 12, 190, 12);
    cairo_line_to(cr, 310, 12);
    cairo_curve_to(cr, 330, 12, 344, 18, 356, 32);
    cairo_line_to(cr, 400, 90);
    cairo_curve_to(cr, 440, 94, 452, 110, 452, 140);
    cairo_line_to(cr, 452, 172);
    cairo_curve_to(cr, 452, 186, 446, 190, 440, 190);
    cairo_line_to(cr, 446, 190);
    cairo_arc_negative(cr, 391, 190, 54, 0, M_PI);
    cairo_line_to(cr, 124, 190);
    cairo_arc_negative(cr, 69, 190, 54, 0, M_PI);
    cairo_line_to(cr, 14, 190);
    cairo_curve_to(cr, 8, 190, 8, 180, 8, 170);
    cairo_line_to(cr, 8, 130);
    cairo_curve_to(cr, 8, 120, 12, 114, 20, 110);
    cairo_close_path(cr);
    p.fillOutline(paint, 5);
    // Windows, with the mother at the wheel.
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 88);
    cairo_line_to(cr, 172, 36);
    cairo_curve_to(cr, 176, 30, 182, 28, 190, 28);
    cairo_line_to(cr, 240, 28);
    cairo_line_to(cr, 240, 88);
    cairo_close_path(cr);
    p.fillOutline(hex(0xbfe8ff), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 258, 88);
    cairo_line_to(cr, 258, 28);
    cairo_line_to(cr, 306, 28);
    cairo_curve_to(cr, 316, 28, 324, 32, 332, 42);
    cairo_line_to(cr, 366, 88);
    cairo_close_path(cr);
    p.fillOutline(hex(0xbfe8ff), 4);
    p.circle(300, 62, 18);
    p.fillOutline(hex(0xf7c9a0), 3);
    cairo_new_path(cr);
    cairo_arc(cr, 300, 56, 19, M_PI, 2 * M_PI);
    p.fill(hex(0x8a4b2a));
    p.circle(306, 62, 2.5);
    p.fill(kInk);
    // Door line, handle, lights, bumpers.
    p.line(248, 92, 248, 176, 3, kInk, 0.6);
    p.roundRect(270, 104, 28, 8, 4);
    p.fill(kInk, 0.6);
    p.ellipse(440, 122, 10, 12);
    p.fillOutline(hex(0xfff27a), 3);
    p.roundRect(8, 116, 14, 18, 5);
    p.fillOutline(hex(0xffb03b), 3);
    p.roundRect(150, 140, 60, 10, 5);
    p.fill(kWhite, 0.5);
    cairo_new_path(cr);
    if (withTyres) {
        for (double x : {69.0, 391.0}) {
            p.circle(x, 190, 44);
            p.fillOutline(hex(0x3b3551), 4);
            p.circle(x, 190, 22);
            p.fillOutline(hex(0xc9d6e3), 3);
        }
    }
}

void car(Painter& p, const PictureRequest& r)
{
    bool whole = r.arg(0, "body") == "whole";
    if (whole) {
        p.ellipse(230, 238, 210, 12);
        p.fill(kInk, 0.15);
    }
    drawCar(p, whole);
}

void tyre(Painter& p, const PictureRequest& r)
{
    double c = r.width / 2;
    p.circle(c, c, c - 3);
    p.fillOutline(hex(0x3b3551), 4);
    p.circle(c, c, c * 0.5);
    p.fillOutline(hex(0xc9d6e3), 3);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        p.line(c, c, c + std::cos(a) * c * 0.45, c + std::sin(a) * c * 0.45, 4, hex(0x8394a8));
    }
    p.circle(c, c, c * 0.14);
    p.fill(hex(0xff5a7a));
    // A white mark on the rubber so that the turning shows.
    p.roundRect(c - 5, 8, 10, 10, 3);
    p.fill(kWhite, 0.85);
}

// ---- the shop ------------------------------------------------------------------------------

// cart back|front: the shopping cart at (648, 133). Bought things land in its basket between
// the two halves (near 560-635, 110-145, 100 x 105 each), so the basket is deep and wide enough
// to hold them: it spans x 2-200 of the picture, from its rim 88 from the top down to 182.
void cart(Painter& p, const PictureRequest& r)
{
    bool front = r.arg(0, "back") == "front";
    Rgb metal = hex(0x4fa3ff);
    if (!front) {
        p.line(196, 94, 246, 36, 8, kInk);
        p.line(196, 94, 246, 36, 4, metal);
        p.roundRect(228, 26, 30, 14, 7);
        p.fillOutline(hex(0xff5a5f), 3);
        p.roundRect(2, 88, 198, 94, 8);
        p.fillOutline(hex(0xdff0ff), 3.5);
        p.line(30, 182, 36, 196, 6, metal);
        p.line(172, 182, 166, 196, 6, metal);
        for (double x : {36.0, 166.0}) {
            p.circle(x, 203, 13);
            p.fillOutline(hex(0x3b3551), 3);
            p.circle(x, 203, 4.5);
            p.fill(hex(0xc9d6e3));
        }
        return;
    }
    // Front: the wire mesh, open between its bars so that the things inside show.
    for (int i = 0; i < 8; ++i) {
        double x = 12 + i * 25.4;
        p.line(x, 98, x + (i - 3.5) * 1.5, 176, 6, kInk);
        p.line(x, 98, x + (i - 3.5) * 1.5, 176, 3, metal);
    }
    p.line(4, 137, 198, 137, 6, kInk);
    p.line(4, 137, 198, 137, 3, metal);
    p.roundRect(0, 86, 202, 14, 7);
    p.fillOutline(metal, 3.5);
    p.roundRect(3, 172, 196, 12, 6);
    p.fillOutline(metal, 3.5);
}

void switchPlate(Painter& p, const PictureRequest& r)
{
    p.roundRect(4, 4, r.width - 8, r.height - 8, 14);
    p.fillOutline(kWhite, 3.5);
    p.roundRect(18, 26, r.width - 36, r.height - 52, 8);
    p.fillOutline(hex(0xe6eef7), 2.5);
    p.circle(r.width / 2, 14, 3);
    p.fill(hex(0x9fb2c6));
    p.circle(r.width / 2, r.height - 14, 3);
    p.fill(hex(0x9fb2c6));
}

void switchKnob(Painter& p, const PictureRequest& r)
{
    bool on = r.arg(0, "off") == "on";
    double w = r.width, h = r.height;
    if (on) {
        p.circle(w / 2, h * 0.3, w * 0.48);
        p.fillRadial(w / 2, h * 0.3, w * 0.48, hex(0xfff27a), 0.9, hex(0xfff27a), 0);
    }
    p.roundRect(6, on ? 4 : h * 0.42, w - 12, h * 0.54, 8);
    p.fillOutline(on ? hex(0xffd93b) : hex(0x9fb2c6), 3);
    p.roundRect(12, on ? 10 : h * 0.42 + 6, w - 24, 6, 3);
    p.fill(kWhite, 0.7);
}

// lamps shades|glow: two lamps hanging from the ceiling above the shelves.
void lamps(Painter& p, const PictureRequest& r)
{
    bool glow = r.arg(0, "shades") == "glow";
    Placement at{483, 563.5, double(r.width), double(r.height)};
    for (double dx : {260.0, 706.0}) {
        double x = at.x(dx);
        if (glow) {
            p.ellipse(x, 70, 90, 34);
            p.fillRadial(x, 70, 90, hex(0xfff3a0), 0.55, hex(0xfff3a0), 0);
            continue;
        }
        p.line(x, 0, x, 26, 3, kInk);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, 24);
        cairo_line_to(cr, x + 14, 24);
        cairo_line_to(cr, x + 40, 56);
        cairo_line_to(cr, x - 40, 56);
        cairo_close_path(cr);
        p.fillOutline(hex(0xff9ec4), 3.5);
        p.ellipse(x, 58, 12, 7);
        p.fillOutline(hex(0xfff27a), 2.5);
    }
}

// shelf: the shop's shelves at (478.5, 361). Open at the back: the things stand behind it
// (drawn under it), so only the frame and the boards are painted.
void shelf(Painter& p, const PictureRequest& r)
{
    Placement at{478.5, 361, double(r.width), double(r.height)};
    Rgb wood = hex(0xf2b36b), dark = hex(0xd98b45);
    double w = r.width;
    p.roundRect(0, 0, 18, r.height, 6);
    p.fillOutline(wood, 3);
    p.roundRect(w - 18, 0, 18, r.height, 6);
    p.fillOutline(wood, 3);
    p.roundRect(0, 0, w, 22, 8);
    p.fillOutline(dark, 3);
    for (double y : {352.0, 232.0}) {
        p.roundRect(4, at.y(y), w - 8, 14, 5);
        p.fillOutline(wood, 3);
    }
    p.roundRect(0, r.height - 20, w, 20, 6);
    p.fillOutline(dark, 3);
    // The hooks the clothes hang from, each over the top centre of its thing's picture (the
    // things stand at (262.5, 416.5), (367.5, 409), (588, 404.5), (483, 287.5) and
    // (256.5, 289), 105 tall).
    const double hooks[][2] = {{262.5, 416.5}, {367.5, 409}, {588, 404.5}, {483, 287.5}, {256.5, 289}};
    for (const auto& k : hooks) {
        double hx = at.x(k[0]), hy = at.y(k[1] + 52.5 - 4);
        p.roundRect(hx - 3, hy - 12, 6, 12, 2);
        p.fillOutline(hex(0xd98b45), 2);
        p.circle(hx, hy, 5);
        p.fillOutline(hex(0xffd93b), 2.5);
    }
    // A little sign on the top board.
    p.roundRect(w / 2 - 70, 2, 140, 18, 8);
    p.fill(hex(0xff9ec4));
    p.text("BABY SHOP", w / 2, 11, 13, kWhite);
}

void darkness(Painter& p, const PictureRequest& r)
{
    p.roundRect(2, 2, r.width - 4, r.height - 4, 40);
    p.fill(hex(0x1b1d3a), 0.86);
    for (int i = 0; i < 7; ++i) {
        p.star(60 + (i * 97) % (r.width - 120), 50 + (i * 151) % (r.height - 100), 6, 2.5, 4);
        p.fill(hex(0xfff3a0), 0.6);
    }
}

// shop-light 1|2|3: light laid over the whole shop: beams, sparkles, a warm glow.
void shopLight(Painter& p, const PictureRequest& r)
{
    int v = r.intArg(0, 1);
    cairo_t* cr = p.cr();
    if (v == 1) {
        for (double x : {260.0, 706.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 36, 82);
            cairo_line_to(cr, x + 36, 82);
            cairo_line_to(cr, x + 140, 460);
            cairo_line_to(cr, x - 140, 460);
            cairo_close_path(cr);
            p.fillVertical(82, hex(0xfff3a0), 460, hex(0xfff3a0), 0.12);
        }
    } else if (v == 2) {
        for (int i = 0; i < 10; ++i) {
            double x = 60 + (i * 211) % 840, y = 70 + (i * 137) % 180;
            p.star(x, y, 8, 3, 4);
            p.fill(hex(0xffffff), 0.7);
        }
    } else {
        p.roundRect(0, 0, r.width, 40, 0);
        p.fillVertical(0, hex(0xfff3a0), 40, hex(0xfff3a0), 0.0);
        cairo_rectangle(cr, 0, 0, r.width, 70);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 70);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// ---- the house -----------------------------------------------------------------------------

void doorLeaf(Painter& p, const PictureRequest& r)
{
    bool right = r.arg(0, "right") == "right";
    double w = r.width, h = r.height;
    p.roundRect(4, 4, w - 8, h - 8, 10);
    p.fillOutline(hex(0x5aa9e6), 4);
    p.roundRect(22, 22, w - 44, h * 0.36, 8);
    p.fillOutline(hex(0xbfe8ff), 3);
    p.line(w / 2, 22, w / 2, 22 + h * 0.36, 3, kInk, 0.7);
    p.roundRect(22, h * 0.48, w - 44, h * 0.42, 8);
    p.fillOutline(hex(0x7cc0f0), 3);
    p.heart(w / 2, h * 0.69, 36);
    p.fill(hex(0xff8fab));
    double hx = right ? 20 : w - 20;
    p.roundRect(hx - 6, h * 0.42, 12, 40, 6);
    p.fillOutline(hex(0xffd93b), 3);
}

void lock(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.36, w * 0.26, M_PI, 2 * M_PI);
    p.outline(9, kInk);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.36, w * 0.26, M_PI, 2 * M_PI);
    p.outline(5, hex(0xc9d6e3));
    p.roundRect(3, h * 0.36, w - 6, h * 0.6, 8);
    p.fillOutline(hex(0xffc53d), 3);
    p.circle(w / 2, h * 0.6, 4.5);
    p.fill(kInk);
    p.roundRect(w / 2 - 2, h * 0.62, 4, 10, 2);
    p.fill(kInk);
}

void bag(Painter& p, const PictureRequest& r)
{
    bool open = r.arg(0, "closed") == "open";
    double w = r.width, h = r.height;
    cairo_t* cr = p.cr();
    if (open) {
        // The shoes and the teddy bought in the shop look out; the clothes lie beside it.
        drawBabyItem(p, "teddy", 6, -2, 58, 64);
        drawBabyItem(p, "shoes", 50, -10, 56, 48);
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 40);
        cairo_line_to(cr, w - 8, 40);
        cairo_line_to(cr, w - 16, h - 6);
        cairo_line_to(cr, 16, h - 6);
        cairo_close_path(cr);
        p.fillOutline(hex(0xff7eb6), 4);
        p.ellipse(w / 2, 40, w / 2 - 8, 9);
        p.fillOutline(hex(0xd94f8e), 3);
    } else {
        cairo_new_path(cr);
        cairo_arc_negative(cr, w / 2, 44, 24, 0, M_PI);
        p.outline(5, kInk);
        p.roundRect(12, 40, w - 24, h - 46, 10);
        p.fillOutline(hex(0xff7eb6), 4);
    }
    p.heart(w / 2, h * 0.68, 34);
    p.fill(kWhite, 0.9);
}

void twinkle(Painter& p, const PictureRequest& r)
{
    static const struct {
        const char* name;
        uint32_t c;
    } colours[] = {{"yellow", 0xffd93b}, {"pink", 0xff7eb6}, {"blue", 0x5ab8ff}, {"green", 0x5cd67a}};
    uint32_t c = 0xffd93b;
    for (const auto& k : colours) {
        if (r.arg(0, "yellow") == k.name) c = k.c;
    }
    double m = r.width / 2;
    p.circle(m, m, m - 2);
    p.fillRadial(m, m, m - 2, hex(c), 0.6, hex(c), 0);
    p.star(m, m, m * 0.62, m * 0.28, 5);
    p.fillOutline(hex(c), 3);
    p.circle(m - 5, m - 5, 3);
    p.fill(kWhite);
}

// ---- drying and ironing --------------------------------------------------------------------

// Where garment (number) is held on a washing line, in design units, when it hangs at
// (cx, cy) at design scale `scale` as a 90 x 90 picture drawn by the garment recipe.
void pegPoints(int number, double cx, double cy, double scale, double xs[2], double ys[2])
{
    const double picture = 90, margin = 3, box = picture - 2 * margin;
    GarmentHang hang = garmentHang(number);
    for (int i = 0; i < 2; ++i) {
        xs[i] = cx + (margin + hang.pegX[i] * box / 100 - picture / 2) * scale;
        ys[i] = cy + (picture / 2 - margin - hang.pegY[i] * box / 100) * scale;
    }
}

// A smooth path through the points (Catmull-Rom, as cubic curves).
void smoothThrough(cairo_t* cr, const std::vector<std::array<double, 2>>& pts)
{
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const auto& p0 = pts[i ? i - 1 : 0];
        const auto& p1 = pts[i];
        const auto& p2 = pts[i + 1];
        const auto& p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        cairo_curve_to(cr, p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6, p2[0] - (p3[0] - p1[0]) / 6,
                       p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1]);
    }
}

// lines: two washing lines between two poles, the whites on the upper one and the colours on
// the lower. Each rope runs through the pegs of the garments at the places where the drying
// line hangs them (scale 0.8), so every garment hangs from its own two pegs.
void lines(Painter& p, const PictureRequest& r)
{
    Placement at{475.5, 356.7, double(r.width), double(r.height)};
    const double places[10][2] = {{114.5, 414.5}, {326, 381}, {514, 362.5},   {723, 359}, {837, 417.5},
                                  {127.5, 258.5}, {315, 207}, {508.5, 184.5}, {690, 197}, {834, 255}};
    const double poleLeft = 52, poleRight = 900, poleTop = 520;
    Rgb wood = hex(0xc98b4e);
    for (double px : {poleLeft, poleRight}) {
        p.roundRect(at.x(px) - 9, at.y(poleTop), 18, at.y(150) - at.y(poleTop), 6);
        p.fillOutline(wood, 3.5);
        p.roundRect(at.x(px) - 26, at.y(poleTop), 52, 14, 6);
        p.fillOutline(wood, 3);
    }
    cairo_t* cr = p.cr();
    const uint32_t pegColours[] = {0xff5a7a, 0x4fc3f7, 0xffd93b, 0x5cd67a, 0xb48cff};
    for (int line = 0; line < 2; ++line) {
        double pegX[5][2], pegY[5][2];
        for (int i = 0; i < 5; ++i) {
            int k = line * 5 + i + 1;
            pegPoints(k, places[k - 1][0], places[k - 1][1], 0.8, pegX[i], pegY[i]);
        }
        // The rope: from the left pole through every peg to the right pole, sagging a little
        // between the garments.
        std::vector<std::array<double, 2>> rope;
        auto add = [&](double x, double y) { rope.push_back({at.x(x), at.y(y)}); };
        add(poleLeft, pegY[0][0] + 14);
        for (int i = 0; i < 5; ++i) {
            double fromX = i ? pegX[i - 1][1] : poleLeft;
            double fromY = i ? pegY[i - 1][1] : pegY[0][0] + 14;
            double sag = std::fmin(16, (pegX[i][0] - fromX) * 0.06);
            add((fromX + pegX[i][0]) / 2, (fromY + pegY[i][0]) / 2 - sag);
            add(pegX[i][0], pegY[i][0]);
            add(pegX[i][1], pegY[i][1]);
        }
        double sag = std::fmin(16, (poleRight - pegX[4][1]) * 0.06);
        add((pegX[4][1] + poleRight) / 2, (pegY[4][1] + pegY[4][1] + 14) / 2 - sag);
        add(poleRight, pegY[4][1] + 14);
        smoothThrough(cr, rope);
        p.outline(5, kInk);
        smoothThrough(cr, rope);
        p.outline(2.5, kWhite);
        // The pegs: each holds the garment's edge, so their lower part is hidden behind it.
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 2; ++j) {
                p.roundRect(at.x(pegX[i][j]) - 4, at.y(pegY[i][j]) - 13, 8, 20, 3);
                p.fillOutline(hex(pegColours[(i + line) % 5]), 2.5);
            }
        }
    }
}

// iron: pointing left; the sprite's anchor (0.1, 0.5) sits near the tip.
void iron(Painter& p, const PictureRequest& r)
{
    double w = r.width, h = r.height;
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 4, h - 14);
    cairo_curve_to(cr, 20, 30, 60, 26, w - 10, 28);
    cairo_line_to(cr, w - 6, h - 14);
    cairo_close_path(cr);
    p.fillOutline(hex(0x5ab8ff), 3.5);
    p.roundRect(4, h - 18, w - 10, 12, 6);
    p.fillOutline(hex(0xc9d6e3), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 30);
    cairo_curve_to(cr, 50, 4, 100, 4, w - 14, 10);
    cairo_line_to(cr, w - 14, 28);
    p.outline(10, kInk);
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 30);
    cairo_curve_to(cr, 50, 4, 100, 4, w - 14, 10);
    cairo_line_to(cr, w - 14, 28);
    p.outline(6, hex(0xff8fab));
    p.circle(w * 0.62, h * 0.58, 6);
    p.fillOutline(hex(0xffd93b), 2.5);
}

// ironing-board: the board seen from above, as deep as its picture allows for a garment laid
// on it at one and a half times its size (most at 444, 95.5, the first a little lower and
// hanging over the front edge, the third higher, while the board stands at 504, 100), its
// crossed legs and feet showing below it on the floor.
void ironingBoard(Painter& p, const PictureRequest& r)
{
    double w = r.width;
    cairo_t* cr = p.cr();
    Rgb metal = hex(0xc9d6e3);
    for (double fx : {0.26, 0.74}) {
        p.line(w * fx, 118, w * (1 - fx), 145, 8, kInk);
        p.line(w * fx, 118, w * (1 - fx), 145, 4, metal);
        p.roundRect(w * (1 - fx) - 24, 142, 48, 7, 3.5);
        p.fillOutline(hex(0x9fb2c6), 2.5);
    }
    auto boardPath = [&](double top, double bottom) {
        double mid = (top + bottom) / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, 8, mid);
        cairo_curve_to(cr, 20, top + 8, 80, top, 140, top);
        cairo_line_to(cr, w - 22, top);
        cairo_curve_to(cr, w - 6, top, w - 6, bottom, w - 22, bottom);
        cairo_line_to(cr, 140, bottom);
        cairo_curve_to(cr, 80, bottom, 20, bottom - 8, 8, mid);
        cairo_close_path(cr);
    };
    // The board's edge under its cover, then the cover.
    boardPath(14, 134);
    p.fillOutline(hex(0x9fb2c6), 4);
    boardPath(6, 124);
    p.fillOutline(hex(0xbfe8ff), 4);
    p.save();
    boardPath(6, 124);
    cairo_clip(cr);
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i < 13; ++i) {
            p.circle(40 + i * 30 + (row % 2) * 15, 24 + row * 28, 4.5);
            p.fill(hex(0xff9ec4), 0.7);
        }
    }
    p.restore();
    boardPath(6, 124);
    p.shine(8, 6, w - 16, 118, 0.3);
}

void hanger(Painter& p, const PictureRequest& r)
{
    // The hook at the top goes round its wardrobe's rail; the bar lies along the bottom edge,
    // where the garment hung on the hanger meets it.
    double w = r.width, h = r.height;
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, 12, 8, M_PI, 2.3 * M_PI);
    p.outline(5, kInk);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, 12, 8, M_PI, 2.3 * M_PI);
    p.outline(2, hex(0xc9d6e3));
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, 20);
    cairo_line_to(cr, 7, h - 5);
    cairo_line_to(cr, w - 7, h - 5);
    cairo_close_path(cr);
    p.outline(8, kInk);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, 20);
    cairo_line_to(cr, 7, h - 5);
    cairo_line_to(cr, w - 7, h - 5);
    cairo_close_path(cr);
    p.outline(4, hex(0xffb03b));
}

} // namespace

void drawBasket(Painter& p, bool front, double x, double y, double w, double h)
{
    Rgb body = hex(0xc3a6f5), inside = mix(body, kInk, 0.38), lip = mix(body, kWhite, 0.45);
    cairo_t* cr = p.cr();
    auto X = [&](double f) { return x + w * f; };
    auto Y = [&](double f) { return y + h * f; };
    if (!front) {
        // The inside of the far wall with the far rim along its top. It ends behind the
        // front's handles and below its near lip, so the back may sit a little apart from the
        // front without showing.
        auto farRim = [&]() {
            cairo_move_to(cr, X(0.1), Y(0.15));
            cairo_curve_to(cr, X(0.3), Y(0.02), X(0.7), Y(0.02), X(0.9), Y(0.15));
        };
        cairo_new_path(cr);
        farRim();
        cairo_line_to(cr, X(0.9), Y(0.62));
        cairo_line_to(cr, X(0.1), Y(0.62));
        cairo_close_path(cr);
        p.fillVertical(Y(0.05), mix(inside, kInk, 0.2), Y(0.4), inside);
        cairo_new_path(cr);
        farRim();
        p.outline(8, kInk);
        cairo_new_path(cr);
        farRim();
        p.outline(4, lip);
        return;
    }
    // The near wall, from the near lip down to the bottom, with a handle at each end whose
    // top rises above the lip.
    auto bodyPath = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.13), Y(0.22));
        cairo_curve_to(cr, X(0.3), Y(0.52), X(0.7), Y(0.52), X(0.87), Y(0.22));
        cairo_curve_to(cr, X(0.87), Y(0.04), X(0.985), Y(0.03), X(0.985), Y(0.13));
        cairo_line_to(cr, X(0.97), Y(0.3));
        cairo_line_to(cr, X(0.915), Y(0.74));
        cairo_curve_to(cr, X(0.91), Y(0.82), X(0.86), Y(0.82), X(0.8), Y(0.82));
        cairo_line_to(cr, X(0.2), Y(0.82));
        cairo_curve_to(cr, X(0.14), Y(0.82), X(0.09), Y(0.82), X(0.085), Y(0.74));
        cairo_line_to(cr, X(0.03), Y(0.3));
        cairo_line_to(cr, X(0.015), Y(0.13));
        cairo_curve_to(cr, X(0.015), Y(0.03), X(0.13), Y(0.04), X(0.13), Y(0.22));
        cairo_close_path(cr);
    };
    bodyPath();
    p.save();
    cairo_clip_preserve(cr);
    p.fill(body);
    for (int i = 0; i < 3; ++i) {
        double yy = Y(0.52 + i * 0.075);
        p.line(x, yy, x + w, yy, 3, kWhite, 0.55);
    }
    // The floor's shadow along the bottom.
    cairo_rectangle(cr, x, Y(0.72), w, h * 0.1);
    p.fill(kInk, 0.08);
    p.restore();
    bodyPath();
    p.outline(3.5, kInk);
    // The near lip, a rounded band.
    auto lipPath = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.1), Y(0.2));
        cairo_curve_to(cr, X(0.3), Y(0.5), X(0.7), Y(0.5), X(0.9), Y(0.2));
    };
    lipPath();
    p.outline(9, kInk);
    lipPath();
    p.outline(5, lip);
    // The holes of the handles.
    for (double hx : {0.072, 0.928}) {
        p.ellipse(X(hx), Y(0.135), w * 0.026, h * 0.045);
        p.fillOutline(inside, 2.5);
    }
}

void drawBottle(Painter& p, bool white, double x, double y, double w, double h)
{
    Rgb body = white ? hex(0xffffff) : hex(0xff9a2e);
    Rgb cap = white ? hex(0x4fa3ff) : hex(0x9b5de5);
    p.roundRect(x + w * 0.3, y, w * 0.4, h * 0.16, 5);
    p.fillOutline(cap, 3);
    p.roundRect(x + w * 0.22, y + h * 0.13, w * 0.56, h * 0.12, 5);
    p.fillOutline(body, 3);
    p.roundRect(x + 2, y + h * 0.22, w - 4, h * 0.78 - 2, 14);
    p.fillOutline(body, 3.5);
    p.roundRect(x + 8, y + h * 0.42, w - 16, h * 0.34, 8);
    p.fillOutline(white ? hex(0xdff0ff) : hex(0xfff27a), 2.5);
    if (white) {
        for (int i = 0; i < 3; ++i) {
            p.circle(x + w * (0.32 + i * 0.18), y + h * 0.59, 5);
            p.fillOutline(hex(0xffffff), 1.5);
        }
    } else {
        const uint32_t dots[] = {0xf4566f, 0x3f8fe8, 0x4cc25e};
        for (int i = 0; i < 3; ++i) {
            p.circle(x + w * (0.32 + i * 0.18), y + h * 0.59, 5);
            p.fill(hex(dots[i]));
        }
    }
    p.roundRect(x + 2, y + h * 0.22, w - 4, h * 0.78 - 2, 14);
    p.shine(x + 2, y + h * 0.22, w - 4, h * 0.5);
}

void drawWashingMachine(Painter& p, double x, double y, double w, double h, double doorCx, double doorCy, double doorR,
                        DrumLook drum)
{
    const bool hole = drum == DrumLook::Hole;
    cairo_t* cr = p.cr();
    Rgb body = hex(0xf4f8ff), panel = hex(0x8fd3ff);
    // Feet.
    p.roundRect(x + w * 0.1, y + h - 14, 30, 16, 5);
    p.fillOutline(hex(0x9fb2c6), 3);
    p.roundRect(x + w * 0.9 - 30, y + h - 14, 30, 16, 5);
    p.fillOutline(hex(0x9fb2c6), 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    p.roundRect(x, y, w, h - 8, 26);
    if (hole) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, doorCx, doorCy, doorR, 0, 2 * M_PI);
        cairo_close_path(cr);
    }
    p.fillOutline(body, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Control panel along the top.
    p.save();
    p.roundRect(x, y, w, h - 8, 26);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, h * 0.2);
    p.fill(panel);
    p.line(x, y + h * 0.2, x + w, y + h * 0.2, 4, kInk);
    p.restore();
    p.roundRect(x, y, w, h - 8, 26);
    p.outline(5, kInk);
    for (int i = 0; i < 3; ++i) {
        p.circle(x + w * 0.12 + i * 18, y + h * 0.1, 5);
        p.fill(hex(i == 0 ? 0xff5a5f : i == 1 ? 0xffd93b : 0x5cd67a));
    }
    if (drum == DrumLook::Closed) {
        p.circle(doorCx, doorCy, doorR);
        p.fillOutline(hex(0xdfe8f2), 5);
        p.circle(doorCx, doorCy, doorR * 0.78);
        p.fillOutline(hex(0x3a6ea5), 3.5);
        // Clothes tumbling behind the glass.
        drawGarment(p, 6, GarmentState::Plain, doorCx - doorR * 0.6, doorCy - doorR * 0.55, doorR * 0.7, doorR * 0.7,
                    3);
        drawGarment(p, 1, GarmentState::Plain, doorCx - doorR * 0.05, doorCy - doorR * 0.2, doorR * 0.65, doorR * 0.65,
                    3);
        p.circle(doorCx, doorCy, doorR * 0.78);
        p.fill(hex(0xbfe8ff), 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, doorCx, doorCy, doorR * 0.62, M_PI * 1.1, M_PI * 1.45);
        p.outline(6, kWhite, 0.8);
    } else {
        if (drum == DrumLook::Empty) {
            // The open, empty drum: dark steel with its rows of holes and three paddles,
            // inside the grey rubber seal the door closes on.
            p.circle(doorCx, doorCy, doorR);
            p.fillRadial(doorCx, doorCy - doorR * 0.2, doorR, hex(0x7d8fa8), 1, hex(0x35435c), 1);
            p.save();
            p.circle(doorCx, doorCy, doorR * 0.9);
            cairo_clip(cr);
            for (int ring = 1; ring <= 3; ++ring) {
                double rr = doorR * (0.28 * ring);
                int n = 8 * ring;
                for (int i = 0; i < n; ++i) {
                    double a = (i + 0.5 * ring) * 2 * M_PI / n;
                    p.circle(doorCx + std::cos(a) * rr, doorCy + std::sin(a) * rr, 2.6);
                    p.fill(hex(0x27324a), 0.8);
                }
            }
            for (int i = 0; i < 3; ++i) {
                double a = M_PI / 2 + i * 2 * M_PI / 3;
                p.save();
                p.translate(doorCx + std::cos(a) * doorR * 0.78, doorCy + std::sin(a) * doorR * 0.78);
                p.rotate(a * 180 / M_PI + 90);
                p.roundRect(-14, -9, 28, 18, 7);
                p.fillOutline(hex(0xa9b8cc), 2.5);
                p.restore();
            }
            p.restore();
            p.circle(doorCx, doorCy, doorR - 5);
            p.outline(10, hex(0x8394a8));
            p.circle(doorCx, doorCy, doorR - 5);
            p.outline(4, hex(0xa9b8cc));
        }
        // A rim around the drum window.
        p.circle(doorCx, doorCy, doorR + 6);
        p.outline(8, hex(0xc9d6e3));
        p.circle(doorCx, doorCy, doorR + 10);
        p.outline(3, kInk);
        p.circle(doorCx, doorCy, doorR + 1.5);
        p.outline(3, kInk);
    }
    // The body's shine.
    p.roundRect(x, y, w, h - 8, 26);
    p.shine(x, y + h * 0.2, w * 0.5, h * 0.5, 0.4);
}

void addObjectArt(RecipeBook& book)
{
    book.add("basket", basket);
    book.add("bottle", bottle);
    book.add("powder", powder);
    book.add("tap", tap);
    book.add("stream", stream);
    book.add("basin-water", basinWater);
    book.add("sponge", sponge);
    book.add("lather", lather);
    book.add("hands", hands);
    book.add("valve", valve);
    book.add("tray", tray);
    book.add("knob", knob);
    book.add("drum-water", drumWater);
    book.add("clock", clock);
    book.add("porthole", porthole);
    book.add("machine", machine);
    book.add("car", car);
    book.add("tyre", tyre);
    book.add("cart", cart);
    book.add("switch-plate", switchPlate);
    book.add("switch-knob", switchKnob);
    book.add("lamps", lamps);
    book.add("shelf", shelf);
    book.add("darkness", darkness);
    book.add("shop-light", shopLight);
    book.add("door-leaf", doorLeaf);
    book.add("lock", lock);
    book.add("bag", bag);
    book.add("twinkle", twinkle);
    book.add("lines", lines);
    book.add("iron", iron);
    book.add("ironing-board", ironingBoard);
    book.add("hanger", hanger);
}

} // namespace assets
