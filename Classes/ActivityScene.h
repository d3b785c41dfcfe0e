// What every activity scene shares: the set-up frame, the home and next buttons, the
// advertising overlay, the banner room, the arrival prompt, touch registration, the pulse and
// shake animations and the celebration burst. A scene passes its row of the catalog and adds
// its own elements and touch handling through the hooks below.
#pragma once

#include "ActivitySceneCatalog.h"
#include "PromptReminder.h"

#include "scene/Layer.h"
#include "scene/Touch.h"

#include <string>

namespace engine {
class Action;
class ImageButton;
class Menu;
class ParticleEmitter;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class ActivityScene : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuZ = 6;
    static constexpr int kOverlayTag = 33319;
    static constexpr int kOverlayZ = 10000000;
    static constexpr int kCelebrationZ = 10;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr const char* kOverlayPicture = "AdLoad.png";
    static constexpr const char* kClickSound = "Sounds/Selection.mp3";
    static constexpr const char* kAdGroup = "AdSelectors";
    static constexpr const char* kAdCallback = "returnFromAD";
    // The setting that turns the repeated prompts off (on when it is not set).
    static constexpr const char* kRepeatPromptsKey = "repeatPrompts";

    // The common set-up frame; the scene's own elements come from setUpElements().
    bool init() override;
    // Plays the entrance prompt, registers for touches and starts waiting for the child with
    // the entrance prompt as what to say again.
    void onEnterTransitionDidFinish() override;
    // Unregisters touches, stops the reminder and (for most scenes) disables the button menu.
    void onExit() override;

    // Every touch begin (and move) first writes its location as "x...%f" and "y...%f"; the
    // scene's own handling follows in the hooks.
    bool onTouchBegan(engine::Touch* touch) final;
    void onTouchMoved(engine::Touch* touch) final;
    void onTouchEnded(engine::Touch* touch) final;
    void onTouchCancelled(engine::Touch* touch) final;
    // Priority -128, swallowing the touches the scene claims.
    void registerWithTouchDispatcher() override;

    // The handler of every button of the menu: stops all effects, clicks, then home to the
    // main menu, next (while visible) to the next scene, the camera to its own flow.
    void menuButtonCallback(engine::Ref* sender);
    // The advertising overlay (tag 33319) and the interstitial request, waiting for
    // "returnFromAD".
    void showImage();
    // Host callback: removes the overlay; nothing when it is already gone.
    void returnFromAD(engine::Node* node, engine::Ref* params);
    // Forever: wait t, scale to design scale s1 in t, wait t, scale to design scale s2 in t.
    void animateNode(engine::Node* node, float t, float s1, float s2);
    // The pulse animateNode runs, as an action not yet run (autoreleased).
    static engine::Action* pulseAction(float t, float s1, float s2);
    // Forever: move by (dx, dy) window points in t seconds and back.
    void shakeNode(engine::Node* node, float dx, float dy, float t);
    // Clears the busy flag.
    virtual void unEnguage();

    const ActivitySceneProfile& profile() const { return profile_; }
    // Where the scene stands in waiting for the child and repeating its prompt.
    const PromptReminder& promptReminder() const { return reminder_; }

    // The template's fields; the names are the ones traces and tests know.
    engine::ImageButton* homeButton = nullptr;
    engine::ImageButton* nextButton = nullptr;   // null when the scene has none
    engine::ImageButton* cameraButton = nullptr; // null when the scene has none
    engine::Menu* buttonMenu = nullptr;
    bool isEngaged = false;

protected:
    explicit ActivityScene(ActivityKind kind);
    // Withdraws every host callback aimed at this scene, so a late answer never reaches it.
    ~ActivityScene() override;

    // Runs the set-up of a newly made layer; autoreleased on success, deleted and null when
    // it fails.
    template <class T>
    static T* setUp(T* layer)
    {
        if (!layer->init()) {
            destroy(layer);
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    // A new engine scene holding the layer (an empty scene when the layer is null).
    static engine::Scene* sceneWith(engine::Layer* layer);

    // --- the scene's own part ---
    // Clears the scene's own flags; called at the start of the arrival steps.
    virtual void clearFlags() {}
    // Creates the scene's own elements, after the arrival steps and before the buttons.
    virtual void setUpElements() {}
    // Runs after the entrance prompt and the touch registration.
    virtual void enteredStage() {}
    // After the location lines; true claims the touch (its moves and end follow). The touch
    // handed to these hooks is in the layer's own space (see inLayerSpace).
    virtual bool touchBegan(engine::Touch* touch);
    virtual void touchMoved(engine::Touch* touch);
    virtual void touchEnded(engine::Touch* touch);
    // By default handled exactly like the touch end.
    virtual void touchCancelled(engine::Touch* touch);
    // The camera button, when the scene has one; by default it leads to the next scene.
    virtual void cameraButtonPressed();

    // The touch carried from window points into the layer's space, which the banner room
    // may have squeezed.
    engine::Touch inLayerSpace(const engine::Touch* touch) const;

    // A new step at which the scene waits for the child: when nothing is touched for 15 s the
    // prompt plays again (then after 30 s more, three times at most). prompt is the asset path
    // of what tells the child what to do at this step; null where nothing the scene says fits.
    void waitForChild(const char* prompt);
    // The same with the scene's own instruction: its entrance prompt, or for a scene without
    // one the opening sound that tells the child what to do.
    void waitForChild();
    // The scene waits for nothing until the next waitForChild: it runs a step by itself, or
    // its activity is done.
    void stopReminding();

    // Replaces the running scene with the next one of the catalog through the fade.
    void goToNextScene();
    // The celebration burst: the explosion preset with the shared settings, stopped, added
    // at z 10 under the name "celebrationBurst"; texturePath null keeps the preset's particle.
    // Fire it with reset().
    engine::ParticleEmitter* addCelebrationBurst(const char* texturePath = nullptr);
    // Where a picture is measured for its fit: the fit reads the box in the layer's space, so
    // the place decides the last bit of the scale, and each scene keeps the one it was built with.
    enum class FitMeasure { BeforePlacing, AfterPlacing };
    // One of the scene's pictures: the sprite made from path, named (a null or empty name keeps
    // the picture path as its name), placed at the design point (x, y), fitted to design scale 1
    // and added at z. The layer owns it.
    engine::Sprite* addPicture(const char* name, const char* path, float x, float y, int z,
                               FitMeasure measure = FitMeasure::BeforePlacing);
    engine::Sprite* addPicture(const std::string& name, const char* path, float x, float y, int z,
                               FitMeasure measure = FitMeasure::BeforePlacing);

private:
    static void destroy(ActivityScene* layer) { delete layer; }
    void runArrivalSteps();
    // Every frame on stage: plays the step's prompt again when the child seems lost.
    void remindIfLost(float dt);
    void addButtons();
    engine::ImageButton* makeButton(const char* name, const char* picture, engine::Vec2 designPosition);

    const ActivitySceneProfile& profile_;
    bool holdsNextButton_ = false; // a next button outside the menu is kept alive by the scene
    PromptReminder reminder_;
    unsigned long soundsSeen_ = 0; // Music::soundsStarted() when last looked at
};
