// Holds image buttons and presses them: a swallowing touch handler at priority -128 while on
// stage.
#pragma once

#include "scene/Layer.h"

#include <vector>

namespace engine {

class ImageButton;

class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    // Autoreleased; the items become children in the given order (null items are skipped).
    static Menu* create(const std::vector<ImageButton*>& items = {});
    void addItem(ImageButton* item);

    // A disabled menu claims no touch and activates nothing.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Registers with the dispatcher (priority -128, swallowing) on entering the stage and
    // unregisters on leaving it.
    void registerWithTouchDispatcher() override { registerTouches(kTouchPriority, true); }
    void onEnter() override;
    void onExit() override;

    // Claims a touch that begins on an enabled, visible item (its bounding box in the menu's
    // space) and highlights it; the highlight follows the finger across items; release
    // activates the highlighted item; a cancel only removes the highlight.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    Menu();
    ~Menu() override;

private:
    ImageButton* itemAt(Vec2 windowPoint) const;
    void setSelected(ImageButton* item);

    bool enabled_ = true;
    bool tracking_ = false;
    int trackedId_ = 0;
    ImageButton* selected_ = nullptr; // a child; not retained
};

} // namespace engine
