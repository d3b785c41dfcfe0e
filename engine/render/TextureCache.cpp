#include "render/TextureCache.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "render/Image.h"

namespace engine {

namespace {
constexpr int kPlaceholderSide = 64;

// Magenta and dark grey squares of 8 px: plainly a missing picture, never mistaken for art.
Frame placeholderPixels()
{
    Frame frame(kPlaceholderSide, kPlaceholderSide);
    for (int y = 0; y < kPlaceholderSide; ++y) {
        uint8_t* p = frame.row(y);
        for (int x = 0; x < kPlaceholderSide; ++x, p += 4) {
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = magenta ? 255 : 48;
            p[1] = magenta ? 0 : 48;
            p[2] = magenta ? 255 : 48;
            p[3] = 255;
        }
    }
    return frame;
}
} // namespace

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path)
{
    const auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;

    std::string why;
    std::optional<Frame> pixels = Image::loadPng(FileSystem::instance().assetPath(path), &why);
    Texture* texture = nullptr;
    if (pixels) {
        texture = new Texture(std::move(*pixels), path);
    } else {
        if (reportedMissing_.insert(path).second) {
            log("png: %s: %s; drawing a placeholder", path.c_str(), why.c_str());
        }
        texture = new Texture(placeholderPixels(), path);
        texture->placeholder_ = true;
    }
    // The reference from new is the cache's own.
    textures_[path] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture)
{
    if (!texture) return;
    texture->retain();
    const auto found = textures_.find(key);
    if (found != textures_.end()) found->second->release();
    textures_[key] = texture;
}

bool TextureCache::contains(const std::string& path) const { return textures_.count(path) != 0; }

std::size_t TextureCache::bytes() const
{
    std::size_t total = 0;
    for (const auto& entry : textures_) {
        total += static_cast<std::size_t>(entry.second->width()) * static_cast<std::size_t>(entry.second->height()) * 4;
    }
    return total;
}

void TextureCache::removeAll()
{
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

} // namespace engine
