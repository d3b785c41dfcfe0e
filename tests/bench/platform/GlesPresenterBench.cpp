// What showing a frame on the GL surface costs: the changed rows sent to the texture, the
// quad drawn, and one pixel read back so the time includes the drawing finished. On Mesa's
// llvmpipe (no GPU here), at the sizes of a small phone, a full-HD phone and a large tablet,
// for a frame that changed wholly (a fade), a band of 100 changed rows, and no change at all;
// and the texture upload alone (finished with glFinish), to tell its share from the drawing's.
#include "platform/android/GlesFramePresenter.h"

#include "support/EglOffscreenContext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

enum class Change { WholeFrame, Band100, Nothing };

engine::Frame patterned(int width, int height)
{
    engine::Frame f(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* px = f.row(y);
        for (int x = 0; x < width; ++x, px += 4) {
            px[0] = static_cast<uint8_t>(x * 7 + y);
            px[1] = static_cast<uint8_t>(x + y * 5);
            px[2] = static_cast<uint8_t>(x ^ y);
            px[3] = 255;
        }
    }
    return f;
}

// The frame after: inverted colours in the changed rows.
engine::Frame changed(const engine::Frame& before, Change change)
{
    engine::Frame after = before;
    int first = 0;
    int count = 0;
    if (change == Change::WholeFrame) count = before.height();
    if (change == Change::Band100) {
        first = before.height() / 2 - 50;
        count = 100;
    }
    for (int y = first; y < first + count; ++y) {
        uint8_t* px = after.row(y);
        for (int x = 0; x < after.width(); ++x, px += 4)
            for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(255 - px[k]);
    }
    return after;
}

void BM_GlesPresent(benchmark::State& state, Change change)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    pbtest::EglOffscreenContext gl;
    std::string reason;
    if (!gl.openDisplay(&reason) || !gl.makeContext(&reason) || !gl.makeSurface(width, height, &reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    engine::GlesFramePresenter presenter;
    if (!presenter.attach(width, height)) {
        state.SkipWithError("the presenter found no context");
        return;
    }
    // Two frames shown in turn, so every present sends what changed between them.
    const engine::Frame frames[2] = {patterned(width, height), changed(patterned(width, height), change)};
    presenter.present(frames[0]);
    gl.readOnePixel();
    int next = 1;
    long rows = 0;
    for (auto _ : state) {
        presenter.present(frames[next]);
        gl.readOnePixel();
        rows += presenter.lastUpload().count;
        next ^= 1;
    }
    state.counters["rows_sent"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
    state.SetLabel(gl.renderer());
}

void BM_GlesUpload(benchmark::State& state, Change change)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    pbtest::EglOffscreenContext gl;
    std::string reason;
    if (!gl.openDisplay(&reason) || !gl.makeContext(&reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    engine::GlesFrameTexture texture;
    if (!texture.create()) {
        state.SkipWithError("no texture");
        return;
    }
    const engine::Frame frames[2] = {patterned(width, height), changed(patterned(width, height), change)};
    texture.upload(frames[0]);
    glFinish();
    int next = 1;
    long rows = 0;
    for (auto _ : state) {
        rows += texture.upload(frames[next]).count;
        glFinish();
        next ^= 1;
    }
    state.counters["rows_sent"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({960, 640})->Args({1920, 1080})->Args({2560, 1600});
    b->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(BM_GlesPresent, WholeFrame, Change::WholeFrame)->Apply(sizes);
BENCHMARK_CAPTURE(BM_GlesPresent, Band100, Change::Band100)->Apply(sizes);
BENCHMARK_CAPTURE(BM_GlesPresent, Nothing, Change::Nothing)->Apply(sizes);
BENCHMARK_CAPTURE(BM_GlesUpload, WholeFrame, Change::WholeFrame)->Apply(sizes);
BENCHMARK_CAPTURE(BM_GlesUpload, Band100, Change::Band100)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
