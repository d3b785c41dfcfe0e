// One picture that shows a run's screenshots side by side, in rows, in the order taken.
#pragma once

#include "render/Frame.h"

#include <string>
#include <vector>

namespace runner {

class ContactSheet {
public:
    static constexpr int kThumbWidth = 320; // pixels; the height keeps each shot's proportions
    static constexpr int kColumns = 4;
    static constexpr int kGap = 8;

    // The sheet of the pictures; unreadable files are skipped (logged). An empty frame when
    // none could be read.
    static engine::Frame compose(const std::vector<std::string>& pngPaths);
    // A smaller copy of the frame, each pixel the average of the area it covers.
    static engine::Frame shrink(const engine::Frame& source, int width, int height);
    // Composes and saves; false when there was nothing to show or the file could not be written.
    static bool write(const std::vector<std::string>& pngPaths, const std::string& sheetPath);
};

} // namespace runner
