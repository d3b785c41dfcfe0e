/*
 * Squeezes a layer vertically to make room for a banner. The stored flag "scaleY" chooses the
 * path: while it is false the layer is remembered and the host is asked, and the squeeze waits for
 * returnFromBanner(); once it is true the squeeze happens at once from the stored height.
 */
#include "loadBanner.h"

#include "NDKHelper.h"

#include "base/Dictionary.h"
#include "base/String.h"
#include "director/Director.h"
#include "platform/Log.h"
#include "platform/Settings.h"

void loadBanner::loadBannerAd(engine::Layer* layer)
{
    if (!engine::Settings::instance().getBool("scaleY", false)) {
        // Set before setScale(), which registers the callback on this node.
        bannerTarget = layer;
        setScale();
        return;
    }
    setSceneScale(layer);
}

void loadBanner::setScale()
{
    engine::Dictionary* params = engine::Dictionary::create();
    params->set("bundleid", engine::String::create("loadADMob"));
    // The request goes out first; an answer given from inside the send finds no
    // registration yet.
    SendMessageWithParams("loadAdMobBanner", params);

    NDKHelper::RemoveSelectorsInGroup("bannerSel");
    NDKHelper::AddSelector("bannerSel", "returnFromBanner",
                           NDKCallbackNode::member<loadBanner>(this, &loadBanner::returnFromBanner), bannerTarget);
}

void loadBanner::returnFromBanner(engine::Node*, engine::Ref*)
{
    // Has to come before setSceneScale(), which does nothing while the flag is false.
    engine::Settings::instance().setBool("scaleY", true);
    setSceneScale(bannerTarget);
}

void loadBanner::setSceneScale(engine::Layer* layer)
{
    engine::Settings& settings = engine::Settings::instance();
    if (!layer || !settings.getBool("scaleY", false)) return;
    const int sceneHeight = static_cast<int>(engine::Director::instance().winSize().height);
    const int adHeight = settings.getInt("adData", 0);
    engine::log("ad size form java %f", static_cast<double>(adHeight));
    engine::log("device scene height %d", sceneHeight);
    // A height of 64 in a window of 640 gives 1 - 0.1 = 0.9; with no stored height the scale is 1.
    const float scale = 1.f - static_cast<float>(adHeight) / static_cast<float>(sceneHeight);
    engine::log("scale of scene %f", static_cast<double>(scale));
    layer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    layer->setScaleY(scale);
}
