// pebblebrook-sheet: one picture of chosen screenshots, a row for each group, so a whole
// playthrough can be seen at a glance (the headless demo makes the game's sheet with it).
//
//   pebblebrook-sheet OUT.png [--width PX] --row A.png B.png ... [--row C.png ...]
#include "runner/ContactSheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kUsage = "usage: pebblebrook-sheet OUT.png [--width PX] --row A.png B.png ... [--row C.png ...]\n"
                           "Writes one picture of the screenshots, each --row a row of thumbnails PX wide\n"
                           "(default 240, 16 to 1920); unreadable pictures are left out.\n";

int usageError(const std::string& why)
{
    std::fprintf(stderr, "pebblebrook-sheet: %s\n\n%s", why.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') return usageError("the sheet's file comes first");
    const std::string out = argv[1];
    int width = 240;
    std::vector<std::vector<std::string>> rows;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--row") {
            rows.emplace_back();
        } else if (a == "--width") {
            if (i + 1 >= argc) return usageError("--width needs a value");
            const std::string v = argv[++i];
            char* end = nullptr;
            const long w = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || w < 16 || w > 1920)
                return usageError("--width: '" + v + "' is not 16 to 1920");
            width = static_cast<int>(w);
        } else if (rows.empty()) {
            return usageError("'" + a + "' stands before the first --row");
        } else {
            rows.back().push_back(a);
        }
    }
    if (!runner::ContactSheet::writeRows(rows, width, out)) {
        std::fprintf(stderr, "pebblebrook-sheet: nothing to show, or %s could not be written\n", out.c_str());
        return 1;
    }
    return 0;
}
