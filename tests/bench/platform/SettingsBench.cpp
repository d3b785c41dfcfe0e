// What a setting costs: a read from memory, and a set written through (temporary, flush,
// rename) to a file that holds a handful of values, as the game's does.
#include "platform/Settings.h"

#include "engine/platform/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

void openWithGameKeys(const testing_support::TempDir& dir)
{
    engine::Settings& s = engine::Settings::instance();
    s.reset();
    s.open(dir.path());
    s.setBool("firstLaunchDone", true);
    s.setBool("isSoundMute", false);
    s.setBool("isMuteOnOff", false);
    s.setInt("adData", 50);
    s.setInt("scaleY", 1);
}

void BM_SettingsGet(benchmark::State& state)
{
    testing_support::TempDir dir;
    openWithGameKeys(dir);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Settings::instance().getBool("isSoundMute"));
    engine::Settings::instance().reset();
}
BENCHMARK(BM_SettingsGet);

void BM_SettingsSetWrittenThrough(benchmark::State& state)
{
    testing_support::TempDir dir;
    openWithGameKeys(dir);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Settings::instance().setInt("adData", ++n));
    engine::Settings::instance().reset();
}
BENCHMARK(BM_SettingsSetWrittenThrough)->Unit(benchmark::kMicrosecond);

void BM_SettingsOpen(benchmark::State& state)
{
    testing_support::TempDir dir;
    openWithGameKeys(dir);
    for (auto _ : state) {
        engine::Settings::instance().reset();
        engine::Settings::instance().open(dir.path());
    }
    engine::Settings::instance().reset();
}
BENCHMARK(BM_SettingsOpen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
