// What a host message costs: a request built, converted, printed and handed to the host; an
// answer parsed, logged, dispatched and run at the next frame.
#include "NDKHelper.h"

#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "platform/HostChannel.h"
#include "platform/Settings.h"
#include "scene/ActionManager.h"
#include "scene/Node.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Every received message is logged to standard error; the figures should not measure a
// terminal, so the stream goes to /dev/null while a benchmark runs.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

void BM_SendInterstitialRequest(benchmark::State& state)
{
    std::size_t bytes = 0;
    engine::HostChannel::setSender([&](const std::string& text) { bytes += text.size(); });
    for (auto _ : state) {
        engine::Dictionary* params = engine::Dictionary::create();
        params->set("bundleid", engine::String::create("loadADMob"));
        SendMessageWithParams("loadAdMobInterstitial", params);
        engine::AutoreleasePool::instance().drain();
    }
    engine::HostChannel::setSender({});
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_SendInterstitialRequest);

void BM_ReceiveBannerAnswerAndRunIt(benchmark::State& state)
{
    QuietStderr quiet;
    engine::Settings::instance().reset();
    engine::Node* target = engine::Node::create();
    target->retain();
    target->onEnter();
    int calls = 0;
    NDKHelper::AddSelector(
        "bannerSel", "returnFromBanner", [&](engine::Node*, engine::Ref*) { ++calls; }, target);
    const std::string answer =
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}})";
    for (auto _ : state) {
        ReceiveHostMessage(answer);
        engine::ActionManager::instance().update(1.f / 60.f);
        engine::AutoreleasePool::instance().drain();
    }
    NDKHelper::selectorList().clear();
    target->onExit();
    target->release();
    engine::ActionManager::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
    engine::Settings::instance().reset();
    if (calls != static_cast<int>(state.iterations())) state.SkipWithError("an answer did not run");
}
BENCHMARK(BM_ReceiveBannerAnswerAndRunIt);

} // namespace

BENCHMARK_MAIN();
