/*
 * Keeps the scene tree and passes placement, lifecycle and drawing through it. A parent owns a
 * reference to each child, while the child's parent_ is a plain back pointer that has to be
 * cleared when the parent lets go. Adding or reordering a child only marks the list dirty, and
 * children() sorts it when next read. Lifecycle calls go down the subtree, and running_ together
 * with paused_ decides whether the node's actions and schedules run.
 */
#include "scene/Node.h"

#include "base/Check.h"
#include "scene/Action.h"
#include "scene/ActionManager.h"
#include "scene/Scheduler.h"

#include <algorithm>

namespace engine {

Node* Node::create()
{
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    // The pool takes over only after init has succeeded; a node handed over earlier would be
    // released again after the delete above.
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node()
{
    // Schedules do not keep their target alive, so a dying node takes its own away.
    // (Running actions retain their target: a node with actions cannot get here.)
    Scheduler::instance().unscheduleAll(this);
    // Others may still hold a child, so its back pointer is cleared first; otherwise it would
    // point at freed memory.
    for (Node* child : children_) {
        child->setParent(nullptr);
        child->release();
    }
}

// --- tree ---

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag() : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!PB_CHECK(child, "addChild: null child")) return;
    if (!PB_CHECK(!child->parent_, "addChild: the child already has a parent")) return;
    // A node under itself, however deep, would make the tree a loop that no walk leaves.
    bool ancestor = false;
    for (const Node* n = this; n && !ancestor; n = n->parent_) ancestor = n == child;
    if (!PB_CHECK(!ancestor, "addChild: a node cannot be its own child or its ancestor's")) return;

    child->retain();
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    child->setParent(this);
    children_.push_back(child);
    childrenDirty_ = true;

    // Under a running parent the child catches up on the hooks it missed; the second one waits
    // while the parent's own transition is still under way.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // While removeAllChildren runs, its children still name this parent but are gone from the
    // list, so a hook that removes one ends here and does not release it twice.
    if (it == children_.end()) return;

    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and schedules stay with it, paused, and the actions go
    // on retaining it. With cleanup those references go while the parent's still holds the child.
    if (cleanupChild) child->cleanup();
    // Look again: the exit hooks may have changed the list.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->setParent(nullptr);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    if (tag == kInvalidTag) return;
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf)
{
    // The parent's reference may be the last, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren)
{
    std::vector<Node*> old;
    // The hooks below may change children_; the loop walks the old list, which they cannot reach.
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanupChildren) child->cleanup();
        child->setParent(nullptr);
        child->release();
    }
    childrenDirty_ = false;
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // Puts the child above its equals: with A, B, C at z 0 and arrivals 0, 1, 2, reordering A to 0
    // gives it arrival 3 and the order B, C, A.
    child->arrival_ = nextArrival_++;
    childrenDirty_ = true;
}

Node* Node::getChildByTag(int tag) const
{
    // Untagged children carry kInvalidTag, so a search for it would match the first of them.
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : children()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Hands out the live list, not a copy: adding or removing children disturbs a loop over it.
const std::vector<Node*>& Node::children() const
{
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty_) return;
    // Arrival numbers are unique among siblings, so (z, arrival) is a total order.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// --- properties ---

void Node::setPosition(Vec2 p) { position_ = p; }

void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }

void Node::setContentSize(Size s)
{
    // A negative size has no meaning for a box; it is clamped to empty.
    contentSize_ = Size(std::max(0.f, s.width), std::max(0.f, s.height));
}

void Node::setScaleX(float s) { scaleX_ = s; }

void Node::setScaleY(float s) { scaleY_ = s; }

void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setAnchorAtPosition(bool v) { anchorAtPosition_ = v; }

// --- geometry ---

Affine Node::nodeToParentTransform() const
{
    const Vec2 pivot(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Sprites: the pivot sits at the position. Layers and scenes: the bottom-left corner of
    // the unscaled node sits at the position and the pivot only centres scale and rotation.
    const Vec2 at = anchorAtPosition_ ? position_ : position_ + pivot;
    // The rightmost factor acts first: pivot to the origin, scale, rotate, then move into place.
    // Size 100x50, anchor (0.5, 0.5) and position (200, 100) give pivot (50, 25); without scale or
    // rotation the corner lands at (150, 75) when anchorAtPosition_ is set, else at (200, 100).
    Affine t = Affine::translation(at.x, at.y);
    if (rotation_ != 0.f) t = t * Affine::rotation(rotation_);
    if (scaleX_ != 1.f || scaleY_ != 1.f) t = t * Affine::scaling(scaleX_, scaleY_);
    if (pivot.x != 0.f || pivot.y != 0.f) t = t * Affine::translation(-pivot.x, -pivot.y);
    return t;
}

Affine Node::nodeToWorldTransform() const
{
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverse().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// --- actions and schedules ---

Action* Node::runAction(Action* action)
{
    if (!PB_CHECK(action, "runAction: null action")) return nullptr;
    // Off stage the action waits; it starts when the node enters.
    ActionManager::instance().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action)
{
    if (action) ActionManager::instance().removeAction(action);
}

void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const
{
    return ActionManager::instance().numberOfRunningActionsInTarget(this);
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval)
{
    // The last argument makes the entry start paused, as in runAction, until onEnter or resume().
    Scheduler::instance().schedule(this, key, std::move(callback), interval, !running_ || paused_);
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }

void Node::unscheduleAll() { Scheduler::instance().unscheduleAll(this); }

// Pauses this node alone; its children run on. The flag outlasts leaving and re-entering the
// stage.
void Node::pause()
{
    paused_ = true;
    ActionManager::instance().pauseTarget(this);
    Scheduler::instance().pauseTarget(this);
}

void Node::resume()
{
    paused_ = false;
    if (!running_) return; // off stage it stays paused until it enters
    ActionManager::instance().resumeTarget(this);
    Scheduler::instance().resumeTarget(this);
}

// --- lifecycle ---

namespace {
// Lifecycle hooks may add or remove children; walk a retained copy and skip the ones that left.
template <class F>
void forEachChild(Node* parent, const std::vector<Node*>& children, F&& f)
{
    if (children.empty()) return;
    std::vector<Node*> copy = children;
    // These references keep a child that a sibling's hook removes alive until the parent test
    // below has read it.
    for (Node* c : copy) c->retain();
    for (Node* c : copy) {
        if (c->parent() == parent) f(c);
    }
    for (Node* c : copy) c->release();
}
} // namespace

void Node::onEnter()
{
    // Set before the walk: a child added by a hook is not in the walked copy, but addChild sees
    // running_ and enters it at once.
    running_ = true;
    if (!paused_) {
        ActionManager::instance().resumeTarget(this);
        Scheduler::instance().resumeTarget(this);
    }
    forEachChild(this, children(), [](Node* c) { c->onEnter(); });
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    forEachChild(this, children(), [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    forEachChild(this, children(), [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    forEachChild(this, children(), [](Node* c) { c->onExit(); });
    // Leaves paused_ alone, so the next onEnter can tell a node that merely left the stage from
    // one stopped by pause().
    ActionManager::instance().pauseTarget(this);
    Scheduler::instance().pauseTarget(this);
    running_ = false;
    transitionFinished_ = false;
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    forEachChild(this, children(), [](Node* c) { c->cleanup(); });
}

// --- drawing ---

void Node::visit(Rasterizer& raster, const Affine& parentToWindow, float parentOpacity)
{
    if (!visible_) return;
    const Affine toWindow = parentToWindow * nodeToParentTransform();
    const float opacity = static_cast<float>(opacity_) / 255.f * parentOpacity;
    // A reference to the live list, so drawing must not add or remove children. Sorting puts
    // negative z first, which lets one index serve both loops.
    const std::vector<Node*>& kids = children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->visit(raster, toWindow, opacity);
    draw(raster, toWindow, opacity);
    for (; i < kids.size(); ++i) kids[i]->visit(raster, toWindow, opacity);
}

void Node::draw(Rasterizer&, const Affine&, float) {}

} // namespace engine
