// The game's own icon for menus and software centres: a baby's top hanging on a line under
// the sun, on a round sky badge. Drawn on a 512-unit grid and scaled to the size asked for,
// so every size from 16 to 512 pixels is the same picture.
#include "ArtParts.h"
#include "RecipeBook.h"

#include <cmath>

namespace assets {

namespace {

// app-icon: the icon, square, any size.
void appIcon(Painter& p, const PictureRequest& r)
{
    const double s = std::fmin(r.width, r.height) / 512.0;
    p.save();
    p.scale(s, s);
    // The badge: a sky disc with a grass hill, clipped to the disc.
    p.circle(256, 262, 236);
    p.fill(kInk, 0.22);
    p.circle(256, 250, 236);
    p.fillVertical(14, hex(0x7fd3ff), 486, hex(0xc8f0ff));
    cairo_save(p.cr());
    p.circle(256, 250, 236);
    cairo_clip(p.cr());
    drawSunRays(p, 352, 142, 52, 86);
    drawSunFace(p, 352, 142, 46);
    p.ellipse(256, 520, 330, 170);
    p.fill(hex(0x7ed957));
    cairo_restore(p.cr());
    // The line from post to post, and the top on it with two pegs.
    p.line(70, 176, 442, 196, 10, kInk);
    drawGarmentShape(p, 10, hex(0xff7eb6), hex(0xffffff), 150, 170, 210, 210, 12);
    p.roundRect(186, 160, 22, 48, 6);
    p.fillOutline(hex(0xffb03b), 6);
    p.roundRect(302, 164, 22, 48, 6);
    p.fillOutline(hex(0xffb03b), 6);
    p.circle(256, 250, 236);
    p.outline(14, kInk);
    p.restore();
}

} // namespace

void addIconArt(RecipeBook& book) { book.add("app-icon", appIcon); }

} // namespace assets
