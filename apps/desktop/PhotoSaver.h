// Copies the game's finished photo into the user's pictures folder under a new name with the
// date and time, never replacing a photo saved before.
#pragma once

#include <ctime>
#include <string>

namespace desktop {

class PhotoSaver {
public:
    // Tries "-2", "-3", ... after the dated name when it is taken, up to this many.
    static constexpr int kMaxAttempts = 1000;

    // "Pebblebrook-2026-12-23-015518.png" for the local time of when; attempt 1 has no suffix.
    static std::string fileName(std::time_t when, int attempt);
    // Copies source into folder (created when missing) under the first free dated name; the
    // new file is created exclusively, so an existing photo is never opened for writing. Returns
    // the new file's path, or empty (logged) when the source cannot be read or nothing could be
    // written; a half-written copy is removed.
    static std::string save(const std::string& sourcePath, const std::string& folder, std::time_t when);
};

} // namespace desktop
