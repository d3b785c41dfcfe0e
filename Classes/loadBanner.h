// The banner room: asks the host for a banner on the first launches and squeezes a layer
// towards its bottom edge so that the banner fits above it.
#pragma once

#include "scene/Layer.h"

class loadBanner : public engine::Layer {
public:
    // While "scaleY" is false: remembers the layer as banner target and asks for the banner.
    // Otherwise applies the known banner room to the layer at once; nothing is sent.
    void loadBannerAd(engine::Layer* layer);
    // Sends "loadAdMobBanner", then registers "returnFromBanner" in group "bannerSel" on the
    // banner target.
    void setScale();
    // Host callback: the banner height is already stored as "adData"; sets "scaleY" and
    // squeezes the banner target.
    void returnFromBanner(engine::Node* node, engine::Ref* params);
    // With "scaleY" true: scales the layer vertically by 1 - adData / window height around
    // its bottom-left corner. Nothing when "scaleY" is false.
    static void setSceneScale(engine::Layer* layer);

protected:
    loadBanner() = default;

    // Not owned: the main menu passes itself.
    engine::Layer* bannerTarget = nullptr;
};
