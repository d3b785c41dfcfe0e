// The main menu: the animated title picture, the play and more-games buttons, the privacy
// notice, the background music and the banner request.
#pragma once

#include "loadBanner.h"

namespace engine {
class ImageButton;
class Menu;
class ParticleEmitter;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class MainMenu : public loadBanner {
public:
    // A scene holding a new main menu layer.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static MainMenu* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Priority -128, not swallowing: the menu scene claims no touch.
    void registerWithTouchDispatcher() override;

    // The play and more-games buttons.
    void menuButtonCallback(engine::Ref* sender);
    // The privacy, close, link and OK buttons of the notice.
    void PolicyMenuButtonCallback(engine::Ref* sender);
    // Builds the notice and its buttons, closed.
    void loadPolicy();
    // Forever: wait t seconds, scale by s in t seconds, scale back.
    void animateNode(engine::Node* node, float t, float s);

protected:
    MainMenu() = default;
    ~MainMenu() override;

private:
    engine::Sprite* addPicture(const char* name, const char* path, float x, float y, int z);
    engine::ImageButton* makeButton(const char* name, const char* path, float x, float y, bool policy);
    void setNoticeOpen(bool open);

    engine::Sprite* sky = nullptr;
    engine::Sprite* rays = nullptr;
    engine::ParticleEmitter* bubbles = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* doorIn = nullptr;
    engine::Sprite* doorOut = nullptr;
    engine::Sprite* decorations = nullptr;
    engine::Sprite* washingMachine = nullptr;
    engine::Sprite* basket = nullptr;
    engine::Sprite* girl = nullptr;
    engine::Sprite* sunIn = nullptr;
    engine::Sprite* sunOut = nullptr;
    engine::Sprite* playRing = nullptr;
    engine::ImageButton* playButton = nullptr;
    engine::ImageButton* moreGamesButton = nullptr;
    engine::Menu* buttonMenu = nullptr;

    engine::Sprite* noticePanel = nullptr;
    engine::ImageButton* privacyButton = nullptr;
    engine::Menu* privacyMenu = nullptr;
    engine::ImageButton* closeButton = nullptr;
    engine::ImageButton* linkButton = nullptr;
    engine::ImageButton* okButton = nullptr;
    engine::Menu* noticeMenu = nullptr;
};
