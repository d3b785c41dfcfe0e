/*
 * Turns the state of a GrownUpGate into one list of placed pictures, which serves both for drawing
 * and for finding the button under a point. The constructor loads the textures into a map keyed by
 * path; compose and buttonAt each call layout for the gate's current screen and put it through the
 * same fit of the 960 x 640 design into the frame. What is seen and what can be pressed therefore
 * agree as long as both get the same gate state and frame size. Nothing about the gate is kept
 * here between calls.
 */
#include "GateView.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

#include <algorithm>

namespace desktop {

namespace {

// Positions and sizes in layout and buttonCentre are written in these units; only fitTo turns them
// into frame points.
constexpr float kDesignWidth = 960.f;
constexpr float kDesignHeight = 640.f;
// How much of the game shows through the dimming.
constexpr float kDimming = 0.6f;

const char* const kPanel = "gate/panel.png";
const char* const kAnswerBox = "gate/answer-box.png";
const char* const kKey = "gate/key.png";
const char* const kKeyErase = "gate/key-erase.png";
const char* const kKeyEnter = "gate/key-enter.png";
const char* const kBack = "gate/back.png";
const char* const kForGrownUps = "gate/words-for-grown-ups.png";
const char* const kLeave = "gate/words-leave.png";
const char* const kOpenPage = "gate/words-open-page.png";
const char* const kHowTo = "gate/words-how-to.png";
const char* const kTryAgain = "gate/words-try-again.png";
const char* const kOpening = "gate/words-opening.png";
const char* const kNoBrowser = "gate/words-no-browser.png";
const char* const kTimes = "gate/times.png";
const char* const kEquals = "gate/equals.png";
const char* const kQuestion = "gate/question-mark.png";

// asset frames 0..9
std::string digitPicture(int digit) { return "gate/digit-" + std::to_string(digit) + ".png"; }

// Where the design square sits in a frame: scale and offset.
struct Fit {
    float scale, x, y;
};

Fit fitTo(int width, int height)
{
    // The smaller ratio wins, so the whole design fits and the spare space is split equally
    // between two opposite sides. A 1280 x 720 frame gives min(1.333, 1.125) = 1.125, hence x =
    // (1280 - 1080) / 2 = 100 and y = 0.
    const float s = std::min(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
    return {s, (static_cast<float>(width) - kDesignWidth * s) / 2,
            (static_cast<float>(height) - kDesignHeight * s) / 2};
}

// The glyphs of a number, left to right, centred on x.
void placeNumber(std::vector<std::string>* pictures, std::vector<float>* xs, const std::string& digits, float x,
                 float advance)
{
    // Half the span between the outer glyphs is taken off the centre. For "36" at x 616 with
    // advance 44 the glyphs land on 594 and 638; a single digit sits on x itself.
    const float first = x - advance * static_cast<float>(digits.size() - 1) / 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Appends to both lists in step, because the caller pairs them by index. The characters
        // must be '0' to '9', as they are turned straight into a picture number.
        pictures->push_back(digitPicture(digits[i] - '0'));
        xs->push_back(first + advance * static_cast<float>(i));
    }
}

// The keypad, as on a phone: 1 2 3 / 4 5 6 / 7 8 9 / erase 0 OK; Back below it.
constexpr float kKeyW = 110, kKeyH = 64;
// Centres, with y up, so the first row is the top one. Columns lie 124 apart and rows 74, which
// leaves gaps of 14 and 10 between keys of 110 x 64, so no two keys overlap.
const float kColumns[] = {356, 480, 604};
const float kRows[] = {344, 270, 196, 122};

} // namespace

engine::Vec2 GateView::buttonCentre(const Press& press)
{
    switch (press.button) {
    case Button::Digit:
        // Zero needs its own case: it sits in the bottom row between erase and enter, and (0 - 1)
        // in the formula below would index before the arrays.
        if (press.digit == 0) return {kColumns[1], kRows[3]};
        // Digit 6 gives 5 % 3 = 2 and 5 / 3 = 1, which is the centre (604, 270).
        return {kColumns[(press.digit - 1) % 3], kRows[(press.digit - 1) / 3]};
    case Button::Erase:
        return {kColumns[0], kRows[3]};
    case Button::Enter:
        return {kColumns[2], kRows[3]};
    case Button::Back:
        return {480, 46};
    case Button::None:
        break;
    }
    return {};
}

std::vector<std::string> GateView::picturePaths()
{
    // A picture that layout names must also be listed here, or it is never loaded and compose
    // skips it.
    std::vector<std::string> paths = {kPanel,       kAnswerBox, kKey,      kKeyErase, kKeyEnter, kBack,
                                      kForGrownUps, kLeave,     kOpenPage, kHowTo,    kTryAgain, kOpening,
                                      kNoBrowser,   kTimes,     kEquals,   kQuestion};
    for (int d = 0; d <= 9; ++d) paths.push_back(digitPicture(d));
    return paths;
}

GateView::GateView()
{
    for (const std::string& path : picturePaths()) {
        const std::optional<std::vector<uint8_t>> bytes = engine::FileSystem::instance().readAsset(path);
        // This text stands when the asset could not be read at all; decodePng is handed the string
        // for its own reason when there were bytes to decode.
        std::string why = "missing";
        std::optional<engine::Frame> pixels;
        if (bytes) pixels = engine::Image::decodePng(bytes->data(), bytes->size(), &why);
        if (!pixels) {
            engine::platformLog(engine::LogLevel::Warn, "gate", "cannot read " + path + " (" + why + ")");
            continue;
        }
        engine::Texture* t = engine::Texture::createWithFrame(std::move(*pixels), path);
        // This reference belongs to the map and the destructor gives it back. The paths must stay
        // distinct, since a repeated one would overwrite the pointer and its reference would never
        // be released.
        t->retain();
        textures_[path] = t;
    }
}

GateView::~GateView()
{
    for (auto& entry : textures_) entry.second->release();
}

std::vector<GateView::Element> GateView::layout(const GrownUpGate& gate) const
{
    using Screen = GrownUpGate::Screen;
    // The order of the elements is the drawing order: the panel comes first, and each later
    // picture covers the ones before it. An element without a press is decoration.
    std::vector<Element> e;
    if (!gate.isOpen()) return e;
    const bool leaving = gate.purpose() == GrownUpGate::Purpose::LeaveGame;
    e.push_back({kPanel, 480, 320, 600, 620, {}});
    e.push_back({kForGrownUps, 480, 598, 400, 34, {}});
    e.push_back({leaving ? kLeave : kOpenPage, 480, 552, 520, 56, {}});
    // Back is added before the screens part ways, so it can be pressed on the question, opening
    // and no-browser screens alike.
    const engine::Vec2 back = buttonCentre({Button::Back, 0});
    e.push_back({kBack, back.x, back.y, 220, 64, {Button::Back, 0}});

    if (gate.screen() == Screen::Opening) {
        e.push_back({kOpening, 480, 404, 520, 36, {}});
        return e;
    }
    if (gate.screen() == Screen::NoBrowser) {
        e.push_back({kNoBrowser, 480, 380, 520, 96, {}});
        return e;
    }

    // The question: left x right = answer.
    constexpr float kGlyphW = 56, kGlyphH = 80, kStep = 68;
    // The question runs along this row in steps of 68: left at 304, times at 372, right at 440,
    // equals at 508, and the answer box at 616.
    const float row = 476;
    std::vector<std::string> pictures;
    std::vector<float> xs;
    placeNumber(&pictures, &xs, std::to_string(gate.left()), 304, 40);
    pictures.push_back(kTimes);
    xs.push_back(304 + kStep);
    placeNumber(&pictures, &xs, std::to_string(gate.right()), 304 + 2 * kStep, 40);
    pictures.push_back(kEquals);
    xs.push_back(304 + 3 * kStep);
    for (std::size_t i = 0; i < pictures.size(); ++i) e.push_back({pictures[i], xs[i], row, kGlyphW, kGlyphH, {}});
    const float boxX = 304 + 3 * kStep + 108;
    e.push_back({kAnswerBox, boxX, row, 136, 96, {}});
    // A question mark holds the place of the answer until the first digit, and comes back when
    // everything is erased.
    if (gate.typed().empty()) {
        e.push_back({kQuestion, boxX, row, kGlyphW, kGlyphH, {}});
    } else {
        pictures.clear();
        xs.clear();
        placeNumber(&pictures, &xs, gate.typed(), boxX, 44);
        for (std::size_t i = 0; i < pictures.size(); ++i) e.push_back({pictures[i], xs[i], row, kGlyphW, kGlyphH, {}});
    }
    e.push_back({gate.lastWasWrong() ? kTryAgain : kHowTo, 480, 404, 520, 36, {}});

    for (int d = 0; d <= 9; ++d) {
        const Press press{Button::Digit, d};
        const engine::Vec2 at = buttonCentre(press);
        e.push_back({kKey, at.x, at.y, kKeyW, kKeyH, press});
        // The digit follows its key so that it is painted on top. It has no press of its own; the
        // key beneath it takes the touch.
        e.push_back({digitPicture(d), at.x, at.y + 2, kGlyphW * 0.62f, kGlyphH * 0.62f, {}});
    }
    for (const Press press : {Press{Button::Erase, 0}, Press{Button::Enter, 0}}) {
        const engine::Vec2 at = buttonCentre(press);
        e.push_back({press.button == Button::Erase ? kKeyErase : kKeyEnter, at.x, at.y, kKeyW, kKeyH, press});
    }
    return e;
}

void GateView::compose(const GrownUpGate& gate, const engine::Frame& game, engine::Frame* out) const
{
    *out = game;
    // With a closed gate or an empty frame, out stays a plain copy of the game's frame, without
    // dimming.
    if (!gate.isOpen() || out->width() <= 0 || out->height() <= 0) return;
    const Fit fit = fitTo(out->width(), out->height());
    engine::Rasterizer r(*out);
    const engine::Rect whole(0, 0, static_cast<float>(out->width()), static_cast<float>(out->height()));
    r.fillQuad(whole, engine::Affine::identity(), engine::Color4F{0.f, 0.f, 0.f, kDimming});
    // Scaling applies first and the offset after it, so the offset is in frame points. buttonAt
    // undoes the two in the reverse order.
    const engine::Affine toFrame =
        engine::Affine::translation(fit.x, fit.y) * engine::Affine::scaling(fit.scale, fit.scale);
    for (const Element& el : layout(gate)) {
        const auto t = textures_.find(el.picture);
        // A picture that failed to load is passed over, yet its button still answers in buttonAt,
        // which never looks at textures.
        if (t == textures_.end()) continue;
        engine::QuadDraw q;
        q.texture = t->second;
        q.source = engine::Rect(0, 0, static_cast<float>(t->second->width()), static_cast<float>(t->second->height()));
        q.local = engine::Rect(el.x - el.w / 2, el.y - el.h / 2, el.w, el.h);
        q.toWindow = toFrame;
        r.drawQuad(q);
    }
}

GateView::Press GateView::buttonAt(const GrownUpGate& gate, engine::Vec2 at, int frameWidth, int frameHeight) const
{
    const Fit fit = fitTo(frameWidth, frameHeight);
    // A frame without width or height gives scale 0, which the next line would divide by.
    if (fit.scale <= 0) return {};
    // In a 1280 x 720 frame the point (640, 137.25) becomes (540 / 1.125, 137.25 / 1.125) = (480,
    // 122), the centre of the zero key.
    const engine::Vec2 p{(at.x - fit.x) / fit.scale, (at.y - fit.y) / fit.scale};
    for (const Element& el : layout(gate)) {
        if (el.press.button == Button::None) continue;
        if (engine::Rect(el.x - el.w / 2, el.y - el.h / 2, el.w, el.h).containsPoint(p)) return el.press;
    }
    return {};
}

} // namespace desktop
