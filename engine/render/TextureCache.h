// Pictures by asset path, decoded once and shared.
#pragma once

#include "render/Texture.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();
    // Lets go of the cached textures when the process ends, so leak checks see none.
    ~TextureCache() { removeAll(); }

    // The texture for an asset path (relative to the asset root), decoded on first use.
    // Never null: a missing or unreadable picture is logged once per path ("png: ...") and
    // yields a visible placeholder of 64 x 64 points. The cache keeps its own reference.
    Texture* addImage(const std::string& path);
    // Registers an already made texture under a key (generated pictures, tests).
    void addTexture(const std::string& key, Texture* texture);
    bool contains(const std::string& path) const;
    std::size_t count() const { return textures_.size(); }
    // Bytes of pixels the cached textures hold (4 a pixel).
    std::size_t bytes() const;
    // Drops every cached texture; sprites that still use one keep it alive.
    void removeAll();

private:
    std::map<std::string, Texture*> textures_;
    std::set<std::string> reportedMissing_;
};

} // namespace engine
