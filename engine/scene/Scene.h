// The root of what the director shows: a node the size of the window, placed by its corner.
#pragma once

#include "scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    // Autoreleased; content size is the director's window size.
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

} // namespace engine
