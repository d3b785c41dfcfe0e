// A running scene on the director, an empty callback registry, settings in memory and a
// recording host; layers that wait for host answers the way the game's scenes do.
#pragma once

#include "NDKHelper.h"

#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/Ref.h"
#include "base/String.h"
#include "director/Director.h"
#include "platform/HostChannel.h"
#include "platform/Settings.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records each answer it receives: its own name, the node it ran on and the parameters as
// "key=value" pairs. Like the game's scenes it withdraws its registrations when destroyed.
class WaitingLayer : public engine::Layer {
public:
    struct Answer {
        std::string layer;
        engine::Node* node;
        std::string params;
    };

    static WaitingLayer* create(const std::string& name, std::vector<Answer>* answers)
    {
        auto* layer = new WaitingLayer(answers);
        layer->init();
        layer->setName(name);
        layer->autorelease();
        return layer;
    }

    void answered(engine::Node* node, engine::Ref* params)
    {
        std::string text;
        if (auto* dictionary = dynamic_cast<engine::Dictionary*>(params)) {
            for (const auto& [key, value] : dictionary->items()) {
                auto* s = dynamic_cast<engine::String*>(value);
                text += (text.empty() ? "" : " ") + key + "=" + (s ? s->text() : "?");
            }
        }
        answers_->push_back({name(), node, text});
    }

    // Registers answered() under name in group, as the scenes do before a request.
    void waitFor(const char* group, const char* name)
    {
        NDKHelper::AddSelector(group, name, NDKCallbackNode::member(this, &WaitingLayer::answered), this);
    }

private:
    explicit WaitingLayer(std::vector<Answer>* answers) : answers_(answers) {}
    ~WaitingLayer() override { NDKHelper::RemoveSelectorsForTarget(this); }

    std::vector<Answer>* answers_;
};

class BridgeFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        engine::Director::instance().reset();
        engine::Director::instance().setDrawingEnabled(false);
        engine::Settings::instance().reset();
        NDKHelper::selectorList().clear();
        engine::HostChannel::setSender([this](const std::string& text) { sent_.push_back(text); });
        baseline_ = engine::Ref::liveCount();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
    }

    void TearDown() override
    {
        engine::HostChannel::setSender({});
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        EXPECT_TRUE(NDKHelper::selectorList().empty()) << "a destroyed layer left a registration";
        NDKHelper::selectorList().clear();
        engine::Settings::instance().reset();
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "objects leaked by the test";
    }

    // A waiting layer on the running scene.
    WaitingLayer* addLayer(const std::string& name)
    {
        WaitingLayer* layer = WaitingLayer::create(name, &answers_);
        scene_->addChild(layer);
        return layer;
    }

    void frame() { engine::Director::instance().drawFrame(kDt); }

    // One wire message from the host, as the native entry delivers it.
    static void answer(const std::string& name, const std::string& paramsJson = "")
    {
        std::string text = "{\"calling_method_name\":\"" + name + "\"";
        if (!paramsJson.empty()) text += ",\"calling_method_params\":" + paramsJson;
        ReceiveHostMessage(text + "}");
    }

    static int adData() { return engine::Settings::instance().getInt("adData", 0); }

    engine::Scene* scene_ = nullptr;
    std::vector<WaitingLayer::Answer> answers_;
    std::vector<std::string> sent_;
    std::size_t baseline_ = 0;
};
