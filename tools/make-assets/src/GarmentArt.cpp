// The ten garments in their four states, the shop's baby things and the speech bubbles that
// show them.
#include "ArtParts.h"
#include "RecipeBook.h"

#include <array>
#include <cmath>

namespace assets {

namespace {

struct GarmentLook {
    int shape;
    uint32_t base;
    uint32_t trim;
};

// Garments 1-5 are the whites (white with a pastel trim), 6-10 the colours.
const GarmentLook kGarments[10] = {
    {1, 0xffffff, 0x8fd3ff},  // bodysuit
    {2, 0xffffff, 0xffd95a},  // t-shirt
    {3, 0xffffff, 0xff9ec4},  // socks
    {4, 0xffffff, 0x8ee6b8},  // bib
    {5, 0xffffff, 0xc9a7ff},  // hat
    {6, 0xf4566f, 0xffd1da},  // dress
    {7, 0x3f8fe8, 0xbfe0ff},  // shorts
    {8, 0x4cc25e, 0xd2f5c8},  // romper
    {9, 0xff9a2e, 0xffe0b0},  // sweater
    {10, 0x9b5de5, 0xe3cdff}, // trousers
};

// Garment outlines in a 100 x 100 box.
void shapePath(cairo_t* cr, int shape) {
    auto M = [&](double x, double y) { cairo_move_to(cr, x, y); };
    auto L = [&](double x, double y) { cairo_line_to(cr, x, y); };
    auto C = [&](double a, double b, double c, double d, double e, double f) {
        cairo_curve_to(cr, a, b, c, d, e, f);
    };
    cairo_new_path(cr);
    switch (shape) {
    case 1:  // bodysuit
        M(30, 10); C(40, 24, 60, 24, 70, 10); L(92, 22); L(84, 42); L(74, 38); L(74, 70);
        C(74, 80, 64, 86, 60, 92); L(40, 92); C(36, 86, 26, 80, 26, 70); L(26, 38); L(16, 42);
        L(8, 22);
        break;
    case 2:  // t-shirt
        M(32, 12); C(40, 24, 60, 24, 68, 12); L(95, 27); L(85, 48); L(75, 42); L(75, 90);
        L(25, 90); L(25, 42); L(15, 48); L(5, 27);
        break;
    case 3:  // a pair of socks
        for (int i = 0; i < 2; ++i) {
            double x = i ? 50 : 10, y = i ? 14 : 6;
            M(x, y); L(x + 22, y); L(x + 22, y + 50); C(x + 40, y + 50, x + 42, y + 76, x + 26,
                                                         y + 76);
            L(x + 10, y + 76); C(x, y + 76, x, y + 66, x, y + 58);
            cairo_close_path(cr);
        }
        return;
    case 4:  // bib, with the neck hole cut out
        cairo_arc(cr, 50, 58, 38, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 50, 26, 15, 2 * M_PI, 0);
        cairo_close_path(cr);
        return;
    case 5:  // hat with a pompom
        M(12, 88); L(12, 66); C(12, 28, 88, 28, 88, 66); L(88, 88);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 22, 12, 0, 2 * M_PI);
        cairo_close_path(cr);
        return;
    case 6:  // dress
        M(36, 10); C(44, 20, 56, 20, 64, 10); L(78, 16); L(74, 34); L(66, 42); L(90, 86);
        C(70, 96, 30, 96, 10, 86); L(34, 42); L(26, 34); L(22, 16);
        break;
    case 7:  // shorts
        M(14, 16); L(86, 16); L(92, 82); L(58, 84); L(50, 50); L(42, 84); L(8, 82);
        break;
    case 8:  // romper with straps
        M(28, 6); L(38, 6); L(40, 28); L(60, 28); L(62, 6); L(72, 6); L(72, 46); L(88, 86);
        L(58, 88); L(50, 66); L(42, 88); L(12, 86); L(28, 46);
        break;
    case 9:  // sweater
        M(36, 12); C(42, 22, 58, 22, 64, 12); L(82, 18); L(97, 72); L(84, 76); L(74, 44);
        L(74, 90); L(26, 90); L(26, 44); L(16, 76); L(3, 72); L(18, 18);
        break;
    default:  // trousers
        M(22, 8); L(78, 8); L(86, 92); L(60, 92); L(50, 38); L(40, 92); L(14, 92);
        break;
    }
    cairo_close_path(cr);
}

// Trim details drawn on top of the body, clipped to it.
void trimDetails(Painter& p, int shape, Rgb trim) {
    cairo_t* cr = p.cr();
    switch (shape) {
    case 1:
        p.circle(44, 84, 2.6); p.fill(trim);
        p.circle(56, 84, 2.6); p.fill(trim);
        p.heart(50, 50, 18); p.fill(trim);
        break;
    case 2:
        p.star(50, 58, 13, 6, 5); p.fill(trim);
        p.roundRect(0, 80, 100, 12, 0); p.fill(trim);
        break;
    case 3:
        p.roundRect(0, 6, 100, 9, 0); p.fill(trim);
        p.circle(24, 42, 4); p.fill(trim);
        p.circle(64, 50, 4); p.fill(trim);
        break;
    case 4:
        p.roundRect(0, 80, 100, 20, 0); p.fill(trim);
        p.heart(50, 62, 20); p.fill(trim);
        break;
    case 5:
        p.roundRect(0, 66, 100, 24, 0); p.fill(trim);
        for (int i = 0; i < 4; ++i) {
            p.line(22 + i * 19, 70, 22 + i * 19, 86, 3, hex(0xffffff), 0.8);
        }
        break;
    case 6:
        p.roundRect(0, 38, 100, 8, 0); p.fill(trim);
        for (int i = 0; i < 3; ++i) {
            p.circle(30 + i * 20, 72, 4); p.fill(trim);
        }
        break;
    case 7:
        p.roundRect(0, 16, 100, 10, 0); p.fill(trim);
        p.line(50, 16, 50, 30, 2, kInk, 0.5);
        break;
    case 8:
        p.roundRect(40, 32, 20, 12, 3); p.fill(trim);
        p.circle(34, 12, 3); p.fill(trim);
        p.circle(66, 12, 3); p.fill(trim);
        break;
    case 9:
        p.roundRect(0, 82, 100, 10, 0); p.fill(trim);
        for (int i = 0; i < 3; ++i) {
            p.line(10, 48 + i * 10, 90, 48 + i * 10, 4, trim, 0.8);
        }
        break;
    default:
        p.roundRect(0, 8, 100, 10, 0); p.fill(trim);
        p.roundRect(0, 84, 100, 10, 0); p.fill(trim);
        break;
    }
    (void)cr;
}

void sparkle(Painter& p, double cx, double cy, double s) {
    p.star(cx, cy, s, s * 0.28, 4);
    p.fillOutline(hex(0xfff3a0), 1.2);
}

}  // namespace

void drawGarmentShape(Painter& p, int shape, Rgb base, Rgb trim, double x, double y, double w,
                      double h, double outline) {
    cairo_t* cr = p.cr();
    p.save();
    p.translate(x, y);
    p.scale(w / 100, h / 100);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shapePath(cr, shape);
    p.save();
    cairo_clip_preserve(cr);
    p.fill(base);
    trimDetails(p, shape, trim);
    // Soft shade on the lower part gives the cloth some body.
    cairo_rectangle(cr, 0, 62, 100, 40);
    p.fill(hex(0x5a6b8c), 0.08);
    p.restore();
    shapePath(cr, shape);
    p.outline(outline, kInk);
    p.restore();
}

void drawGarment(Painter& p, int number, GarmentState state, double x, double y, double w,
                 double h) {
    const GarmentLook& look = kGarments[(number - 1) % 10];
    Rgb base = hex(look.base), trim = hex(look.trim);
    bool white = number <= 5;
    if (state == GarmentState::Dirty) {
        base = mix(base, hex(0xb8a27a), white ? 0.32 : 0.25);
        trim = mix(trim, hex(0xb8a27a), 0.3);
    }
    // The whites get a faint blue edge so they stand out on light rooms.
    double outline = 4.2;
    drawGarmentShape(p, look.shape, base, trim, x, y, w, h, outline);

    cairo_t* cr = p.cr();
    p.save();
    p.translate(x, y);
    p.scale(w / 100, h / 100);
    switch (state) {
    case GarmentState::Dirty: {
        // Mud spots, clipped to the cloth.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shapePath(cr, look.shape);
        cairo_clip(cr);
        const double spots[][3] = {{34, 60, 9}, {62, 40, 6}, {58, 74, 7}, {42, 30, 4}};
        for (const auto& s : spots) {
            p.ellipse(s[0], s[1], s[2] * 1.3, s[2]);
            p.fill(hex(0x7a5632), 0.55);
            p.circle(s[0] + s[2] * 1.4, s[1] - s[2] * 0.6, s[2] * 0.35);
            p.fill(hex(0x7a5632), 0.5);
        }
        break;
    }
    case GarmentState::Washed:
        // Fresh from the water: sparkles and a few drops.
        sparkle(p, 84, 14, 11);
        sparkle(p, 16, 80, 7);
        for (const auto& d : {std::array<double, 2>{88, 40}, {10, 56}, {80, 88}}) {
            cairo_new_path(cr);
            cairo_move_to(cr, d[0], d[1] - 7);
            cairo_curve_to(cr, d[0] + 5, d[1], d[0] + 5, d[1] + 5, d[0], d[1] + 5);
            cairo_curve_to(cr, d[0] - 5, d[1] + 5, d[0] - 5, d[1], d[0], d[1] - 7);
            p.fillOutline(hex(0x7fd0ff), 1.5);
        }
        break;
    case GarmentState::Rubbed:
        for (const auto& b : {std::array<double, 3>{80, 18, 9}, {90, 36, 5}, {12, 74, 7},
                              {24, 88, 4}}) {
            p.circle(b[0], b[1], b[2]);
            p.fillOutline(hex(0xdff4ff), 1.5, 0.85);
            p.circle(b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.25);
            p.fill(hex(0xffffff));
        }
        break;
    case GarmentState::Ironed:
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        p.save();
        shapePath(cr, look.shape);
        cairo_clip(cr);
        p.line(20, 30, 80, 30, 1.6, hex(0xffffff), 0.9);
        p.line(20, 66, 80, 66, 1.6, hex(0xffffff), 0.9);
        p.restore();
        sparkle(p, 86, 12, 12);
        sparkle(p, 70, 26, 6);
        sparkle(p, 14, 84, 8);
        break;
    case GarmentState::Plain:
        break;
    }
    p.restore();
}

void drawBabyItem(Painter& p, const std::string& name, double x, double y, double w,
                  double h) {
    static const struct {
        const char* name;
        int shape;
        uint32_t base, trim;
    } clothes[] = {{"dress", 6, 0xff7eb6, 0xffffff},
                   {"romper", 8, 0x58b4ff, 0xfff27a},
                   {"hat", 5, 0xffd23f, 0xff7e5f},
                   {"bib", 4, 0x7ddc8a, 0xffffff},
                   {"onesie", 1, 0xb48cff, 0xffe0f0}};
    for (const auto& c : clothes) {
        if (name == c.name) {
            drawGarmentShape(p, c.shape, hex(c.base), hex(c.trim), x, y, w, h, 4);
            return;
        }
    }
    cairo_t* cr = p.cr();
    p.save();
    p.translate(x, y);
    p.scale(w / 100, h / 100);
    if (name == "shoes") {
        for (int i = 0; i < 2; ++i) {
            double ox = i ? 48 : 4, oy = i ? 40 : 30;
            cairo_new_path(cr);
            cairo_move_to(cr, ox + 6, oy);
            cairo_line_to(cr, ox + 24, oy);
            cairo_curve_to(cr, ox + 26, oy + 14, ox + 46, oy + 16, ox + 46, oy + 32);
            cairo_curve_to(cr, ox + 46, oy + 44, ox + 30, oy + 44, ox + 20, oy + 44);
            cairo_line_to(cr, ox + 4, oy + 44);
            cairo_curve_to(cr, ox, oy + 44, ox, oy + 30, ox + 6, oy);
            cairo_close_path(cr);
            p.fillOutline(hex(0xf0475a), 4);
            p.line(ox + 8, oy + 14, ox + 26, oy + 14, 5, hex(0xffffff));
            p.roundRect(ox + 2, oy + 40, 44, 6, 3);
            p.fill(hex(0xffffff));
        }
    } else {  // teddy bear
        Rgb fur = hex(0xc98b4e), light = hex(0xf2d0a4);
        p.circle(28, 20, 12); p.fillOutline(fur, 4);
        p.circle(72, 20, 12); p.fillOutline(fur, 4);
        p.ellipse(50, 72, 30, 26); p.fillOutline(fur, 4);
        p.ellipse(50, 76, 16, 14); p.fill(light);
        p.circle(50, 38, 26); p.fillOutline(fur, 4);
        p.ellipse(50, 46, 11, 8); p.fill(light);
        p.circle(41, 33, 3.5); p.fill(kInk);
        p.circle(59, 33, 3.5); p.fill(kInk);
        p.ellipse(50, 43, 4, 3); p.fill(kInk);
        p.heart(50, 76, 12); p.fill(hex(0xff6b8b));
    }
    p.restore();
}

namespace {

GarmentState stateNamed(const std::string& s) {
    if (s == "dirty") return GarmentState::Dirty;
    if (s == "washed") return GarmentState::Washed;
    if (s == "rubbed") return GarmentState::Rubbed;
    if (s == "ironed") return GarmentState::Ironed;
    return GarmentState::Plain;
}

// garment N STATE: laundry garment N (1-5 whites, 6-10 colours).
void garment(Painter& p, const PictureRequest& r) {
    drawGarment(p, r.intArg(0, 1), stateNamed(r.arg(1, "plain")), 3, 3, r.width - 6,
                r.height - 6);
}

// small-garment COLOUR: the new clothes that come out of the shopping bag.
void smallGarment(Painter& p, const PictureRequest& r) {
    const std::string& c = r.arg(0, "white");
    if (c == "red") drawGarmentShape(p, 6, hex(0xf4566f), hex(0xffd1da), 3, 3, r.width - 6, r.height - 6, 4);
    else if (c == "blue") drawGarmentShape(p, 2, hex(0x3f8fe8), hex(0xffd95a), 3, 3, r.width - 6, r.height - 6, 4);
    else drawGarmentShape(p, 1, hex(0xffffff), hex(0x8fd3ff), 3, 3, r.width - 6, r.height - 6, 4);
}

// baby-item NAME: one of the seven things on the shop's shelves, with a price tag.
void babyItem(Painter& p, const PictureRequest& r) {
    double tag = r.width > 80 ? 18 : 0;
    drawBabyItem(p, r.arg(0, "dress"), 3, 3, r.width - 6, r.height - 6 - tag * 0.3);
    if (tag > 0) {
        p.roundRect(r.width - 30, r.height - 24, 26, 18, 5);
        p.fillOutline(hex(0xfff27a), 2.5);
        p.circle(r.width - 25, r.height - 15, 2.5);
        p.fill(kInk);
    }
}

// speech-item NAME: the shop assistant's bubble showing what to buy next.
void speechItem(Painter& p, const PictureRequest& r) {
    drawSpeechBubble(p, 4, 4, r.width - 8, r.height - 8);
    double s = r.height * 0.62;
    drawBabyItem(p, r.arg(0, "dress"), r.width * 0.5 - s * 0.5 - 14, r.height * 0.12, s, s);
    p.heart(r.width * 0.78, r.height * 0.36, 26);
    p.fillOutline(hex(0xff6b8b), 2.5);
}

}  // namespace

void addGarmentArt(RecipeBook& book) {
    book.add("garment", garment);
    book.add("small-garment", smallGarment);
    book.add("baby-item", babyItem);
    book.add("speech-item", speechItem);
}

}  // namespace assets
