/*
 * Advances the pour by one picture per call, using the scene's own count.
 */
#include "PowderFlowAnimation.h"

#include <cstdio>

bool PowderFlowAnimation::showNextFrame(engine::Sprite* flow, int& frame)
{
    flow->setVisible(true);
    ++frame;
    // Count 6 ends the pour; 0 lets the next start at picture 1.
    if (frame > kFrames) {
        flow->setVisible(false);
        frame = 0;
        return false;
    }
    char path[48];
    // asset frames 1..5
    std::snprintf(path, sizeof path, "MachineWash/surf/%d.png", frame);
    flow->setTexture(path);
    return true;
}
