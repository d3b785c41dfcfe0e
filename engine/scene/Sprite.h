// A picture from the texture cache, stretched onto the node's content rectangle.
#pragma once

#include "render/BlendMode.h"
#include "scene/Node.h"

#include <string>

namespace engine {

class Texture;

class Sprite : public Node {
public:
    // Autoreleased. Content size is the texture's size (points = pixels), anchor (0.5, 0.5),
    // name the path. A missing picture gives the cache's placeholder (never null).
    static Sprite* create(const std::string& path);
    // Autoreleased; the texture is retained, texturePath() is its path.
    static Sprite* createWithTexture(Texture* texture);

    // Replaces the picture and keeps the content size, and so the bounding box.
    void setTexture(const std::string& path);
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_; }
    std::string texturePath() const override { return path_; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    void draw(Rasterizer& raster, const Affine& toWindow, float opacity) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    Texture* texture_ = nullptr;
    std::string path_;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine
