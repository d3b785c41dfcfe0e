// Starts the external programs of the generator (text2wave, sox, lame, pocketsphinx) from an
// argument vector, never through a shell, so words and paths (which hold spaces) reach them
// unchanged.
#pragma once

#include <string>
#include <vector>

namespace assets {

class ProgramRunner {
public:
    // Which output stream of the program is handed back.
    enum class Capture { None, Output, Errors };

    // Runs argv[0] (looked up on PATH) to its end. True when it exited with status 0. With a
    // capture, the chosen stream's text is put in captured; the other streams are inherited.
    // On failure error names the program, or the whole command when it ran but failed.
    static bool run(const std::vector<std::string>& argv, std::string& error, Capture capture = Capture::None,
                    std::string* captured = nullptr);
};

} // namespace assets
