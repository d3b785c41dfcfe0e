/*
 * Binds the shared command-line options to the fields of RunnerOptions and later turns those
 * fields into a session configuration. Values that need checking go through lambdas that store a
 * result only when it is valid.
 */
#include "runner/RunnerOptions.h"

#include "runner/AssetRoot.h"
#include "runner/CommandLine.h"

namespace runner {

void RunnerOptions::addTo(CommandLine& line)
{
    // The line is given pointers to the fields and lambdas holding this, so the object must
    // neither move nor die while the line can still use them.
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
    line.value("--banner", [this](const std::string& value, std::string* why) {
        int points = 0;
        // Four characters at most keep points below 10000, so the sum cannot overflow. "0050"
        // gives 50; "1001" passes the digit test but fails the range; "-5" fails on its sign.
        bool digits = !value.empty() && value.size() <= 4;
        for (const char c : value) {
            digits = digits && c >= '0' && c <= '9';
            if (digits) points = points * 10 + (c - '0');
        }
        if (!digits || points > 1000) {
            *why = "--banner: '" + value + "' is not a height in points from 0 to 1000";
            return false;
        }
        banner = points;
        return true;
    });
    line.flag("--help", &help);
    line.flag("-h", &help);
}

std::string RunnerOptions::assetRoot() const { return assets.empty() ? defaultAssetRoot(programDirectory()) : assets; }

GameSession::Config RunnerOptions::sessionConfig(const std::string& writableDir) const
{
    GameSession::Config config;
    config.width = width;
    config.height = height;
    config.assetRoot = assetRoot();
    config.writableDir = writableDir;
    config.repeatPrompts = repeatPrompts;
    config.bannerHeight = banner.value_or(0);
    return config;
}

} // namespace runner
