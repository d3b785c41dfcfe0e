#include "render/Texture.h"

namespace engine {

Texture* Texture::createWithFrame(Frame pixels, std::string path)
{
    auto* texture = new Texture(std::move(pixels), std::move(path));
    texture->autorelease();
    return texture;
}

Texture::Texture(Frame pixels, std::string path) : pixels_(std::move(pixels)), path_(std::move(path))
{
    const uint8_t* p = pixels_.data();
    const size_t count = static_cast<size_t>(pixels_.width()) * pixels_.height();
    bool opaque = count > 0;
    for (size_t i = 0; i < count && opaque; ++i) opaque = p[i * 4 + 3] == 255;
    opaque_ = opaque;
}

} // namespace engine
