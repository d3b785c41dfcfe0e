// The ironing room: ten garments ironed and hung up; the camera button takes the picture
// that the photo finish shows.
#pragma once

#include "ActivityScene.h"

#include <vector>

class GamePlayScenePressing : public ActivityScene {
public:
    // A scene holding a new ironing layer.
    static engine::Scene* scene();
    // Autoreleased; null when the set-up failed.
    static GamePlayScenePressing* create();

protected:
    GamePlayScenePressing();

    // Takes the photo, then leaves for the photo finish.
    void cameraButtonPressed() override;
    // Draws photoNodes, in order, into a window-sized picture and saves it as "picture1.png"
    // and "GalleryImageName.png". With nothing listed no picture is taken, and the photo
    // finish shows what it finds.
    void takePhoto();

    // The nodes the photo shows, the first drawn beneath the rest; the room's own elements
    // are listed here as they are created.
    std::vector<engine::Node*> photoNodes;
};
