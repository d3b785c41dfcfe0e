// Plays a parsed script on a running game session: touches, waits, host messages,
// background and foreground, shots, dumps and scene checks.
#pragma once

#include "ScriptCommand.h"

#include <string>
#include <vector>

namespace headless {

class GameSession;

class ScriptRunner {
public:
    // Exit statuses of a run.
    static constexpr int kDone = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;

    // shotsDir: where shot files go ("" for the working directory); scriptName names the
    // script in messages.
    ScriptRunner(GameSession& session, std::string shotsDir, std::string scriptName);

    // Runs the commands in order; stops at the first failure, with message() naming its line.
    int run(const std::vector<ScriptCommand>& commands);
    // "menu.txt:12: no node named 'x' in the running scene MainMenu", or empty.
    const std::string& message() const { return message_; }
    // Every picture written by shot, in order.
    const std::vector<std::string>& shots() const { return shots_; }

    // The touch id the script's finger uses.
    static constexpr int kTouchId = 1;

private:
    int execute(const ScriptCommand& cmd);
    int fail(const ScriptCommand& cmd, int status, const std::string& why);
    // The window point of a node's centre, or false (with the failure set) when it is missing.
    bool nodePoint(const ScriptCommand& cmd, float* x, float* y);
    void touch(int phase, float x, float y);

    GameSession& session_;
    std::string shotsDir_;
    std::string scriptName_;
    std::string message_;
    std::vector<std::string> shots_;
};

} // namespace headless
