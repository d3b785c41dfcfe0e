// The photo finish: the picture of the ironing room taken by its camera button, with a save
// button that hands it to the gallery and a home button back to the main menu.
#pragma once

#include "scene/Layer.h"

namespace engine {
class ImageButton;
class Menu;
class Scene;
class Sprite;
} // namespace engine

class SavePhotoScene : public engine::Layer {
public:
    static constexpr int kSaveTag = 0;
    static constexpr int kHomeTag = 2;
    static constexpr const char* kPhotoFile = "picture1.png";
    static constexpr const char* kGalleryFile = "GalleryImageName.png";
    static constexpr const char* kSavedText = "Photo saved to Gallery!";
    static constexpr const char* kNotSavedText = "Sorry, the photo could not be saved.";
    // Shown in place of the photo when "picture1.png" is missing or cannot be read.
    static constexpr const char* kStandInPicture = "pressing/bg.png";
    // The scene's own pictures: the frame over the photo and the two buttons.
    static constexpr const char* kFramePicture = "transparentImagForLine.png";
    static constexpr const char* kSavePicture = "save.png";
    static constexpr const char* kHomePicture = "home.png";

    // A scene holding a new photo layer. The sprite is not used: the picture is read from
    // "picture1.png" in the writable directory.
    static engine::Scene* scene(engine::Sprite* sprite);
    // Autoreleased; null when the set-up failed. The sprite is not used.
    static SavePhotoScene* create(engine::Sprite* sprite);

    bool init() override;

    // Both buttons: save (tag 0) writes the photo alone to "GalleryImageName.png", sends
    // "savePhoto" and says so; home (tag 2) fades back to the main menu.
    void buttonTappedCallback(engine::Ref* sender);

    // The fields; the names are the ones traces and tests know.
    engine::Layer* photoLayer = nullptr; // holds the photo and nothing else
    engine::Sprite* photoSprite = nullptr;
    engine::Sprite* frameOverlay = nullptr;
    engine::ImageButton* saveButton = nullptr;
    engine::ImageButton* homeButton = nullptr;
    engine::Menu* saveMenu = nullptr;
    engine::Menu* homeMenu = nullptr;

protected:
    SavePhotoScene() = default;

private:
    void loadPhoto();
    engine::ImageButton* makeButton(const char* name, const char* picture, int tag);
    void savePhoto();
};
