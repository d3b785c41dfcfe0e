/*
 * Searches and lists a subtree through one shared depth-first walk, which asks a callback at each
 * node whether to stop. The results are copies of node state, taken at the time of the call.
 */
#include "scene/NodeQuery.h"

#include "scene/Node.h"

namespace engine {

namespace {

// Visits a node before its children; a true from visit ends the whole walk, not just this branch.
template <class Visit>
bool walk(Node* node, Visit& visit)
{
    if (visit(node)) return true;
    for (Node* child : node->children()) {
        if (walk(child, visit)) return true;
    }
    return false;
}

} // namespace

Node* NodeQuery::findByName(Node* root, const std::string& name)
{
    if (!root) return nullptr;
    Node* found = nullptr;
    auto visit = [&](Node* n) {
        if (n->name() != name) return false;
        found = n;
        return true;
    };
    walk(root, visit);
    return found;
}

std::vector<NodeState> NodeQuery::namedNodes(Node* root)
{
    std::vector<NodeState> states;
    if (!root) return states;
    auto visit = [&](Node* n) {
        if (!n->name().empty()) states.push_back(stateOf(n));
        // Never stops early, so the walk covers the whole subtree.
        return false;
    };
    walk(root, visit);
    return states;
}

Rect NodeQuery::worldBox(const Node* node)
{
    const Size s = node->contentSize();
    // Maps the rectangle once through the combined transform; boxing it again at each rotated
    // ancestor would widen it.
    return node->nodeToWorldTransform().applyToRect(Rect(0.f, 0.f, s.width, s.height));
}

NodeState NodeQuery::stateOf(const Node* node)
{
    NodeState st;
    st.name = node->name();
    st.visible = node->isVisible();
    st.box = worldBox(node);
    st.scaleX = node->scaleX();
    st.scaleY = node->scaleY();
    st.rotation = node->rotation();
    st.opacity = node->opacity();
    st.zOrder = node->zOrder();
    st.texturePath = node->texturePath();
    st.runningActions = node->numberOfRunningActions();
    return st;
}

} // namespace engine
