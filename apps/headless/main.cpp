// pebblebrook-headless: starts the game on a window in memory, plays a script of touches,
// waits and host messages, and writes a trace and screenshots.
#include "ContactSheet.h"
#include "GameSession.h"
#include "RunnerOptions.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "TemporaryDirectory.h"
#include "TraceWriter.h"

#include "platform/FileSystem.h"

#include <cstdio>
#include <optional>
#include <string>
#include <sys/stat.h>

#ifndef PB_ASSET_DIR
#define PB_ASSET_DIR "build/assets"
#endif

namespace {

int usageError(const std::string& why)
{
    std::fprintf(stderr, "pebblebrook-headless: %s\n\n%s", why.c_str(), headless::RunnerOptions::usage());
    return headless::ScriptRunner::kScriptError;
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace headless;

    RunnerOptions options;
    std::string error;
    if (!RunnerOptions::parse(argc, argv, &options, &error)) return usageError(error);
    if (options.help) {
        std::fputs(RunnerOptions::usage(), stdout);
        return ScriptRunner::kDone;
    }

    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
        const std::optional<std::vector<uint8_t>> bytes = engine::FileSystem::readFile(options.script);
        if (!bytes) {
            std::fprintf(stderr, "%s: cannot read the script\n", options.script.c_str());
            return ScriptRunner::kScriptError;
        }
        ScriptError parseError;
        commands = ScriptParser::parse(std::string(bytes->begin(), bytes->end()), &parseError);
        if (!parseError.message.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), parseError.line, parseError.message.c_str());
            return ScriptRunner::kScriptError;
        }
    }

    TraceWriter trace;
    if (!options.trace.empty() && !trace.open(options.trace)) {
        std::fprintf(stderr, "pebblebrook-headless: cannot create the trace %s\n", options.trace.c_str());
        return ScriptRunner::kScriptError;
    }

    // A run without a writable directory gets a fresh one, so runs never share settings.
    std::optional<TemporaryDirectory> temporary;
    std::string writable = options.writable;
    if (writable.empty()) {
        temporary.emplace("pebblebrook-");
        if (temporary->path().empty()) {
            std::fprintf(stderr, "pebblebrook-headless: cannot create a temporary directory\n");
            return ScriptRunner::kScriptError;
        }
        writable = temporary->path();
        if (options.keepWritable) {
            temporary->keep();
            std::fprintf(stderr, "pebblebrook-headless: the writable directory is %s\n", writable.c_str());
        }
    }

    GameSession::Config config;
    config.width = options.width;
    config.height = options.height;
    config.assetRoot = options.assets.empty() ? std::string(PB_ASSET_DIR) : options.assets;
    config.writableDir = writable;
    config.draw = options.draw;
    config.autoHost = options.autoHost;
    config.hasSeed = options.hasSeed;
    config.seed = options.seed;
    config.renderThreads = options.renderThreads;
    if (!isDirectory(config.assetRoot)) {
        std::fprintf(stderr, "pebblebrook-headless: no asset directory %s; pictures show as placeholders\n",
                     config.assetRoot.c_str());
    }

    int status = ScriptRunner::kDone;
    {
        GameSession session(config, trace);
        session.start();
        ScriptRunner runner(session, options.shots, options.script);
        if (commands.empty()) {
            session.runFrame();
        } else {
            status = runner.run(commands);
            if (status != ScriptRunner::kDone) std::fprintf(stderr, "%s\n", runner.message().c_str());
        }
        if (!options.sheet.empty() && !runner.shots().empty() &&
            !ContactSheet::write(runner.shots(), options.sheet)) {
            std::fprintf(stderr, "pebblebrook-headless: cannot write the contact sheet %s\n", options.sheet.c_str());
        }
    }
    trace.close();
    return status;
}
