// The powder pouring from a bottle, shared by the hand wash and the washing machine: frames 1
// to 5 of the flow picture, each shown for 0.5 s on the scene's powderFlow sprite.
#pragma once

#include "scene/CallFunc.h"
#include "scene/Delay.h"
#include "scene/Sequence.h"
#include "scene/Sprite.h"

class PowderFlowAnimation {
public:
    static constexpr int kFrames = 5;
    static constexpr float kFrameSeconds = 0.5f;

    // One step, run by the scene's animateFidder: shows the flow with its next frame (frame is
    // the scene's count of the frame showing) and calls (scene->*again)() 0.5 s later. After
    // the fifth frame it hides the flow, sets frame back to 0 and returns true: the pour has
    // ended.
    template <class Scene>
    static bool step(engine::Sprite* flow, int& frame, Scene* scene, void (Scene::*again)())
    {
        if (!showNextFrame(flow, frame)) return true;
        flow->runAction(
            engine::Sequence::create(engine::Delay::create(kFrameSeconds), engine::CallFunc::create(scene, again)));
        return false;
    }

private:
    // Shows the flow and advances frame; false, with the flow hidden and frame 0, past the last.
    static bool showNextFrame(engine::Sprite* flow, int& frame);
};
