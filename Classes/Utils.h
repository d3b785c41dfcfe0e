// The 960 x 640 design space mapped proportionally onto the window, per axis.
#pragma once

#include "base/Vec2.h"
#include "scene/Node.h"

#include <string>

class Utils : public engine::Node {
public:
    // Design length or x coordinate to window points along x: x / 960 * W.
    static float getWidth(float x);
    // Design length or y coordinate to window points along y: y / 640 * H.
    static float getHeight(float y);
    // A design point or offset to window points, axis by axis: (getWidth(x), getHeight(y)).
    static engine::Vec2 designToWindow(engine::Vec2 design);
    // Sets the node's scale to design scale 1 (W/960, H/640), replacing any earlier scale.
    static void makeMultiResolution(engine::Node* node);
    // Sets the node's scale so that its box covers the window.
    static void makeFullSize(engine::Node* node);
    // The window size in points.
    static engine::Size getWinSize();
    // The analytics hook; records nothing yet.
    static void customFlurrLogEvent(std::string name);
};
