// The mother in her poses and walking frames, and the shop assistant.
#include "ArtParts.h"
#include "RecipeBook.h"

#include <cmath>

namespace assets {

namespace {

const Rgb kSkin = {0.97, 0.80, 0.64};

// What differs between people. The apron flag also picks the dress trim: an apron with a heart in
// the dress colour, or white dots and a belt. Callers fill it by position, so field order matters.
struct PersonLook {
    Rgb dress;
    Rgb hair;
    bool apron;
};

// A limb as a thick rounded line with an ink edge.
void limb(Painter& p, double x0, double y0, double x1, double y1, double width, Rgb c)
{
    // The wider ink line goes first; the coloured one on top leaves a 2 unit edge all round,
    // including the rounded ends.
    p.line(x0, y0, x1, y1, width + 4, kInk);
    p.line(x0, y0, x1, y1, width, c);
}

// cx is the middle and top the upper limit of the handle area; the body takes the lower 78 percent
// of h.
void shoppingBag(Painter& p, double cx, double top, double w, double h, Rgb c)
{
    p.roundRect(cx - w / 2, top + h * 0.22, w, h * 0.78, 4);
    p.fillOutline(c, 3);
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // Going from 0 to pi in the negative direction passes over the top, since y points down. The
    // ends sit at 0.24 of h, just inside the body that starts at 0.22, so the handle looks
    // attached.
    cairo_arc_negative(cr, cx, top + h * 0.24, w * 0.28, 0, M_PI);
    p.outline(3, kInk);
    p.heart(cx, top + h * 0.62, w * 0.45);
    p.fill(hex(0xffffff), 0.85);
}

// Draws a person in a 100 x 200 box. step swings legs and arms for the walking frames.
void person(Painter& p, const std::string& pose, int step, const PersonLook& look)
{
    bool walking = pose == "walk" || pose == "carry";
    // A five-frame cycle: steps 0 to 4 give about 0, 15.2, 9.4, -9.4 and -15.2 degrees, and step 5
    // matches step 0. Other poses keep the legs straight.
    double swing = walking ? std::sin(step * 2 * M_PI / 5) * 16 : 0;
    auto legEnd = [&](double hipX, double deg) {
        // The angle is measured from straight down, positive to the right. At 0 a leg of length 58
        // ends at y 192; the hips at 134 are later hidden by the dress, whose hem is lower.
        double a = deg * M_PI / 180;
        return std::pair<double, double>{hipX + std::sin(a) * 58, 134 + std::cos(a) * 58};
    };
    // Legs and shoes.
    for (int side = 0; side < 2; ++side) {
        double hip = side ? 57 : 43;
        // The legs take opposite signs, so one goes forward as the other goes back.
        double deg = side ? -swing : swing;
        auto e = legEnd(hip, deg);
        limb(p, hip, 134, e.first, e.second - 4, 9, kSkin);
        p.ellipse(e.first + 3, e.second - 1, 9, 5);
        p.fillOutline(hex(0xe8436a), 3);
    }
    // Arms behind the dress for the carrying poses.
    double shoulderY = 70;
    struct Arm {
        double x0, y0, x1, y1;
    };
    // Only shoulder and hand positions are settled here; the arms are drawn after the dress. A
    // pose matched by none of the tests below keeps these hanging arms.
    Arm left{37, shoulderY, 26, 122}, right{63, shoulderY, 74, 122};
    if (pose == "wave") right = {63, shoulderY, 86, 30};
    if (pose == "talk") right = {63, shoulderY, 84, 52};
    if (walking && pose == "walk") {
        // Each hand moves against the leg on its side: at swing 15.2 the left foot goes right
        // while the left hand goes out to about 22.4.
        left.x1 = 30 - swing * 0.5;
        right.x1 = 70 + swing * 0.5;
    }
    if (pose == "carry") {
        left = {37, shoulderY, 40, 104};
        right = {63, shoulderY, 60, 104};
    }
    if (pose == "drop") {
        left = {37, shoulderY, 66, 100};
        right = {63, shoulderY, 92, 96};
    }
    // Dress.
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 62);
    cairo_line_to(cr, 62, 62);
    cairo_curve_to(cr, 70, 64, 70, 90, 66, 96);
    cairo_line_to(cr, 80, 142);
    cairo_curve_to(cr, 60, 150, 40, 150, 20, 142);
    cairo_line_to(cr, 34, 96);
    cairo_curve_to(cr, 30, 90, 30, 64, 38, 62);
    cairo_close_path(cr);
    p.fillOutline(look.dress, 3.5);
    if (look.apron) {
        p.roundRect(36, 96, 28, 40, 6);
        p.fillOutline(hex(0xffffff), 2.5);
        p.heart(50, 112, 12);
        p.fill(look.dress);
    } else {
        for (int i = 0; i < 3; ++i) {
            p.circle(40 + i * 10, 124, 3);
            p.fill(hex(0xffffff), 0.9);
        }
        p.roundRect(34, 94, 32, 6, 3);
        p.fill(hex(0xffffff), 0.9);
    }
    // Arms in front.
    limb(p, left.x0, left.y0, left.x1, left.y1, 8, kSkin);
    limb(p, right.x0, right.y0, right.x1, right.y1, 8, kSkin);
    p.circle(left.x1, left.y1, 5.5);
    p.fillOutline(kSkin, 2.5);
    p.circle(right.x1, right.y1, 5.5);
    p.fillOutline(kSkin, 2.5);
    if (pose == "stand" || pose == "walk") {
        // The bag starts 2 units above the hand centre and follows it, so bags swing with the
        // walking arms.
        shoppingBag(p, left.x1, left.y1 - 2, 24, 34, hex(0xffb03b));
        shoppingBag(p, right.x1, right.y1 - 2, 24, 34, hex(0x4fc3f7));
    }
    if (pose == "carry") {
        shoppingBag(p, 50, 82, 40, 46, hex(0xff7eb6));
        // The large bag has just covered both hands, so they are drawn again to appear to hold it
        // from the front.
        p.circle(left.x1, left.y1, 5.5);
        p.fillOutline(kSkin, 2.5);
        p.circle(right.x1, right.y1, 5.5);
        p.fillOutline(kSkin, 2.5);
    }
    // Neck and head.
    p.roundRect(45, 50, 10, 16, 4);
    p.fillOutline(kSkin, 2.5);
    p.circle(50, 14, 10);
    p.fillOutline(look.hair, 3); // bun
    // Head layers depend on order: the hair disc, then the smaller face lower down, then the
    // fringe over its top. The face begins at y 23 and the fringe ends at y 30.
    p.ellipse(50, 36, 22, 22);
    p.fillOutline(look.hair, 3);
    p.ellipse(50, 40, 17, 17);
    p.fill(kSkin);
    cairo_new_path(cr);
    cairo_arc(cr, 50, 30, 18, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    p.fill(look.hair);
    p.circle(43, 40, 2.6);
    p.fill(kInk);
    p.circle(57, 40, 2.6);
    p.fill(kInk);
    p.circle(39, 46, 3.5);
    p.fill(hex(0xff8fa3), 0.7);
    p.circle(61, 46, 3.5);
    p.fill(hex(0xff8fa3), 0.7);
    cairo_new_path(cr);
    if (pose == "talk") {
        p.ellipse(50, 49, 4, 3.5);
        p.fill(hex(0xc0394f));
    } else {
        // With y down these angles trace the lower part of the circle, which reads as a smile.
        cairo_arc(cr, 50, 45, 6, 0.2 * M_PI, 0.8 * M_PI);
        p.outline(2.2, kInk);
    }
}

void drawPerson(Painter& p, const std::string& pose, int step, double x, double y, double w, double h,
                const PersonLook& look)
{
    // One scale for both directions keeps the proportions. Spare width is split evenly and spare
    // height goes above, so the feet stay near the bottom: a 100 x 300 area gives scale 1 and a
    // shift of 100 down. Outline widths scale too.
    double s = std::fmin(w / 100, h / 200);
    p.save();
    p.translate(x + (w - 100 * s) / 2, y + (h - 200 * s));
    p.scale(s, s);
    person(p, pose, step, look);
    p.restore();
}

// mother POSE [STEP]
void mother(Painter& p, const PictureRequest& r)
{
    // Leaves a 2 pixel margin on all four sides.
    drawMother(p, r.arg(0, "stand"), r.intArg(1, 0), 2, 2, r.width - 4, r.height - 4);
}

// assistant: the shop assistant at the right edge, waving towards the shelves.
void assistant(Painter& p, const PictureRequest& r)
{
    p.save();
    // Mirror so that she faces the shop (left).
    p.translate(r.width, 0);
    // Together with the shift this maps x to width - x, so the raised hand on the right of the
    // pose lands on the left.
    p.scale(-1, 1);
    drawPerson(p, "wave", 0, 2, 2, r.width - 4, r.height - 4, {hex(0xff6f91), hex(0x3b2a20), true});
    p.restore();
}

} // namespace

// Outside the unnamed namespace, so other sources can place the same mother, with her fixed
// colours, in their own pictures.
void drawMother(Painter& p, const std::string& pose, int step, double x, double y, double w, double h)
{
    drawPerson(p, pose, step, x, y, w, h, {hex(0x2ec4b6), hex(0x8a4b2a), false});
}

void addPeopleArt(RecipeBook& book)
{
    // The two drawing functions are local to this source, so they are handed over here by name.
    book.add("mother", mother);
    book.add("assistant", assistant);
}

} // namespace assets
