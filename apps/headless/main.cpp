// pebblebrook-headless: starts the game on a window in memory, plays a script of touches,
// waits and host messages as fast as frames can be made, and writes a trace and screenshots.
#include "HeadlessOptions.h"

#include "runner/ContactSheet.h"
#include "runner/GameSession.h"
#include "runner/RunFiles.h"
#include "runner/ScriptPlayer.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

using runner::ScriptPlayer;

int usageError(const std::string& why)
{
    std::fprintf(stderr, "pebblebrook-headless: %s\n\n%s", why.c_str(), headless::HeadlessOptions::usage());
    return ScriptPlayer::kScriptError;
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int main(int argc, char** argv)
{
    headless::HeadlessOptions options;
    std::string error;
    if (!headless::HeadlessOptions::parse(argc, argv, &options, &error)) return usageError(error);
    if (options.help) {
        std::fputs(headless::HeadlessOptions::usage(), stdout);
        return ScriptPlayer::kDone;
    }

    runner::RunFiles files("pebblebrook-headless");
    if (!files.readScript(options.script) || !files.openTrace(options.trace) ||
        !files.chooseWritable(options.writable, options.keepWritable)) {
        return ScriptPlayer::kScriptError;
    }
    if (!isDirectory(options.assetRoot())) {
        std::fprintf(stderr, "pebblebrook-headless: no asset directory %s; pictures show as placeholders\n",
                     options.assetRoot().c_str());
    }

    runner::GameSession session(options.sessionConfig(files.writable()), files.trace());
    session.start();
    const bool scripted = !files.commands().empty();
    ScriptPlayer player(session, std::move(files.commands()), options.script, options.shots);
    int status = ScriptPlayer::kDone;
    if (!scripted) {
        // Nothing to play: the game starts and draws its first frame.
        session.runFrame();
    } else {
        status = player.playToEnd();
        if (status != ScriptPlayer::kDone) std::fprintf(stderr, "%s\n", player.message().c_str());
    }
    if (!options.sheet.empty() && !player.shots().empty() &&
        !runner::ContactSheet::write(player.shots(), options.sheet)) {
        std::fprintf(stderr, "pebblebrook-headless: cannot write the contact sheet %s\n", options.sheet.c_str());
    }
    return status;
}
