// Draws the grown-up's question over the game's last frame and tells which of its buttons lies
// under a point. The gate is laid out in the game's 960 x 640 design units, scaled evenly to
// the frame and centred on it; its pictures come from the asset pack (gate/...), made by the
// asset tool like every other picture.
#pragma once

#include "GrownUpGate.h"

#include "base/Vec2.h"
#include "render/Frame.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace desktop {

class GateView {
public:
    enum class Button { None, Digit, Erase, Enter, Back };
    struct Press {
        Button button = Button::None;
        int digit = 0; // Digit: 0..9
        bool operator==(const Press& o) const { return button == o.button && digit == o.digit; }
    };

    // Reads the gate's pictures through the engine's asset source (set up by then); a missing
    // one is logged and left out of the drawing.
    GateView();
    ~GateView();
    GateView(const GateView&) = delete;
    GateView& operator=(const GateView&) = delete;

    // The game's frame, dimmed, with the gate's current screen over it (out takes its size).
    void compose(const GrownUpGate& gate, const engine::Frame& game, engine::Frame* out) const;
    // The button at a point of a frame of that size (game points, origin bottom left).
    Press buttonAt(const GrownUpGate& gate, engine::Vec2 at, int frameWidth, int frameHeight) const;

    // Where a button's centre lies in the 960 x 640 design (y up), when its screen shows it.
    static engine::Vec2 buttonCentre(const Press& press);

    // The pictures it draws with, relative to the asset root.
    static std::vector<std::string> picturePaths();

private:
    // One picture placed on the gate, in design units (centre, size), and what pressing it does.
    struct Element {
        std::string picture;
        float x, y, w, h;
        Press press;
    };
    std::vector<Element> layout(const GrownUpGate& gate) const;

    std::map<std::string, engine::Texture*> textures_; // retained
};

} // namespace desktop
