// Any bytes as the settings file: the game opens on its values or on defaults (the file kept
// aside), and what it saves afterwards reads back the same.
#include "platform/Log.h"
#include "platform/Settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

const char* const kKeys[] = {"firstLaunchDone", "isSoundMute", "isMuteOnOff", "scaleY", "adData"};

std::string& writableDir()
{
    static std::string dir;
    return dir;
}

struct Reading {
    bool flags[5];
    int numbers[5];
    bool operator==(const Reading& o) const
    {
        for (int i = 0; i < 5; ++i) {
            if (flags[i] != o.flags[i] || numbers[i] != o.numbers[i]) return false;
        }
        return true;
    }
};

Reading readAll(const engine::Settings& settings)
{
    Reading r{};
    for (int i = 0; i < 5; ++i) {
        r.flags[i] = settings.getBool(kKeys[i], false);
        r.numbers[i] = settings.getInt(kKeys[i], -7);
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A memory-backed directory when there is one: every input is written and read back.
    std::error_code ignored;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "pebblebrook-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    writableDir() = pattern + "/";
    engine::setLogSink({});
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(writableDir(), e);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = writableDir();
    const std::string file = dir + "settings.json";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::Settings& settings = engine::Settings::instance();
    settings.open(dir);
    const Reading opened = readAll(settings);

    // Saving writes every value kept; opening again must give the same ones.
    if (!settings.setInt("fuzzProbe", 1)) std::abort();
    settings.open(dir);
    if (!(readAll(settings) == opened) || settings.getInt("fuzzProbe", 0) != 1) std::abort();

    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    settings.reset();
    return 0;
}
