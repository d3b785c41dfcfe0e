// A menu item drawn from two pictures: normal, and selected while pressed.
#pragma once

#include "scene/Node.h"

#include <functional>
#include <string>

namespace engine {

class Texture;

class ImageButton : public Node {
public:
    using Handler = std::function<void(Ref* sender)>;

    // Autoreleased. Content size is the normal picture's size, anchor (0.5, 0.5), name the
    // normal path. The handler may be empty.
    static ImageButton* create(const std::string& normalPath, const std::string& selectedPath, Handler handler = {});

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // Calls the handler with this button as sender (when enabled).
    void activate();
    void selected() { selected_ = true; }
    void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    const std::string& normalPath() const { return normalPath_; }
    const std::string& selectedPath() const { return selectedPath_; }
    // The picture shown now.
    std::string texturePath() const override { return selected_ ? selectedPath_ : normalPath_; }

    void draw(Rasterizer& raster, const Affine& toWindow, float opacity) override;

protected:
    ImageButton();
    ~ImageButton() override;

private:
    std::string normalPath_;
    std::string selectedPath_;
    Texture* normal_ = nullptr;
    Texture* selectedTexture_ = nullptr;
    Handler handler_;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace engine
