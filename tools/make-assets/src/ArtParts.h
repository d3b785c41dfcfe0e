// Pieces of art shared by several recipes (a garment, the mother, a basket, the sun...).
// Each draws into the box (x, y, w, h) of the current cairo coordinates, y down.
#pragma once

#include "Painter.h"

namespace assets {

// Garment numbers 1..10 as the laundry rooms use them: 1-5 whites, 6-10 colours (the five
// clothes bought in the shop: dress, romper, hat, bib, onesie).
enum class GarmentState { Plain, Dirty, Washed, Rubbed, Ironed };
void drawGarment(Painter& p, int number, GarmentState state, double x, double y, double w, double h,
                 double outline = 4.2);
// Where a garment hangs, in its 100 x 100 drawing box (y down): the top of what hangs from a
// hanger, and the two points where pegs hold it on a washing line.
struct GarmentHang {
    double top;
    double pegX[2];
    double pegY[2];
};
GarmentHang garmentHang(int number);
// Garment (number)'s shape in other colours, plain.
void drawGarmentShape(Painter& p, int number, Rgb base, Rgb trim, double x, double y, double w, double h,
                      double outline);
// The laundry number of a thing the shop sells (dress, romper, hat, bib, onesie), 0 for the
// others (shoes, teddy).
int garmentNumberOf(const std::string& name);
// The seven baby things of the shop, by name (dress, romper, hat, bib, onesie, shoes, teddy):
// the clothes are drawn as the laundry draws them.
void drawBabyItem(Painter& p, const std::string& name, double x, double y, double w, double h);

// The mother. pose: "stand", "wave", "walk", "carry", "drop", "talk"; step selects a walking
// frame (legs and arms swing with it).
void drawMother(Painter& p, const std::string& pose, int step, double x, double y, double w, double h);

// A laundry tub; back half (the inside of the far wall) or front half (the near wall and its
// handles, open at the top for the garments).
void drawBasket(Painter& p, bool front, double x, double y, double w, double h);
void drawSunFace(Painter& p, double cx, double cy, double r);
void drawSunRays(Painter& p, double cx, double cy, double inner, double outer);
void drawCloud(Painter& p, double cx, double cy, double s);
void drawTree(Painter& p, double cx, double groundY, double s, Rgb leaves);
void drawFlower(Painter& p, double cx, double cy, double s, Rgb petals);
// A speech bubble filling the box with its tail at the lower right.
void drawSpeechBubble(Painter& p, double x, double y, double w, double h);
void drawBottle(Painter& p, bool white, double x, double y, double w, double h);
// A washing machine filling the box; its drum window centred at (doorCx, doorCy): a hole to
// see what turns behind the picture, the open empty drum, or the closed door with clothes.
enum class DrumLook { Hole, Empty, Closed };
void drawWashingMachine(Painter& p, double x, double y, double w, double h, double doorCx, double doorCy, double doorR,
                        DrumLook drum);

} // namespace assets
