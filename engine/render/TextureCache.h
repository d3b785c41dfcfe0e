// Pictures by asset path, decoded once and shared.
#pragma once

#include "render/Texture.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    // The same, but for the textures under the given keys, which stay cached.
    void removeAllExcept(const std::vector<std::string>& kept);
    // The keys of the cached textures, in order.
    std::vector<std::string> keys() const;
    // Pictures decoded from files since the process started.
    std::size_t decodeCount() const { return decodes_; }

    // --- scene changes, told by the director ---
    // A replacement was asked for: pictures looked up from this frame on (the new scene's set-up
    // runs just before) are the new scene's.
    void sceneReplaced() { keepLookupsFrom_ = frame_; }
    // The old scene has left the stage; at the end of this frame, once its nodes are gone, the
    // pictures that no node holds and that were not looked up since the replacement are let go.
    // A picture the new scene looked up is kept, so none is decoded twice within one scene.
    void sceneLeft() { letGoDue_ = true; }
    // The end of a frame, after the autorelease pool is drained.
    void frameEnded();

private:
    struct Entry {
        Texture* texture = nullptr;
        uint64_t lastLookup = 0; // frame_ of the last addImage or addTexture
        bool fromFile = true;    // registered ones cannot be decoded again, so they stay
    };
    std::map<std::string, Entry> textures_;
    std::set<std::string> reportedMissing_;
    std::size_t decodes_ = 0;
    uint64_t frame_ = 0;
    uint64_t keepLookupsFrom_ = 0;
    bool letGoDue_ = false;
};

} // namespace engine
