#include "runner/RunnerOptions.h"

#include "runner/AssetRoot.h"
#include "runner/CommandLine.h"

namespace runner {

void RunnerOptions::addTo(CommandLine& line)
{
    line.text("--assets", &assets);
    line.text("--writable", &writable);
    line.text("--script", &script);
    line.text("--trace", &trace);
    line.text("--shots", &shots);
    line.value("--repeat-prompts", [this](const std::string& value, std::string* why) {
        if (value == "on" || value == "off") {
            repeatPrompts = value == "on";
            return true;
        }
        *why = "--repeat-prompts: '" + value + "' is not on or off";
        return false;
    });
    line.flag("--help", &help);
    line.flag("-h", &help);
}

std::string RunnerOptions::assetRoot() const
{
    return assets.empty() ? defaultAssetRoot(programDirectory()) : assets;
}

GameSession::Config RunnerOptions::sessionConfig(const std::string& writableDir) const
{
    GameSession::Config config;
    config.width = width;
    config.height = height;
    config.assetRoot = assetRoot();
    config.writableDir = writableDir;
    config.repeatPrompts = repeatPrompts;
    return config;
}

} // namespace runner
