// The game's own figures: each scene's frame (actions and drawing) at its busiest moment at two
// window sizes, each scene's set-up with a warm texture cache, the camera's photo packed and read
// back, the start of the game up to the main menu's first drawn frame, in process and as the
// runner's whole process.
#include "support/GameHarness.h"
#include "support/SceneMoments.h"

#include "SavePhotoScene.h"

#include "director/Director.h"
#include "platform/Settings.h"
#include "render/Image.h"
#include "render/KeptFilteredRows.h"
#include "render/TextureCache.h"
#include "scene/Node.h"
#include "scene/ParticleEmitter.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Frames drawn and timed from each busiest moment: a quarter of a second of play.
constexpr int kTimedFrames = 15;

bool gMomentMissed = false;

struct WindowSize {
    int width;
    int height;
};
constexpr WindowSize kSizes[] = {{960, 640}, {1920, 1080}};

// Particles alive in the running scene's emitters.
std::size_t liveParticles(const engine::Node* node)
{
    std::size_t count = 0;
    if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(node)) count += emitter->particleCount();
    for (const engine::Node* child : node->children()) count += liveParticles(child);
    return count;
}

std::size_t nodeCount(const engine::Node* node)
{
    std::size_t count = 1;
    for (const engine::Node* child : node->children()) count += nodeCount(child);
    return count;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void reportCache(benchmark::State& state)
{
    const engine::TextureCache& cache = engine::TextureCache::instance();
    state.counters["cache_textures"] = static_cast<double>(cache.count());
    state.counters["cache_MB"] = static_cast<double>(cache.bytes()) / (1024.0 * 1024.0);
}

// Each iteration plays to the moment without drawing, then draws and times kTimedFrames frames;
// the time reported is one frame's. Under the banner every scene is squeezed upwards, as on a
// device showing one, so every layer is drawn scaled.
// threads: the director's drawing threads; the per-scene figures are taken on one, the core a
// frame is promised to fit.
void sceneFrame(benchmark::State& state, pbtest::SceneMoment moment, WindowSize size, bool banner, int threads)
{
    pbtest::GameHarness::Options options;
    options.width = size.width;
    options.height = size.height;
    pbtest::GameHarness game(options);
    if (banner) {
        // A banner of 100 points of the 640-point design, as the playthroughs' host gives.
        game.settings().setBool("scaleY", true);
        game.settings().setInt("adData", size.height * 100 / 640);
    }
    game.start();
    engine::Director& director = engine::Director::instance();
    director.setRenderThreads(threads);
    std::size_t particles = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        director.setDrawingEnabled(false);
        if (!pbtest::playToMoment(game, moment)) {
            gMomentMissed = true;
            state.SkipWithError("the moment was not reached");
            break;
        }
        particles = liveParticles(game.runningScene());
        nodes = nodeCount(game.runningScene());
        director.setDrawingEnabled(true);
        const Clock::time_point start = Clock::now();
        game.runFrames(kTimedFrames);
        state.SetIterationTime(seconds(start, Clock::now()) / kTimedFrames);
    }
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["nodes"] = static_cast<double>(nodes);
    // Of the last frame: its clears and quads, and those an opaque picture over the window hid.
    state.counters["commands"] = static_cast<double>(director.lastFrameCommands());
    state.counters["hidden"] = static_cast<double>(director.lastFrameHidden());
    // Its first commands that stood still since the frame before, drawn from the kept picture.
    state.counters["still"] = static_cast<double>(director.lastFrameStill());
    // The rows of large still magnified pictures this thread keeps filtered (one thread: all).
    state.counters["kept_rows_MB"] = static_cast<double>(engine::keptFilteredRowBytes()) / (1024.0 * 1024.0);
    reportCache(state);
}

// A scene whose sprites hold every cached picture, so that the scene change to it lets none go.
engine::Scene* sceneHoldingTheCache()
{
    engine::Scene* holder = engine::Scene::create();
    for (const std::string& key : engine::TextureCache::instance().keys()) {
        engine::Sprite* sprite = engine::Sprite::create(key);
        sprite->setVisible(false);
        holder->addChild(sprite);
    }
    return holder;
}

// The scene made and its first frame drawn. Warm: every picture it names already decoded (the
// scene before it holds them all). Cold: the cache emptied first, every picture decoded.
void sceneSetUp(benchmark::State& state, pbtest::SceneMoment moment, bool warm)
{
    pbtest::GameHarness game;
    game.start();
    engine::Director& director = engine::Director::instance();
    // Played once to its moment: the pictures are decoded and the files it reads exist (the
    // photo finish reads the photo its camera took).
    if (!pbtest::playToMoment(game, moment)) {
        gMomentMissed = true;
        state.SkipWithError("the moment was not reached");
        return;
    }
    director.setDrawingEnabled(true);
    // The set-up a player waits for, drawn as the game draws it.
    director.setRenderThreads(engine::Director::defaultRenderThreads());
    std::size_t decodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.showScene(warm ? sceneHoldingTheCache() : engine::Scene::create());
        if (!warm) engine::TextureCache::instance().removeAll();
        const std::size_t before = engine::TextureCache::instance().decodeCount();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        director.replaceScene(moment.make(), 0.f);
        game.runFrames(1);
        state.SetIterationTime(seconds(start, Clock::now()));
        decodes = engine::TextureCache::instance().decodeCount() - before;
    }
    state.counters["decoded"] = static_cast<double>(decodes);
    reportCache(state);
}

// The photo the ironing room's camera takes at a window size, packed as the camera writes it
// (without the disk) or read from its file as the photo finish reads it; with its size on disk.
void photoFile(benchmark::State& state, WindowSize size, bool encode)
{
    pbtest::GameHarness::Options options;
    options.width = size.width;
    options.height = size.height;
    pbtest::GameHarness game(options);
    game.start();
    int count = 0;
    const pbtest::SceneMoment* moments = pbtest::sceneMoments(&count);
    const pbtest::SceneMoment* photo = std::find_if(moments, moments + count, [](const pbtest::SceneMoment& m) {
        return std::string(m.scene) == "SavePhotoScene";
    });
    const std::string path = game.writableDir() + SavePhotoScene::kPhotoFile;
    std::optional<engine::Frame> pixels;
    if (photo != moments + count && pbtest::playToMoment(game, *photo)) pixels = engine::Image::loadPng(path);
    if (!pixels) {
        gMomentMissed = true;
        state.SkipWithError("no photo was taken");
        return;
    }
    for (auto _ : state) {
        if (encode) {
            benchmark::DoNotOptimize(engine::Image::encodePng(*pixels));
        } else {
            benchmark::DoNotOptimize(engine::Image::loadPng(path));
        }
    }
    std::error_code noSize;
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(path, noSize)) / 1024.0;
}

// The renderer's initialisation and the main menu's first drawn frame, pictures decoded afresh.
void BM_StartUpInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::instance().removeAll();
        pbtest::GameHarness::Options options;
        options.draw = true;
        auto game = std::make_unique<pbtest::GameHarness>(options);
        state.ResumeTiming();
        game->start();
        game->runFrames(1);
        state.PauseTiming();
        if (game->runningSceneName() != "MainMenu") {
            gMomentMissed = true;
            state.SkipWithError("the first scene is not the main menu");
        }
        game.reset();
        state.ResumeTiming();
    }
    reportCache(state);
}

// The runner as a process of its own, on a script in a fresh directory; the wall time from the
// spawn to its end and its peak resident memory.
struct RunnerResult {
    bool ok = false;
    double wallSeconds = 0;
    double peakMB = 0;
};

// A child made by fork or posix_spawn starts with its parent's peak resident memory, and exec
// keeps it; so the runner is started by a small process of its own (this program, started
// afresh with kPeakOf), whose child's peak is the runner's own.
constexpr const char* kPeakOf = "--peak-of";

// Runs the program with its arguments, waits for it and writes "<exit status> <peak kB>" to
// the report file; returns the exit status for this process.
int reportPeakOf(const char* reportFile, char** programAndArguments)
{
    pid_t pid = 0;
    if (posix_spawn(&pid, programAndArguments[0], nullptr, nullptr, programAndArguments, environ) != 0) return 3;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return 3;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 3;
    std::ofstream(reportFile) << code << " " << usage.ru_maxrss << "\n"; // kilobytes on Linux
    return code;
}

std::string gSelf; // this program's path, for kPeakOf

RunnerResult runRunner(const std::vector<std::string>& arguments, const std::string& reportFile)
{
    std::vector<std::string> words = {gSelf, kPeakOf, reportFile, PB_RUNNER};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    RunnerResult result;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return result;
    result.wallSeconds = seconds(start, Clock::now());
    int code = -1;
    long peakKB = 0;
    std::ifstream(reportFile) >> code >> peakKB;
    result.peakMB = static_cast<double>(peakKB) / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && code == 0;
    return result;
}

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pebblebrook-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One frame of the main menu drawn by the runner, from its spawn to its end.
void BM_StartUpRunner(benchmark::State& state)
{
    ScratchDirectory dir;
    const std::string script = dir.path() + "first-frame.txt";
    std::ofstream(script) << "wait 0.01\n";
    double peak = 0;
    for (auto _ : state) {
        const RunnerResult r =
            runRunner({"--size", "960x640", "--writable", dir.path(), "--script", script}, dir.path() + "peak");
        if (!r.ok) {
            gMomentMissed = true;
            state.SkipWithError("the runner failed");
            break;
        }
        state.SetIterationTime(r.wallSeconds);
        peak = r.peakMB;
    }
    state.counters["peak_MB"] = peak;
}

// A playthrough script run by the runner at 960 x 640, drawing every frame; its peak resident
// memory and its wall time.
void playthroughMemory(benchmark::State& state, std::string scriptName)
{
    ScratchDirectory dir;
    const std::string script = std::string(PB_SCRIPT_DIR) + "/" + scriptName;
    RunnerResult r;
    for (auto _ : state) {
        r = runRunner({"--size", "960x640", "--writable", dir.path(), "--script", script}, dir.path() + "peak");
        if (!r.ok) {
            gMomentMissed = true;
            state.SkipWithError("the playthrough failed");
            break;
        }
        state.SetIterationTime(r.wallSeconds);
    }
    state.counters["peak_MB"] = r.peakMB;
}

void registerAll()
{
    // PB_BENCH_QUICK (the smoke run) plays each moment once and leaves out the whole-game
    // playthroughs of half a minute.
    const bool quick = std::getenv("PB_BENCH_QUICK") != nullptr;
    // Each play to a moment replays the scene without drawing, so the number of plays is fixed
    // rather than grown until the timed frames add up to the minimum time.
    const int momentPlays = quick ? 1 : 6;
    int count = 0;
    const pbtest::SceneMoment* moments = pbtest::sceneMoments(&count);
    for (bool banner : {false, true}) {
        for (const WindowSize& size : kSizes) {
            for (int i = 0; i < count; ++i) {
                const std::string name = std::string("BM_SceneFrame/") + moments[i].scene + "/" +
                                         std::to_string(size.width) + "x" + std::to_string(size.height) +
                                         (banner ? "/banner" : "");
                benchmark::RegisterBenchmark(name.c_str(), sceneFrame, moments[i], size, banner, 1)
                    ->UseManualTime()
                    ->Iterations(momentPlays)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    // The busiest scenes drawn again by two threads, each a band of rows at a time (the lines
    // above are their one-thread figures).
    const std::string threaded[] = {"MainMenu", "GamePlaySceneBabyShopping", "GamePlaySceneDrying",
                                    "GamePlayScenePressing"};
    for (const WindowSize& size : kSizes) {
        for (int i = 0; i < count; ++i) {
            if (std::find(std::begin(threaded), std::end(threaded), moments[i].scene) == std::end(threaded)) continue;
            for (int threads : {2}) {
                const std::string name = std::string("BM_SceneFrame/") + moments[i].scene + "/" +
                                         std::to_string(size.width) + "x" + std::to_string(size.height) +
                                         "/threads:" + std::to_string(threads);
                benchmark::RegisterBenchmark(name.c_str(), sceneFrame, moments[i], size, false, threads)
                    ->UseManualTime()
                    ->Iterations(momentPlays)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        for (bool warm : {true, false}) {
            const std::string name = std::string("BM_SceneSetUp/") + moments[i].scene + (warm ? "/warm" : "/cold");
            benchmark::RegisterBenchmark(name.c_str(), sceneSetUp, moments[i], warm)
                ->UseManualTime()
                ->Iterations(quick ? 1 : 20)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const WindowSize& size : kSizes) {
        for (bool encode : {false, true}) {
            const std::string name = "BM_Photo/" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                                     (encode ? "/encode" : "/read");
            benchmark::RegisterBenchmark(name.c_str(), photoFile, size, encode)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_StartUpInProcess", BM_StartUpInProcess)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StartUpRunner", BM_StartUpRunner)->UseManualTime()->Unit(benchmark::kMillisecond);
    std::vector<std::string> scripts = {"menu.txt"};
    if (!quick) scripts.insert(scripts.end(), {"game-hand.txt", "game-machine.txt"});
    for (const std::string& script : scripts) {
        const std::string name = std::string("BM_PlaythroughMemory/") + script;
        benchmark::RegisterBenchmark(name.c_str(), playthroughMemory, script)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::string(argv[1]) == kPeakOf) return reportPeakOf(argv[2], argv + 3);
    std::error_code noLink;
    gSelf = std::filesystem::read_symlink("/proc/self/exe", noLink).string();
    if (gSelf.empty()) gSelf = argv[0];
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A moment that could not be reached means the figures are of something else.
    return gMomentMissed ? 1 : 0;
}
