// PNG pictures to and from frames: decoded into premultiplied RGBA8 (top row first), encoded
// from a frame's premultiplied pixels back to straight-alpha RGBA.
#pragma once

#include "render/Frame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // Nothing when the bytes are not a readable PNG (the reason goes to *error when given).
    static std::optional<Frame> decodePng(const uint8_t* data, std::size_t size, std::string* error = nullptr);
    // The whole file decoded; nothing when it is missing or unreadable.
    static std::optional<Frame> loadPng(const std::string& path, std::string* error = nullptr);
    // PNG bytes (RGBA, straight alpha) of the frame; empty for an empty frame or on failure.
    static std::vector<uint8_t> encodePng(const Frame& frame);
    // Encodes and writes through FileSystem::writeFileAtomically (temporary file, then rename),
    // so a reader never sees half a picture. False, logged with "png:", when it fails; the
    // earlier file then stays.
    static bool savePng(const Frame& frame, const std::string& path);
    // Writes bytes encodePng made of a width x height frame, as savePng does; empty bytes are
    // refused as a picture that could not be encoded.
    static bool saveEncodedPng(const std::vector<uint8_t>& bytes, int width, int height, const std::string& path);
};

} // namespace engine
