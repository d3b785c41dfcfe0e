// Finding nodes by name and listing the named nodes of a subtree with their state, for the
// test harness, the headless runner's dumps and its "tap @NAME".
#pragma once

#include "base/Rect.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Node;

// What a dump shows of one named node.
struct NodeState {
    std::string name;
    bool visible = true; // the node's own flag
    Rect box;            // the bounding box in window points
    float scaleX = 1.f;
    float scaleY = 1.f;
    float rotation = 0.f; // degrees, clockwise
    int opacity = 255;
    int zOrder = 0;
    std::string texturePath;
    std::size_t runningActions = 0;
};

class NodeQuery {
public:
    // The first node of that name in the subtree (root included), depth first with children
    // in drawing order; null when none or when root is null.
    static Node* findByName(Node* root, const std::string& name);
    // Every node of the subtree with a non-empty name, in the same order.
    static std::vector<NodeState> namedNodes(Node* root);
    // The node's bounding box carried up into window points.
    static Rect worldBox(const Node* node);
    static NodeState stateOf(const Node* node);
};

} // namespace engine
