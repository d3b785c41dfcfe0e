/*
 * Maps asset paths and caller-chosen keys to shared textures, holding one reference per entry. A
 * lookup that misses reads and decodes the file, or substitutes a checkered placeholder, and
 * caches either result. Each lookup stamps its entry with the current frame number, and the
 * end-of-frame sweep after a scene change compares that stamp with the frame of the replacement to
 * decide what to release.
 */
#include "render/TextureCache.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "render/KeptFilteredRows.h"

#include <algorithm>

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
            // Squares alternate by the parity of their column plus row: x 8, y 0 gives 1, grey; x
            // 8, y 8 gives 2, magenta.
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

// The returned pointer is borrowed: a caller that keeps it beyond the cache entry's life must
// retain it.
Texture* TextureCache::addImage(const std::string& path)
{
    const auto found = textures_.find(path);
    if (found != textures_.end()) {
        // Refreshing the stamp on a hit is what carries a picture shared by both scenes through
        // the sweep in frameEnded.
        found->second.lastLookup = frame_;
        return found->second.texture;
    }

    std::string why = "cannot be read";
    std::optional<Frame> pixels;
    if (const auto bytes = FileSystem::instance().readAsset(path)) {
        pixels = Image::decodePng(bytes->data(), bytes->size(), &why);
    }
    ++decodes_;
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
    textures_[path] = Entry{texture, frame_};
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture)
{
    if (!texture) return;
    // Retained before the old entry is released, so registering the same texture again under its
    // key cannot destroy it in between.
    texture->retain();
    const auto found = textures_.find(key);
    if (found != textures_.end()) found->second.texture->release();
    textures_[key] = Entry{texture, frame_, false};
}

bool TextureCache::contains(const std::string& path) const { return textures_.count(path) != 0; }

std::size_t TextureCache::bytes() const
{
    std::size_t total = 0;
    for (const auto& entry : textures_) {
        const Texture* t = entry.second.texture;
        // Widened before multiplying, so the product is not limited to int; a placeholder counts
        // 64 * 64 * 4 = 16384 bytes.
        total += static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4;
    }
    return total;
}

std::vector<std::string> TextureCache::keys() const
{
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& entry : textures_) out.push_back(entry.first);
    return out;
}

void TextureCache::removeAll()
{
    for (auto& entry : textures_) entry.second.texture->release();
    textures_.clear();
    letGoOfKeptFilteredRows();
}

void TextureCache::removeAllExcept(const std::vector<std::string>& kept)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (std::find(kept.begin(), kept.end(), it->first) != kept.end()) {
            ++it;
            continue;
        }
        it->second.texture->release();
        // erase returns the next valid iterator, so the loop advances only on entries it keeps.
        it = textures_.erase(it);
    }
}

void TextureCache::frameEnded()
{
    if (letGoDue_) {
        letGoDue_ = false;
        letGoOfKeptFilteredRows(); // the new scene's pictures are filtered again once
        for (auto it = textures_.begin(); it != textures_.end();) {
            Texture* t = it->second.texture;
            // A count of 1 is the cache's own reference: no node draws the picture.
            if (it->second.fromFile && t->referenceCount() == 1 && it->second.lastLookup < keepLookupsFrom_) {
                t->release();
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Advanced after the sweep, so lookups made from here on carry the next frame's number.
    ++frame_;
}

} // namespace engine
