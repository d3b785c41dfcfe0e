// Drawing helpers over a cairo context for the picture book style: flat bright fills, a soft
// dark outline, rounded corners and a light shine. Coordinates are image pixels, y down.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assets {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB to a colour.
Rgb hex(uint32_t rgb);
// Mixes a towards b by t (0..1).
Rgb mix(Rgb a, Rgb b, double t);

class Painter {
public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}
    cairo_t* cr() const { return cr_; }

    // Paths (each starts a new path).
    void roundRect(double x, double y, double w, double h, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    void star(double cx, double cy, double outer, double inner, int points, double turn = 0);
    void heart(double cx, double cy, double size);
    void polygon(const double* xy, int points);

    // Fill the current path, then outline it (width 0: no outline). Keeps nothing.
    void fill(Rgb c, double alpha = 1.0);
    void fillOutline(Rgb c, double outline, double alpha = 1.0);
    void outline(double width, Rgb c, double alpha = 1.0);
    // Vertical gradient fill of the current path from top colour to bottom colour.
    void fillVertical(double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);
    void fillRadial(double cx, double cy, double r, Rgb inner, double a0, Rgb outer, double a1);

    // A white glossy streak on the upper left of a box, clipped to the current path.
    void shine(double x, double y, double w, double h, double alpha = 0.35);
    void line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1);

    // Text centred on (cx, cy) in the sans-serif bold face, with an outline when asked.
    void text(const std::string& s, double cx, double cy, double size, Rgb c, double outline = 0,
              Rgb outlineColour = {0.2, 0.15, 0.3});
    // Largest size <= size at which s fits in width.
    double fitText(const std::string& s, double width, double size);

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void rotate(double degrees);
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

private:
    void setColour(Rgb c, double alpha);
    cairo_t* cr_;
};

// The outline colour used everywhere.
extern const Rgb kInk;

} // namespace assets
