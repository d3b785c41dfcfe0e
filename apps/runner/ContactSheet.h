// One picture that shows screenshots side by side, in rows: a run's in the order taken, or
// rows chosen one by one (a scene a row, for the whole game at a glance).
#pragma once

#include "render/Frame.h"

#include <optional>
#include <string>
#include <vector>

namespace runner {

class ContactSheet {
public:
    static constexpr int kThumbWidth = 320; // pixels; the height keeps each shot's proportions
    static constexpr int kColumns = 4;
    static constexpr int kGap = 8;

    // The sheet of the pictures, kColumns a row, kThumbWidth wide; unreadable files are
    // skipped (logged). An empty frame when none could be read.
    static engine::Frame compose(const std::vector<std::string>& pngPaths);
    // The sheet of the rows as given, each thumbnail thumbWidth wide; the sheet is as wide as
    // its longest row. Unreadable files are skipped, and a row left with none.
    static engine::Frame composeRows(const std::vector<std::vector<std::string>>& rows, int thumbWidth);
    // A smaller copy of the frame, each pixel the average of the area it covers.
    static engine::Frame shrink(const engine::Frame& source, int width, int height);
    // Composes and saves; false when there was nothing to show or the file could not be written.
    static bool write(const std::vector<std::string>& pngPaths, const std::string& sheetPath);
    static bool writeRows(const std::vector<std::vector<std::string>>& rows, int thumbWidth,
                          const std::string& sheetPath);

private:
    static std::optional<engine::Frame> thumbnail(const std::string& path, int thumbWidth);
    static engine::Frame layOut(const std::vector<std::vector<engine::Frame>>& rows, int thumbWidth);
};

} // namespace runner
