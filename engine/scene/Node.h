// The scene-graph node: transform, tree, actions, lifecycle and drawing hooks.
#pragma once

#include "base/Affine.h"
#include "base/Color.h"
#include "base/Rect.h"
#include "base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Rasterizer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // --- tree; a parent holds one reference to each child ---
    void addChild(Node* child) { addChild(child, child ? child->zOrder() : 0); }
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // cleanup stops the removed node's actions and schedules (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);          // counts as a new arrival among equal z
    Node* getChildByTag(int tag) const;                  // first direct child with the tag, or null
    Node* getChildByName(const std::string& name) const; // direct children only
    // Children in drawing order: ascending z, equal z in order of arrival.
    const std::vector<Node*>& children() const;
    Node* parent() const { return parent_; }

    // --- properties ---
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    // Normalised; sprites default to (0.5, 0.5), plain nodes and layers to (0, 0).
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s);
    void setScaleY(float s);
    void setScale(float s)
    {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy)
    {
        setScaleX(sx);
        setScaleY(sy);
    }
    // Degrees, positive turns clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    int zOrder() const { return zOrder_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // When true (sprites, the default) the anchor point sits at the position. Layers and
    // scenes set it false: their bottom-left corner sits at the position and the anchor is
    // only the pivot of scale and rotation.
    bool anchorAtPosition() const { return anchorAtPosition_; }
    void setAnchorAtPosition(bool v);

    // --- geometry ---
    // The axis-aligned box of the content rectangle under this node's own transform, in the
    // parent's coordinates; visible or not.
    Rect boundingBox() const;
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions (run by the ActionManager; a running action keeps its target alive) ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- scheduled callbacks (seconds; 0 means every frame) ---
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0.f);
    void unschedule(const std::string& key);
    void unscheduleAll();

    // Actions and schedules of a paused node do not run.
    void pause();
    void resume();

    // --- lifecycle, called by the director down the tree ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // --- drawing ---
    // Draws this node and its subtree: skipped when invisible, children with z < 0 first,
    // then this node, then the rest. Opacity multiplies down the tree.
    virtual void visit(Rasterizer& raster, const Affine& parentToWindow, float parentOpacity);
    // Draws this node alone; toWindow maps its local points, opacity is 0..1 and already
    // includes the parents'.
    virtual void draw(Rasterizer& raster, const Affine& toWindow, float opacity);

    // The picture this node shows, for traces ("" when none).
    virtual std::string texturePath() const { return {}; }

protected:
    Node();
    ~Node() override;

private:
    void sortChildrenIfNeeded() const;
    void setParent(Node* p) { parent_ = p; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool flipX_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool anchorAtPosition_ = true;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    bool running_ = false;
    bool paused_ = false;
    bool transitionFinished_ = false; // between onEnterTransitionDidFinish and onExit

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned arrival_ = 0; // order of arrival among siblings
    unsigned nextArrival_ = 0;
};

} // namespace engine
