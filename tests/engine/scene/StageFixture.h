// A running stage node and a fixed-step clock that drives the action manager directly.
#pragma once

#include "base/AutoreleasePool.h"
#include "base/Ref.h"
#include "scene/ActionManager.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

class StageFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        baseline_ = engine::Ref::liveCount();
        stage_ = engine::Node::create();
        stage_->retain();
        stage_->onEnter();
    }

    void TearDown() override
    {
        engine::ActionManager::instance().removeAll();
        engine::Scheduler::instance().removeAll();
        stage_->onExit();
        stage_->removeAllChildren();
        stage_->release();
        engine::AutoreleasePool::instance().drain();
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "objects leaked by the test";
    }

    // A plain node on the running stage; the stage owns it.
    engine::Node* addNode()
    {
        engine::Node* node = engine::Node::create();
        stage_->addChild(node);
        return node;
    }

    // One frame: the clock moves on, the actions step, the pool drains.
    void frame()
    {
        ++frames_;
        engine::ActionManager::instance().update(kDt);
        engine::AutoreleasePool::instance().drain();
    }

    void runFrames(long n)
    {
        for (long i = 0; i < n; ++i) frame();
    }

    // The game time reached by the frame now stepping (or last stepped).
    double now() const { return frames_ * static_cast<double>(kDt); }

    // The first frame whose time reaches t.
    static long frameReaching(double t) { return static_cast<long>(std::ceil(t / static_cast<double>(kDt) - 1e-4)); }

    void record(const std::string& what) { events_.emplace_back(what, frames_); }

    engine::Node* stage_ = nullptr;
    long frames_ = 0;
    std::vector<std::pair<std::string, long>> events_; // what, frame it ran at
    std::size_t baseline_ = 0;
};
