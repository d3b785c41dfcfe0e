// Drawing only, no window: the peer scene at two sizes, drawn at once on one core and recorded
// then drawn in bands on 1, 2 and 4 threads; a frame fill, and sprite throughput unrotated and
// rotated.
#include "PeerScene.h"

#include "base/AutoreleasePool.h"
#include "render/BandPool.h"
#include "render/DrawList.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

void peerScene(benchmark::State& state, int width, int height)
{
    bench::PeerScene scene(width, height);
    Frame frame(width, height);
    Rasterizer raster(frame);
    for (auto _ : state) {
        scene.step(1.f / 60.f);
        raster.clear({0, 0, 0, 255});
        scene.draw(raster);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("ms per frame is the time column");
}

// The peer scene as the director draws a frame: recorded, then drawn in bands of rows on
// state.range(0) threads (the caller's one of them).
void peerSceneInBands(benchmark::State& state, int width, int height)
{
    bench::PeerScene scene(width, height);
    Frame frame(width, height);
    BandPool pool(static_cast<int>(state.range(0)));
    DrawList list;
    std::size_t hidden = 0;
    for (auto _ : state) {
        scene.step(1.f / 60.f);
        list.reset();
        Rasterizer raster(frame, list);
        raster.clear({0, 0, 0, 255});
        scene.draw(raster);
        hidden = list.firstShown(0, height - 1);
        list.replay(frame, pool);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = static_cast<double>(list.size());
    state.counters["hidden"] = static_cast<double>(hidden);
    list.reset();
}

// One layer of the peer scene on its own, over a black frame: where its frame time goes.
enum class PeerLayer { Backgrounds, Sprites, Particles };

void peerLayer(benchmark::State& state, PeerLayer layer, int width, int height)
{
    bench::PeerScene scene(width, height);
    Frame frame(width, height);
    Rasterizer raster(frame);
    for (auto _ : state) {
        scene.step(1.f / 60.f);
        raster.clear({0, 0, 0, 255});
        switch (layer) {
        case PeerLayer::Backgrounds:
            scene.drawBackgrounds(raster);
            break;
        case PeerLayer::Sprites:
            scene.drawSprites(raster);
            break;
        case PeerLayer::Particles:
            scene.drawParticles(raster);
            break;
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}

void BM_FillFrame(benchmark::State& state)
{
    Frame frame(960, 640);
    for (auto _ : state) {
        frame.clear({0, 0, 0, 0});
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}

// A 128 x 128 translucent picture.
Texture* spritePicture()
{
    Frame f(128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = f.row(y) + x * 4;
            const float dx = x - 63.5f, dy = y - 63.5f;
            const float a = std::fmin(1.f, std::fmax(0.f, 62.f - std::sqrt(dx * dx + dy * dy)));
            p[3] = static_cast<uint8_t>(a * 255.f);
            p[0] = static_cast<uint8_t>(p[3] * (x / 127.f));
            p[1] = static_cast<uint8_t>(p[3] * 0.5f);
            p[2] = static_cast<uint8_t>(p[3] * (y / 127.f));
        }
    }
    Texture* t = Texture::createWithFrame(std::move(f), "");
    t->retain();
    AutoreleasePool::instance().drain();
    return t;
}

void sprites(benchmark::State& state, bool rotated)
{
    Texture* tex = spritePicture();
    Frame frame(960, 640);
    Rasterizer raster(frame);
    raster.clear({40, 40, 40, 255});
    constexpr int kPerFrame = 100;
    int64_t drawn = 0;
    float turn = 0.f;
    for (auto _ : state) {
        for (int i = 0; i < kPerFrame; ++i) {
            QuadDraw q;
            q.texture = tex;
            q.source = Rect(0, 0, 128, 128);
            q.local = Rect(-64, -64, 128, 128);
            const float x = 80.f + (i % 10) * 80.f + 0.37f, y = 80.f + (i / 10) * 48.f + 0.61f;
            q.toWindow = Affine::translation(x, y);
            if (rotated) q.toWindow = q.toWindow * Affine::rotation(turn + i * 7.f);
            q.modulate = {1, 1, 1, 0.8f};
            raster.drawQuad(q);
        }
        turn += 1.f;
        drawn += kPerFrame;
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["sprites_per_ms"] =
        benchmark::Counter(static_cast<double>(drawn) / 1000.0, benchmark::Counter::kIsRate);
    tex->release();
}

// A faint sunburst of 24 soft-edged wedges, 1200 x 1200, clear between them and around
// them, as the main menu turns behind everything: clear texels most of its area.
Frame sunburstPixels()
{
    constexpr int kSide = 1200;
    Frame f(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = x - 599.5f, dy = y - 599.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Distance from the middle of the nearest wedge, in wedge widths (0 .. 0.5).
            const float turn = std::atan2(dy, dx) / 6.2831853f * 24.f;
            const float off = std::fabs(turn - std::round(turn));
            const float a = std::fmin(1.f, std::fmax(0.f, (0.22f - off) * 12.f)) * std::fmax(0.f, 1.f - r / 850.f);
            uint8_t* p = f.row(y) + x * 4;
            p[3] = static_cast<uint8_t>(a * 40.f);
            p[0] = p[3];
            p[1] = p[3];
            p[2] = static_cast<uint8_t>(p[3] * 0.85f);
        }
    }
    return f;
}

// The sunburst turning a degree a frame over a whole window, stretched as the game stretches
// it (its design size is the 960 x 640 window).
void sunburst(benchmark::State& state, int width, int height)
{
    Texture* tex = Texture::createWithFrame(sunburstPixels(), "");
    tex->retain();
    AutoreleasePool::instance().drain();
    Frame frame(width, height);
    Rasterizer raster(frame);
    raster.clear({40, 60, 120, 255});
    float turn = 0.f;
    for (auto _ : state) {
        QuadDraw q;
        q.texture = tex;
        q.source = Rect(0, 0, 1200, 1200);
        q.local = Rect(-600, -600, 1200, 1200);
        q.toWindow = Affine::translation(width * 0.5f, height * 0.64f) * Affine::rotation(turn) *
                     Affine::scaling(width / 960.f, height / 640.f);
        raster.drawQuad(q);
        turn += 1.f;
        benchmark::DoNotOptimize(frame.data());
    }
    tex->release();
}

// Making the picture of the sunburst from its pixels: the scans every new texture takes.
void BM_SunburstTexture(benchmark::State& state)
{
    const Frame pixels = sunburstPixels();
    for (auto _ : state) {
        Texture* tex = Texture::createWithFrame(pixels, "");
        benchmark::DoNotOptimize(tex);
        AutoreleasePool::instance().drain();
    }
}

// The peer scene's figures: the median of five runs, in milliseconds.
void fiveRuns(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Drawn in bands on one, two and four threads, counted in wall time: the frame's time as a
// player sees it.
void threadCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->UseRealTime();
    fiveRuns(b);
}

} // namespace

BENCHMARK_CAPTURE(peerScene, 960x640, 960, 640)->Name("BM_PeerScene/960x640")->Apply(fiveRuns);
BENCHMARK_CAPTURE(peerScene, 1920x1080, 1920, 1080)->Name("BM_PeerScene/1920x1080")->Apply(fiveRuns);
BENCHMARK_CAPTURE(peerSceneInBands, 960x640, 960, 640)->Name("BM_PeerScene/960x640")->Apply(threadCounts);
BENCHMARK_CAPTURE(peerSceneInBands, 1920x1080, 1920, 1080)->Name("BM_PeerScene/1920x1080")->Apply(threadCounts);
BENCHMARK_CAPTURE(peerLayer, backgrounds, PeerLayer::Backgrounds, 960, 640)
    ->Name("BM_PeerLayer/backgrounds/960x640")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peerLayer, sprites, PeerLayer::Sprites, 960, 640)
    ->Name("BM_PeerLayer/sprites/960x640")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peerLayer, particles, PeerLayer::Particles, 960, 640)
    ->Name("BM_PeerLayer/particles/960x640")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peerLayer, backgrounds, PeerLayer::Backgrounds, 1920, 1080)
    ->Name("BM_PeerLayer/backgrounds/1920x1080")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peerLayer, sprites, PeerLayer::Sprites, 1920, 1080)
    ->Name("BM_PeerLayer/sprites/1920x1080")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peerLayer, particles, PeerLayer::Particles, 1920, 1080)
    ->Name("BM_PeerLayer/particles/1920x1080")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sprites, unrotated, false)->Name("BM_SpritesUnrotated")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sprites, rotated, true)->Name("BM_SpritesRotated")->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(sunburst, 960x640, 960, 640)->Name("BM_SunburstRotated/960x640")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sunburst, 1920x1080, 1920, 1080)->Name("BM_SunburstRotated/1920x1080")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SunburstTexture)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
