#include "DesktopGame.h"

#include "XdgDirectories.h"

#include "NativeStartup.h"

#include "audio/AudioEngine.h"
#include "audio/sdl/SdlMixerAudioEngine.h"
#include "director/Director.h"
#include "platform/HostChannel.h"
#include "platform/MessageBox.h"
#include "platform/desktop/SdlDialogs.h"

#include <cstdio>

namespace desktop {

namespace {

// While in the background the loop sleeps in the event queue this long at most.
constexpr int kBackgroundWaitMs = 250;

double clockSeconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string confirmText(const std::string& link)
{
    return "This opens a web page outside the game:\n\n" + link +
           "\n\nA grown-up should decide. Open the page in the web browser?";
}

} // namespace

class DesktopGame::SdlVideo {
public:
    SdlVideo()
    {
        // Touches and the mouse are read separately: no made-up events of one from the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

DesktopGame::DesktopGame(DesktopOptions options)
    : options_(std::move(options)), scripted_(!options_.script.empty()), files_("pebblebrook")
{
}

DesktopGame::~DesktopGame() = default;

int DesktopGame::run()
{
    // The script is read before anything opens, so a bad one costs no window.
    if (!prepareFiles()) return runner::ScriptPlayer::kScriptError;
    if (!openWindow()) return kNoWindow;
    startGame();
    playUntilQuit();
    endGame();
    return status_;
}

bool DesktopGame::prepareFiles()
{
    if (!files_.readScript(options_.script) || !files_.openTrace(options_.trace)) return false;
    // Settings and the photo live in the game's data directory, made on the first run.
    std::string writable = options_.writable;
    if (writable.empty()) writable = XdgDirectories::gameDataDir(XdgDirectories::processEnvironment());
    if (!writable.empty() && !XdgDirectories::makeDirectories(writable, 0700)) {
        std::fprintf(stderr, "pebblebrook: cannot create %s; settings last for this run only\n", writable.c_str());
        writable.clear();
    }
    return files_.chooseWritable(writable, false);
}

bool DesktopGame::openWindow()
{
    sdl_ = std::make_unique<SdlVideo>();
    if (!sdl_->ok()) {
        std::fprintf(stderr, "pebblebrook: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    engine::DesktopWindow::Config config;
    config.width = options_.width;
    config.height = options_.height;
    config.fullscreen = options_.fullscreen;
    std::string error;
    if (!window_.open(config, &error)) {
        std::fprintf(stderr, "pebblebrook: cannot open the window: %s\n", error.c_str());
        return false;
    }
    return true;
}

void DesktopGame::startGame()
{
    runner::GameSession::Config config = options_.sessionConfig(files_.writable());
    config.autoHost = true; // the banner height and the interstitial's end, on time
    session_ = std::make_unique<runner::GameSession>(config, files_.trace());
    playSoundThroughTheMixer();
    answerHostMessagesOnTheDesktop();
    if (scripted_) player_.emplace(*session_, std::move(files_.commands()), options_.script, options_.shots);

    followTheWindowsSize();
    engine::Director& director = engine::Director::instance();
    pacer_.emplace(director.animationInterval(), clockSeconds());
    session_->start();
    window_.present(session_->currentFrame());
    presentedFrame_ = director.frameCount();
}

void DesktopGame::playSoundThroughTheMixer()
{
    std::unique_ptr<engine::SdlMixerAudioEngine> mixer = engine::SdlMixerAudioEngine::open();
    if (!mixer) return;
    mixer_ = mixer.get();
    engine::AudioEngine::setInstance(std::move(mixer));
    mixer_->setObserver(session_->hooks().soundTracer());
}

void DesktopGame::answerHostMessagesOnTheDesktop()
{
    DesktopHost::Actions actions;
    if (!scripted_) {
        // Nobody answers dialogs in a scripted run: links are printed, boxes logged.
        actions.confirmLink = [this](const std::string& link) {
            return engine::SdlDialogs::confirm(window_.handle(), "Pebblebrook: for grown-ups", confirmText(link),
                                               "Open the page", "Stay in the game");
        };
        engine::MessageBox::setBackend([this](const std::string& text, const std::string& title) {
            engine::SdlDialogs::showNotice(window_.handle(), title.empty() ? "Pebblebrook" : title, text);
        });
    }
    actions.openLink = [this](const std::string& link) { return opener_.open(link); };
    actions.picturesDir = [] {
        return XdgDirectories::picturesDir(XdgDirectories::processEnvironment(), XdgDirectories::xdgUserDirTool());
    };
    desktopHost_ = std::make_unique<DesktopHost>(files_.writable(), actions);
    engine::HostChannel::setSender([this](const std::string& wireText) {
        session_->host().receive(wireText, session_->gameTime());
        desktopHost_->receive(wireText);
    });
}

void DesktopGame::playUntilQuit()
{
    while (!quit_) {
        SDL_Event e;
        while (!quit_ && SDL_PollEvent(&e)) handle(e);
        if (quit_) break;
        if (!scripted_ && !activity_.isActive()) {
            waitInTheBackground();
            continue;
        }
        if (runDueFrames() > 0 && !quit_) presentNewFrame();
        doTheDesktopHostsWork();
        waitForTheNextFrame();
    }
}

void DesktopGame::endGame()
{
    engine::HostChannel::setSender({});
    engine::MessageBox::setBackend({});
    if (mixer_) mixer_->setObserver({});
    player_.reset();
    desktopHost_.reset();
    // Settings were written as they changed; the sound device closes with the session, before
    // SDL does.
    session_.reset();
    mixer_ = nullptr;
}

int DesktopGame::runDueFrames()
{
    pacer_->setInterval(engine::Director::instance().animationInterval());
    const int due = pacer_->framesDue(clockSeconds());
    for (int i = 0; i < due && !quit_; ++i) {
        if (player_ && !player_->beforeFrame()) {
            quit_ = true;
            status_ = player_->status();
            if (!player_->message().empty()) std::fprintf(stderr, "%s\n", player_->message().c_str());
            break;
        }
        session_->runFrame();
    }
    return due;
}

void DesktopGame::presentNewFrame()
{
    // While the game is in the background (a script's "background") the loop keeps time but
    // the picture stands still: only a new frame is uploaded.
    const engine::Director& director = engine::Director::instance();
    if (director.frameCount() == presentedFrame_) return;
    presentedFrame_ = director.frameCount();
    window_.present(director.frame());
}

void DesktopGame::doTheDesktopHostsWork()
{
    if (desktopHost_->pending() == 0) return;
    desktopHost_->runPending();
    pacer_->restart(clockSeconds());
}

void DesktopGame::waitForTheNextFrame()
{
    const double wait = pacer_->secondsUntilNext(clockSeconds());
    SDL_Event e;
    if (wait > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000.0) + 1)) handle(e);
}

void DesktopGame::waitInTheBackground()
{
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kBackgroundWaitMs)) handle(e);
}

void DesktopGame::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
        if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) window_.toggleFullscreen();
        return;
    case SDL_WINDOWEVENT:
        handleWindowEvent(e.window);
        return;
    default:
        // A script's finger is the only one while it plays.
        if (!scripted_) queueTouches(input_.map(e));
        return;
    }
}

void DesktopGame::handleWindowEvent(const SDL_WindowEvent& e)
{
    if (e.windowID != window_.id()) return;
    const Uint8 what = e.event;
    if (what == SDL_WINDOWEVENT_CLOSE) quit_ = true;
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) followTheWindowsSize();
    if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED) window_.presentAgain();
    // A script decides background and foreground itself.
    if (!scripted_) followTheWindowsFocus(what);
}

void DesktopGame::followTheWindowsFocus(Uint8 windowEvent)
{
    switch (activity_.onWindowEvent(windowEvent)) {
    case engine::WindowActivity::Change::ToBackground:
        queueTouches(input_.cancelAll());
        pebblebrook::onPause();
        break;
    case engine::WindowActivity::Change::ToForeground:
        pebblebrook::onResume();
        pacer_->restart(clockSeconds());
        break;
    case engine::WindowActivity::Change::None:
        break;
    }
}

void DesktopGame::followTheWindowsSize()
{
    int w = 0;
    int h = 0;
    window_.windowSize(&w, &h);
    input_.setSizes(options_.width, options_.height, w, h);
}

void DesktopGame::queueTouches(const std::vector<engine::TouchInputMapper::TouchEvent>& touches)
{
    engine::TouchDispatcher& dispatcher = engine::Director::instance().touchDispatcher();
    for (const auto& t : touches) dispatcher.queueTouch(t.phase, t.id, t.location);
}

} // namespace desktop
