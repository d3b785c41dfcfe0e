// The ten garments in their four states, the shop's baby things and the speech bubbles that
// show them.
#include "ArtParts.h"
#include "RecipeBook.h"

#include <array>
#include <cmath>

namespace assets {

namespace {

// The ten laundry garments. 1-5 are the whites the family already had; 6-10 are the five
// clothes bought in the shop, in the shop's colours and in the order they are bought, so the
// shop's shelf, the bag in the living room and every laundry room show the same things.
struct GarmentLook {
    const char* name;
    uint32_t base;
    uint32_t trim;
    GarmentHang hang; // in the garment's 100 x 100 drawing box
};

const GarmentLook kGarments[10] = {
    {"t-shirt", 0xffffff, 0xffd95a, {3, {30, 70}, {3, 3}}},
    {"socks", 0xffffff, 0xff9ec4, {8, {22, 66}, {8, 8}}},
    {"sleepsuit", 0xffffff, 0x8fd3ff, {2, {34, 66}, {2, 2}}},
    {"vest", 0xffffff, 0x8ee6b8, {-3.5, {31, 69}, {-3.5, -3.5}}},
    {"shorts", 0xffffff, 0xc9a7ff, {10, {22, 78}, {10, 10}}},
    {"dress", 0xff7eb6, 0xffffff, {8, {36, 64}, {8, 8}}},
    {"romper", 0x58b4ff, 0xfff27a, {4, {32, 68}, {4, 4}}},
    {"hat", 0xffd23f, 0xff7e5f, {10, {30, 70}, {41.5, 41.5}}},
    {"bib", 0x7ddc8a, 0xffffff, {0, {40, 60}, {1, 1}}},
    {"onesie", 0xb48cff, 0xffe0f0, {8, {30, 70}, {8, 8}}},
};

const GarmentLook& lookOf(int number) { return kGarments[(number - 1 + 10) % 10]; }

// Garment outlines in a 100 x 100 box (y down), all turning the same way so that the parts of
// one garment add up under the non-zero rule; a hole turns the other way.
void shapePath(cairo_t* cr, int number)
{
    auto M = [&](double x, double y) { cairo_move_to(cr, x, y); };
    auto L = [&](double x, double y) { cairo_line_to(cr, x, y); };
    auto C = [&](double a, double b, double c, double d, double e, double f) { cairo_curve_to(cr, a, b, c, d, e, f); };
    cairo_new_path(cr);
    switch (number) {
    case 1: // t-shirt
        M(30, 3);
        C(38, 15, 62, 15, 70, 3);
        L(95, 19);
        L(85, 41);
        L(75, 35);
        L(75, 89);
        L(25, 89);
        L(25, 35);
        L(15, 41);
        L(5, 19);
        break;
    case 2: // a pair of socks, side by side, cuffs level
        for (double x : {10.0, 54.0}) {
            M(x, 8);
            L(x + 24, 8);
            L(x + 24, 56);
            C(x + 42, 56, x + 44, 84, x + 28, 84);
            L(x + 10, 84);
            C(x, 84, x, 74, x, 64);
            cairo_close_path(cr);
        }
        return;
    case 3: // sleepsuit with feet, the tallest garment: it stands above the others
        M(34, 2);
        C(42, 13, 58, 13, 66, 2);
        L(90, 12);
        L(98, 40);
        L(84, 45);
        L(77, 30);
        L(77, 62);
        L(80, 94);
        C(80, 101, 73, 103, 64, 103);
        L(55, 103);
        L(52, 68);
        L(48, 68);
        L(45, 103);
        L(36, 103);
        C(27, 103, 20, 101, 20, 94);
        L(23, 62);
        L(23, 30);
        L(16, 45);
        L(2, 40);
        L(10, 12);
        break;
    case 4: // vest on two straps that reach the top of the picture
        M(25, -3.5);
        L(37, -3.5);
        L(39, 20);
        C(43, 30, 57, 30, 61, 20);
        L(63, -3.5);
        L(75, -3.5);
        L(77, 22);
        C(84, 30, 86, 36, 86, 46);
        L(86, 94);
        L(14, 94);
        L(14, 46);
        C(14, 36, 16, 30, 23, 22);
        break;
    case 5: // shorts
        M(12, 10);
        L(88, 10);
        L(94, 80);
        L(58, 84);
        L(50, 46);
        L(42, 84);
        L(6, 80);
        break;
    case 6: // dress
        M(36, 8);
        C(44, 18, 56, 18, 64, 8);
        L(78, 14);
        L(74, 34);
        L(66, 42);
        L(92, 88);
        C(72, 98, 28, 98, 8, 88);
        L(34, 42);
        L(26, 34);
        L(22, 14);
        break;
    case 7: // romper (overalls) on straps
        M(26, 4);
        L(38, 4);
        L(40, 28);
        L(60, 28);
        L(62, 4);
        L(74, 4);
        L(74, 46);
        L(90, 88);
        L(58, 90);
        L(50, 66);
        L(42, 90);
        L(10, 88);
        L(26, 46);
        break;
    case 8: // hat with a pompom
        M(12, 88);
        L(12, 66);
        C(12, 28, 88, 28, 88, 66);
        L(88, 88);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 22, 12, 0, 2 * M_PI);
        cairo_close_path(cr);
        return;
    case 9: // bib with its neck hole and two ties up to the top
        cairo_arc(cr, 50, 60, 36, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 50, 30, 14, 2 * M_PI, 0);
        cairo_close_path(cr);
        for (double x : {36.5, 56.5}) {
            M(x, 0);
            L(x + 7, 0);
            L(x + 7.5, 24);
            L(x - 0.5, 24);
            cairo_close_path(cr);
        }
        return;
    default: // onesie (bodysuit)
        M(30, 8);
        C(40, 22, 60, 22, 70, 8);
        L(92, 20);
        L(84, 40);
        L(74, 36);
        L(74, 70);
        C(74, 80, 64, 86, 60, 92);
        L(40, 92);
        C(36, 86, 26, 80, 26, 70);
        L(26, 36);
        L(16, 40);
        L(8, 20);
        break;
    }
    cairo_close_path(cr);
}

// Trim details drawn on top of the body, clipped to it.
void trimDetails(Painter& p, int number, Rgb trim)
{
    switch (number) {
    case 1:
        p.star(50, 55, 13, 6, 5);
        p.fill(trim);
        p.roundRect(0, 79, 100, 10, 0);
        p.fill(trim);
        break;
    case 2:
        p.roundRect(0, 8, 100, 9, 0);
        p.fill(trim);
        p.circle(22, 40, 4);
        p.fill(trim);
        p.circle(66, 40, 4);
        p.fill(trim);
        p.circle(28, 76, 5);
        p.fill(trim);
        p.circle(72, 76, 5);
        p.fill(trim);
        break;
    case 3:
        p.roundRect(0, 92, 100, 12, 0);
        p.fill(trim);
        for (int i = 0; i < 3; ++i) {
            p.circle(50, 24 + i * 11, 2.8);
            p.fill(trim);
        }
        p.star(36, 44, 6, 2.6, 5);
        p.fill(trim);
        p.star(64, 54, 5, 2.2, 5);
        p.fill(trim);
        break;
    case 4:
        p.roundRect(0, 84, 100, 10, 0);
        p.fill(trim);
        p.heart(50, 60, 20);
        p.fill(trim);
        break;
    case 5:
        p.roundRect(0, 10, 100, 10, 0);
        p.fill(trim);
        p.circle(30, 34, 3);
        p.fill(trim);
        p.circle(70, 34, 3);
        p.fill(trim);
        break;
    case 6:
        p.roundRect(0, 38, 100, 8, 0);
        p.fill(trim);
        for (int i = 0; i < 3; ++i) {
            p.circle(30 + i * 20, 72, 4);
            p.fill(trim);
        }
        break;
    case 7:
        p.roundRect(40, 32, 20, 12, 3);
        p.fill(trim);
        p.circle(32, 10, 3);
        p.fill(trim);
        p.circle(68, 10, 3);
        p.fill(trim);
        break;
    case 8:
        p.roundRect(0, 66, 100, 24, 0);
        p.fill(trim);
        for (int i = 0; i < 4; ++i) {
            p.line(22 + i * 19, 70, 22 + i * 19, 86, 3, hex(0xffffff), 0.8);
        }
        break;
    case 9:
        p.roundRect(0, 82, 100, 20, 0);
        p.fill(trim);
        p.heart(50, 64, 20);
        p.fill(trim);
        break;
    default:
        p.circle(44, 84, 2.6);
        p.fill(trim);
        p.circle(56, 84, 2.6);
        p.fill(trim);
        p.heart(50, 50, 18);
        p.fill(trim);
        break;
    }
}

void sparkle(Painter& p, double cx, double cy, double s)
{
    p.star(cx, cy, s, s * 0.28, 4);
    p.fillOutline(hex(0xfff3a0), 1.2);
}

} // namespace

GarmentHang garmentHang(int number) { return lookOf(number).hang; }

int garmentNumberOf(const std::string& name)
{
    for (int k = 1; k <= 10; ++k) {
        if (name == lookOf(k).name) return k;
    }
    return 0;
}

namespace {

// The garment's cloth in the colours given, with what its state leaves on it (mud, creases
// pressed flat), in its 100 x 100 box; the caller has placed and scaled the box.
void drawCloth(Painter& p, int number, Rgb base, Rgb trim, GarmentState state, double outline)
{
    cairo_t* cr = p.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shapePath(cr, number);
    p.save();
    cairo_clip_preserve(cr);
    p.fill(base);
    trimDetails(p, number, trim);
    // Soft shade on the lower part gives the cloth some body.
    cairo_rectangle(cr, 0, 62, 100, 42);
    p.fill(hex(0x5a6b8c), 0.08);
    if (state == GarmentState::Dirty) {
        // Mud spots, on the cloth only.
        const double spots[][3] = {{34, 60, 9}, {62, 40, 6}, {58, 74, 7}, {42, 30, 4}};
        for (const auto& s : spots) {
            p.ellipse(s[0], s[1], s[2] * 1.3, s[2]);
            p.fill(hex(0x7a5632), 0.55);
            p.circle(s[0] + s[2] * 1.4, s[1] - s[2] * 0.6, s[2] * 0.35);
            p.fill(hex(0x7a5632), 0.5);
        }
    }
    if (state == GarmentState::Ironed) {
        p.line(12, 30, 88, 30, 1.6, hex(0xffffff), 0.9);
        p.line(12, 66, 88, 66, 1.6, hex(0xffffff), 0.9);
    }
    p.restore();
    shapePath(cr, number);
    p.outline(outline, kInk);
}

} // namespace

void drawGarmentShape(Painter& p, int number, Rgb base, Rgb trim, double x, double y, double w, double h,
                      double outline)
{
    p.save();
    p.translate(x, y);
    p.scale(w / 100, h / 100);
    drawCloth(p, number, base, trim, GarmentState::Plain, outline);
    p.restore();
}

void drawGarment(Painter& p, int number, GarmentState state, double x, double y, double w, double h, double outline)
{
    const GarmentLook& look = lookOf(number);
    Rgb base = hex(look.base), trim = hex(look.trim);
    bool white = look.base == 0xffffff;
    if (state == GarmentState::Dirty) {
        base = mix(base, hex(0xb8a27a), white ? 0.32 : 0.25);
        trim = mix(trim, hex(0xb8a27a), 0.3);
    }
    p.save();
    p.translate(x, y);
    p.scale(w / 100, h / 100);
    drawCloth(p, number, base, trim, state, outline);
    switch (state) {
    case GarmentState::Washed:
        // Clean and dry: a few sparkles, no drops.
        sparkle(p, 86, 16, 10);
        sparkle(p, 14, 78, 7);
        break;
    case GarmentState::Rubbed:
        for (const auto& b : {std::array<double, 3>{80, 18, 9}, {90, 36, 5}, {12, 74, 7}, {24, 88, 4}}) {
            p.circle(b[0], b[1], b[2]);
            p.fillOutline(hex(0xdff4ff), 1.5, 0.85);
            p.circle(b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.25);
            p.fill(hex(0xffffff));
        }
        break;
    case GarmentState::Ironed:
        sparkle(p, 88, 14, 12);
        sparkle(p, 74, 28, 6);
        sparkle(p, 12, 84, 8);
        break;
    default:
        break;
    }
    p.restore();
}

void drawBabyItem(Painter& p, const std::string& name, double x, double y, double w, double h)
{
    if (int k = garmentNumberOf(name)) {
        drawGarment(p, k, GarmentState::Plain, x, y, w, h, 4);
        return;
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
    } else { // teddy bear
        Rgb fur = hex(0xc98b4e), light = hex(0xf2d0a4);
        p.circle(28, 20, 12);
        p.fillOutline(fur, 4);
        p.circle(72, 20, 12);
        p.fillOutline(fur, 4);
        p.ellipse(50, 72, 30, 26);
        p.fillOutline(fur, 4);
        p.ellipse(50, 76, 16, 14);
        p.fill(light);
        p.circle(50, 38, 26);
        p.fillOutline(fur, 4);
        p.ellipse(50, 46, 11, 8);
        p.fill(light);
        p.circle(41, 33, 3.5);
        p.fill(kInk);
        p.circle(59, 33, 3.5);
        p.fill(kInk);
        p.ellipse(50, 43, 4, 3);
        p.fill(kInk);
        p.heart(50, 76, 12);
        p.fill(hex(0xff6b8b));
    }
    p.restore();
}

namespace {

GarmentState stateNamed(const std::string& s)
{
    if (s == "dirty") return GarmentState::Dirty;
    if (s == "washed") return GarmentState::Washed;
    if (s == "rubbed") return GarmentState::Rubbed;
    if (s == "ironed") return GarmentState::Ironed;
    return GarmentState::Plain;
}

// garment N STATE: laundry garment N (1-5 whites, 6-10 colours).
void garment(Painter& p, const PictureRequest& r)
{
    drawGarment(p, r.intArg(0, 1), stateNamed(r.arg(1, "plain")), 3, 3, r.width - 6, r.height - 6);
}

// small-garment COLOUR: what comes out of the shopping bag in the living room, the clothes
// bought in the shop: red, the dress and the hat; blue, the romper and the bib; white, the
// onesie. The three lie overlapping on the rug (blue over red, white over blue), so each
// keeps its things where the others leave it room.
void smallGarment(Painter& p, const PictureRequest& r)
{
    const std::string& c = r.arg(0, "white");
    double w = r.width, h = r.height;
    if (c == "red") {
        drawBabyItem(p, "dress", 1, h * 0.06, w * 0.6, h * 0.93);
        drawBabyItem(p, "hat", w * 0.57, 1, w * 0.42, h * 0.44);
    } else if (c == "blue") {
        drawBabyItem(p, "romper", w * 0.4, 2, w * 0.6, h * 0.94);
        drawBabyItem(p, "bib", 2, 2, w * 0.42, h * 0.56);
    } else {
        drawBabyItem(p, "onesie", 3, 3, w * 0.88, h - 6);
    }
}

// baby-item NAME: one of the seven things on the shop's shelves, with a price tag.
void babyItem(Painter& p, const PictureRequest& r)
{
    const std::string& name = r.arg(0, "dress");
    const double w = r.width, h = r.height;
    const bool onShelf = w > 80; // the clothes on the shelves; the shoes and the teddy stand on the floor
    if (int k = garmentNumberOf(name); k && onShelf) {
        // A garment on the shelf hangs by a cord from a hook, which the shelf's picture draws
        // over the top centre of this one (4 below its top edge).
        const double x = 3, y = 16, gw = w - 6, gh = h - 26;
        GarmentHang hang = garmentHang(k);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        if (k == garmentNumberOf("hat")) {
            cairo_move_to(cr, w / 2, 4);
            cairo_line_to(cr, x + gw / 2, y + hang.top * gh / 100 + 2);
        } else {
            cairo_move_to(cr, x + hang.pegX[0] * gw / 100, y + hang.pegY[0] * gh / 100 + 2);
            cairo_line_to(cr, w / 2, 4);
            cairo_line_to(cr, x + hang.pegX[1] * gw / 100, y + hang.pegY[1] * gh / 100 + 2);
        }
        p.outline(4.5, kInk);
        if (k == garmentNumberOf("hat")) {
            cairo_move_to(cr, w / 2, 4);
            cairo_line_to(cr, x + gw / 2, y + hang.top * gh / 100 + 2);
        } else {
            cairo_move_to(cr, x + hang.pegX[0] * gw / 100, y + hang.pegY[0] * gh / 100 + 2);
            cairo_line_to(cr, w / 2, 4);
            cairo_line_to(cr, x + hang.pegX[1] * gw / 100, y + hang.pegY[1] * gh / 100 + 2);
        }
        p.outline(2, hex(0xffe98a));
        drawBabyItem(p, name, x, y, gw, gh);
    } else {
        drawBabyItem(p, name, 3, 3, w - 6, h - 6 - (onShelf ? 5.4 : 0));
    }
    if (onShelf) {
        p.roundRect(w - 30, h - 24, 26, 18, 5);
        p.fillOutline(hex(0xfff27a), 2.5);
        p.circle(w - 25, h - 15, 2.5);
        p.fill(kInk);
    }
}

// speech-item NAME: the shop assistant's bubble showing what to buy next.
void speechItem(Painter& p, const PictureRequest& r)
{
    drawSpeechBubble(p, 4, 4, r.width - 8, r.height - 8);
    double s = r.height * 0.62;
    drawBabyItem(p, r.arg(0, "dress"), r.width * 0.5 - s * 0.5 - 14, r.height * 0.12, s, s);
    p.heart(r.width * 0.78, r.height * 0.36, 26);
    p.fillOutline(hex(0xff6b8b), 2.5);
}

} // namespace

void addGarmentArt(RecipeBook& book)
{
    book.add("garment", garment);
    book.add("small-garment", smallGarment);
    book.add("baby-item", babyItem);
    book.add("speech-item", speechItem);
}

} // namespace assets
