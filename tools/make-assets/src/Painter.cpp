/*
 * Turns simple shape calls into cairo drawing in two stages: a path method such as roundRect or
 * star replaces the context's current path, and a paint method such as fill or fillOutline then
 * colours it. Painting uses the path up, so a shape that needs a second treatment has to be built
 * again. The line and text methods do both stages themselves. Colour, line width, joins, caps and
 * font stay set on the shared context after a call, which is why the methods here set what they
 * depend on each time.
 */
#include "Painter.h"

#include <cmath>

namespace assets {

const Rgb kInk = {0x4a / 255.0, 0x35 / 255.0, 0x5c / 255.0};

// Bits above the low 24 are masked off. For example 0xffb03b gives about 1.0, 0.69, 0.23.
Rgb hex(uint32_t rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

// t is not clamped, so values outside 0..1 run past a or b.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void Painter::setColour(Rgb c, double alpha) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

void Painter::roundRect(double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 100 x
    // 20 box asked for 15 gets 10 and has half-circle ends.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_path(cr_);
    // cairo_arc joins its start to the current point with a straight line, so the four corners,
    // taken clockwise from the top right, also produce the sides.
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Painter::ellipse(double cx, double cy, double rx, double ry)
{
    cairo_new_path(cr_);
    // The unit circle is stretched only while the path is built. The path survives the restore,
    // and a later stroke then has an even width instead of a squashed one. Both radii must be
    // non-zero, because a zero scale puts the cairo context into an error state.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

void Painter::star(double cx, double cy, double outer, double inner, int points, double turn)
{
    cairo_new_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? inner : outer;
        // Starts straight up and goes clockwise, outer and inner corners alternating; five points
        // means a corner every 36 degrees. turn is in degrees.
        double a = -M_PI / 2 + turn * M_PI / 180 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr_, x, y);
        else
            cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Painter::heart(double cx, double cy, double s)
{
    cairo_new_path(cr_);
    // Begins at the bottom tip, climbs the left lobe to the notch, then mirrors back. With cy 112
    // and s 12 the tip is at 117.4 and the notch at 108.4.
    cairo_move_to(cr_, cx, cy + s * 0.45);
    cairo_curve_to(cr_, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr_, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr_);
}

void Painter::polygon(const double* xy, int points)
{
    cairo_new_path(cr_);
    for (int i = 0; i < points; ++i) {
        // xy holds x, y pairs, so it needs 2 * points values. The last corner is joined to the
        // first by the close below.
        if (i == 0)
            cairo_move_to(cr_, xy[0], xy[1]);
        else
            cairo_line_to(cr_, xy[2 * i], xy[2 * i + 1]);
    }
    cairo_close_path(cr_);
}

void Painter::fill(Rgb c, double alpha)
{
    setColour(c, alpha);
    cairo_fill(cr_);
}

void Painter::fillOutline(Rgb c, double outline, double alpha)
{
    setColour(c, alpha);
    if (outline <= 0) {
        cairo_fill(cr_);
        return;
    }
    // The path must be kept for the stroke. The stroke is centred on the edge, so a width of 3
    // reaches 1.5 outside the shape and covers 1.5 of the fill.
    cairo_fill_preserve(cr_);
    cairo_set_line_width(cr_, outline);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    setColour(kInk, alpha);
    cairo_stroke(cr_);
}

void Painter::outline(double width, Rgb c, double alpha)
{
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    setColour(c, alpha);
    cairo_stroke(cr_);
}

void Painter::fillVertical(double y0, Rgb top, double y1, Rgb bottom, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    // The source holds its own reference to the pattern, so the destroy below only gives up ours.
    // Beyond y0 and y1 the end colours simply continue.
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Painter::fillRadial(double cx, double cy, double r, Rgb inner, double a0, Rgb outer, double a1)
{
    // Both circles share a centre, and the first has radius 0, so colour and alpha run from the
    // middle out to r. An a1 of 0 gives a glow that fades away.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a1);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Painter::shine(double x, double y, double w, double h, double alpha)
{
    // A clip can only be made smaller, so this outer save and its restore are what remove it
    // again. The caller's path becomes the clip and is gone afterwards.
    cairo_save(cr_);
    cairo_clip_preserve(cr_);
    cairo_new_path(cr_);
    cairo_save(cr_);
    // Moves, tilts, then stretches a unit circle. A 100 x 50 box at the origin gets a streak
    // centred on (30, 11) with radii 22 and 4.5.
    cairo_translate(cr_, x + w * 0.3, y + h * 0.22);
    cairo_rotate(cr_, -0.5);
    cairo_scale(cr_, w * 0.22, h * 0.09);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    cairo_set_source_rgba(cr_, 1, 1, 1, alpha);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_new_path(cr_);
}

void Painter::line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha)
{
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    outline(width, c, alpha);
}

void Painter::text(const std::string& s, double cx, double cy, double size, Rgb c, double outlineWidth,
                   Rgb outlineColour)
{
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    // Centres the inked area, not the advance or baseline: width 40 and bearing 2 around cx 50
    // start at 28, so the ink spans 30 to 70.
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_new_path(cr_);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, s.c_str());
    if (outlineWidth > 0) {
        cairo_set_line_width(cr_, outlineWidth);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        setColour(outlineColour, 1);
        // Stroked before the fill, so the letters cover the inner half and keep their shape; half
        // of outlineWidth shows.
        cairo_stroke_preserve(cr_);
    }
    setColour(c, 1);
    cairo_fill(cr_);
}

double Painter::fitText(const std::string& s, double width, double size)
{
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Uses the same face as text() so the measurement matches. Sizes of 6 or less are returned
    // without measuring, and outline width is not counted.
    for (; size > 6; size -= 1) {
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr_, s.c_str(), &ext);
        if (ext.width <= width) break;
    }
    return size;
}

void Painter::rotate(double degrees) { cairo_rotate(cr_, degrees * M_PI / 180); }

} // namespace assets
