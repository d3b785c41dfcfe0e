/*
 * Follows one touch across the image buttons among its children and activates the one it is
 * released on. onTouchBegan claims a touch only if it lands on an item, and stores its id; later
 * events with another id are ignored. selected_ carries the highlighted item from event to event,
 * and setSelected keeps the buttons' own flags in step with it. Registration happens on entering
 * the stage; leaving it drops both the touch and the highlight.
 */
#include "scene/Menu.h"

#include "scene/ImageButton.h"
#include "scene/Touch.h"

namespace engine {

Menu* Menu::create(const std::vector<ImageButton*>& items)
{
    Menu* m = new Menu();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    for (ImageButton* item : items) m->addItem(item);
    m->autorelease();
    return m;
}

Menu::Menu() = default;
Menu::~Menu() = default;

void Menu::addItem(ImageButton* item)
{
    if (item) addChild(item);
}

void Menu::setEnabled(bool on)
{
    enabled_ = on;
    // tracking_ stays set, so a touch in progress is still followed to its end but activates
    // nothing while the menu is disabled.
    if (!on) setSelected(nullptr);
}

void Menu::onEnter()
{
    Layer::onEnter();
    registerWithTouchDispatcher();
}

void Menu::onExit()
{
    setSelected(nullptr);
    tracking_ = false;
    Layer::onExit(); // unregisters
}

ImageButton* Menu::itemAt(Vec2 windowPoint) const
{
    const Vec2 local = convertToNodeSpace(windowPoint);
    const std::vector<Node*>& kids = children();
    // Topmost first: the reverse of the drawing order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<ImageButton*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::setSelected(ImageButton* item)
{
    if (selected_ == item) return;
    if (selected_ && selected_->parent() == this) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

namespace {
// A hidden ancestor does not change the menu's own flag, so the whole parent chain is checked.
bool visibleUpTheTree(const Node* n)
{
    for (; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}
} // namespace

bool Menu::onTouchBegan(Touch* touch)
{
    if (tracking_ || !enabled_ || !isRunning() || !visibleUpTheTree(this)) return false;
    ImageButton* item = itemAt(touch->location());
    if (!item) return false;
    tracking_ = true;
    trackedId_ = touch->id();
    setSelected(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!tracking_ || touch->id() != trackedId_) return;
    // Sliding off an item clears the highlight; sliding back, or onto another item, sets it again.
    setSelected(enabled_ ? itemAt(touch->location()) : nullptr);
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!tracking_ || touch->id() != trackedId_) return;
    tracking_ = false;
    // Where the finger leaves decides, as the last move may have been a frame earlier.
    if (enabled_) setSelected(itemAt(touch->location()));
    ImageButton* item = selected_;
    // The handler may take the menu off the stage or destroy it; keep both alive for the call.
    retain();
    if (item) item->retain();
    // Cleared before the handler runs, so the handler finds the button unpressed; item still holds
    // the pointer.
    setSelected(nullptr);
    if (item && enabled_ && item->parent() == this) item->activate();
    if (item) item->release();
    release();
}

void Menu::onTouchCancelled(Touch* touch)
{
    if (!tracking_ || touch->id() != trackedId_) return;
    tracking_ = false;
    setSelected(nullptr);
}

} // namespace engine
