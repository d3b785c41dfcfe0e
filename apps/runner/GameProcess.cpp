/*
 * Brings the engine's process-wide state to a known start and takes it down again. The constructor
 * resets the singletons, installs a silent audio recorder and creates the platform; openFiles() is
 * a separate, later step. Because that state is shared by the whole process, two of these objects
 * must not be alive at once.
 */
#include "runner/GameProcess.h"

#include "NDKHelper.h"

#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "base/AutoreleasePool.h"
#include "director/Application.h"
#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "scene/ParticleEmitter.h"

#include <memory>

namespace runner {

// The default seed is read before the body can change it, so the destructor can put it back.
GameProcess::GameProcess(const Config& config) : seedBefore_(engine::ParticleEmitter::defaultSeed())
{
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setDrawingEnabled(config.draw);
    if (config.renderThreads > 0) director.setRenderThreads(config.renderThreads);
    NDKHelper::selectorList().clear();
    engine::Settings::instance().reset();

    // A fresh recorder, whatever backend ran before: the game's sounds are listed, not played.
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    audio->setClock(&GameProcess::gameTime);
    engine::AudioEngine::setInstance(std::move(audio));

    if (config.particleSeed) engine::ParticleEmitter::setDefaultSeed(*config.particleSeed);
    engine::HostChannel::setSender(config.hostSender);
    platform_.emplace(config.width, config.height);
}

GameProcess::~GameProcess()
{
    // Nobody is left to hear the game's last messages.
    engine::HostChannel::setSender({});
    engine::Director::instance().reset();
    // Draining after the reset also releases what the ending scenes left in the pool, while the
    // application and audio backend still exist.
    engine::AutoreleasePool::instance().drain();
    // Deleting null does nothing, so a game that never made its application ends here just as
    // well.
    delete engine::Application::sharedApplication();
    NDKHelper::selectorList().clear();
    engine::Settings::instance().reset();
    engine::AudioEngine::setInstance(nullptr);
    engine::FileSystem::instance().setWritablePath("");
    engine::setLogSink({});
    engine::ParticleEmitter::setDefaultSeed(seedBefore_);
}

void GameProcess::openFiles(const std::string& assetRoot, const std::string& writableDir)
{
    engine::FileSystem& files = engine::FileSystem::instance();
    if (!assetRoot.empty()) files.setAssetRoot(assetRoot);
    files.setWritablePath(writableDir);
    // Must follow setWritablePath(), since the path is read back from the file system object.
    engine::Settings::instance().open(files.writablePath());
}

double GameProcess::gameTime()
{
    const engine::Director& d = engine::Director::instance();
    // At an interval of 1/60, 120 frames make 2 seconds. A changed interval rescales the time
    // already passed too, not just later frames.
    return static_cast<double>(d.frameCount()) * d.animationInterval();
}

} // namespace runner
