#include "Utils.h"

#include "base/Dictionary.h"
#include "director/Director.h"
#include "platform/Log.h"

namespace {

constexpr float kDesignWidth = 960.f;
constexpr float kDesignHeight = 640.f;

// The design mapping in its exact steps: a percentage in single precision, divided by 100
// in double precision, narrowed back and multiplied by the window's extent.
float axisToWindow(float design, float designExtent, float windowExtent)
{
    const float percent = design * 100 / designExtent;
    const double fraction = static_cast<double>(percent) / 100.0;
    return static_cast<float>(fraction) * windowExtent;
}

// A zero-size box would divide by zero; such a node keeps its scale. Logged the first time.
bool hasArea(const engine::Size& box, const char* caller, bool& reported)
{
    if (box.width != 0.f && box.height != 0.f) return true;
    if (!reported) {
        reported = true;
        engine::log("layout: %s: zero-size box (%f x %f), scale left as it is", caller, box.width, box.height);
    }
    return false;
}

} // namespace

float Utils::getWidth(float x) { return axisToWindow(x, kDesignWidth, engine::Director::instance().winSize().width); }

float Utils::getHeight(float y)
{
    return axisToWindow(y, kDesignHeight, engine::Director::instance().winSize().height);
}

void Utils::makeMultiResolution(engine::Node* node)
{
    static bool reported = false;
    const engine::Size box = node->boundingBox().size;
    if (!hasArea(box, "makeMultiResolution", reported)) return;
    node->setScaleX(getWidth(box.width) / box.width);
    node->setScaleY(getHeight(box.height) / box.height);
}

void Utils::makeFullSize(engine::Node* node)
{
    static bool reported = false;
    const engine::Size win = engine::Director::instance().winSize();
    const engine::Size box = node->boundingBox().size;
    if (!hasArea(box, "makeFullSize", reported)) return;
    node->setScaleX(win.width / box.width);
    node->setScaleY(win.height / box.height);
}

engine::Vec2 Utils::designToWindow(engine::Vec2 design) { return {getWidth(design.x), getHeight(design.y)}; }

engine::Size Utils::getWinSize() { return engine::Director::instance().winSize(); }

void Utils::customFlurrLogEvent(std::string name)
{
    // The place for a real analytics call; for now only the event's parameter dictionary.
    (void)name;
    engine::Dictionary::create();
}
