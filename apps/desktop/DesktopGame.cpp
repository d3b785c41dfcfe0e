/*
 * Runs the game in a desktop window, from reading its files to closing its sound. run() takes
 * fixed steps, and each leans on what the one before it made. In the loop, events from the pump
 * become touches, key actions or gate presses; then the due frames run, the newest is shown and
 * the desktop host's queued work is done. The gate and the window's focus share one pause, worked
 * out in followTheGamesPause(). Callbacks handed to the engine hold this object, so endGame() must
 * take them back before the session goes.
 */
#include "DesktopGame.h"

#include "XdgDirectories.h"

#include "NativeStartup.h"

#include "audio/AudioEngine.h"
#include "audio/sdl/SdlMixerAudioEngine.h"
#include "director/Director.h"
#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopVideo.h"
#include "platform/desktop/SdlDialogs.h"
#include "platform/desktop/WindowEventPump.h"

#include <cstdio>

namespace desktop {

namespace {

// While the game is paused the loop sleeps in the event queue this long at most; while an
// opener is watched, this much.
constexpr double kPausedWait = 0.25;
// The opener's result is polled once a turn, so while paused this bounds how late it shows: about
// 20 ms instead of up to 250 ms.
constexpr double kOpenerWait = 0.02;

double now() { return engine::DesktopClock::seconds(); }

} // namespace

// scripted_ reads options_, not the parameter, which has been moved from by then; that works
// because the header declares options_ before scripted_.
DesktopGame::DesktopGame(DesktopOptions options)
    : options_(std::move(options)), scripted_(!options_.script.empty()), files_("pebblebrook")
{}

// Defined here because the header only forward-declares the video and the pump, and unique_ptr
// needs their full types to delete them.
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
    // A directory that cannot be made does not end the run here: the path is emptied and goes on
    // to chooseWritable(). Mode 0700 keeps a new directory to its owner.
    if (!writable.empty() && !XdgDirectories::makeDirectories(writable, 0700)) {
        std::fprintf(stderr, "pebblebrook: cannot create %s; settings last for this run only\n", writable.c_str());
        writable.clear();
    }
    return files_.chooseWritable(writable, false);
}

bool DesktopGame::openWindow()
{
    video_ = std::make_unique<engine::DesktopVideo>();
    if (!video_->ok()) {
        std::fprintf(stderr, "pebblebrook: cannot start SDL: %s\n", video_->error().c_str());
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
    // The pump gets the game's size from the options, the same size touchTheGate() passes to
    // buttonAt(), so touches and buttons are measured alike even after the window is resized.
    pump_ = std::make_unique<engine::WindowEventPump>(window_, options_.width, options_.height);
    return true;
}

void DesktopGame::startGame()
{
    runner::GameSession::Config config = options_.sessionConfig(files_.writable());
    config.autoHost = true; // the banner height and the interstitial's end, on time
    session_ = std::make_unique<runner::GameSession>(config, files_.trace());
    playSoundThroughTheMixer();
    answerHostMessagesOnTheDesktop();
    if (scripted_) {
        player_.emplace(*session_, std::move(files_.commands()), options_.script, options_.shots);
    } else {
        // A scripted run needs no gate view: its Escape and close button quit at once, and no
        // askGrownUp action is set.
        gateView_ = std::make_unique<GateView>();
    }

    engine::Director& director = engine::Director::instance();
    pacer_.emplace(director.animationInterval(), now());
    session_->start();
    window_.present(session_->currentFrame());
    presentedFrame_ = director.frameCount();
}

void DesktopGame::playSoundThroughTheMixer()
{
    std::unique_ptr<engine::SdlMixerAudioEngine> mixer = engine::SdlMixerAudioEngine::open();
    // Without a mixer the backend already set stays in place and mixer_ stays null, which
    // endGame() checks.
    if (!mixer) return;
    mixer_ = mixer.get();
    engine::AudioEngine::setInstance(std::move(mixer));
    mixer_->setObserver(session_->hooks().soundTracer());
}

void DesktopGame::answerHostMessagesOnTheDesktop()
{
    DesktopHost::Actions actions;
    if (!scripted_) {
        // Nobody answers questions in a scripted run: links are printed, boxes logged.
        actions.askGrownUp = [this](const std::string& link) { askTheGrownUp(GrownUpGate::Purpose::OpenLink, link); };
        engine::MessageBox::setBackend([this](const std::string& text, const std::string& title) {
            engine::SdlDialogs::showNotice(&window_, title.empty() ? "Pebblebrook" : title, text);
        });
    }
    actions.picturesDir = [] {
        return XdgDirectories::picturesDir(XdgDirectories::processEnvironment(), XdgDirectories::xdgUserDirTool());
    };
    desktopHost_ = std::make_unique<DesktopHost>(files_.writable(), actions);
    // The session's host hears the message first, with the game time; the desktop host then only
    // queues its work. The lambda uses both pointers, so the sender must be cleared before either
    // is reset.
    engine::HostChannel::setSender([this](const std::string& wireText) {
        session_->host().receive(wireText, session_->gameTime());
        desktopHost_->receive(wireText);
    });
}

void DesktopGame::playUntilQuit()
{
    while (!quit_) {
        engine::DesktopEvent e;
        while (!quit_ && pump_->poll(&e)) handle(e);
        if (quit_) break;
        watchTheOpener();
        // A paused turn skips the frames and the desktop host's work alike, so anything still
        // queued there waits until the game resumes.
        if (gamePaused_) {
            waitWhilePaused();
            continue;
        }
        if (runDueFrames() > 0 && !quit_) presentNewFrame();
        // Also reached on the turn in which the script ends, so a photo queued by its last frames
        // is still dealt with.
        doTheDesktopHostsWork();
        waitForTheNextFrame();
    }
}

void DesktopGame::endGame()
{
    // These callbacks reach into this object and the session, so they go first; the player, built
    // on the session, goes before it too.
    engine::HostChannel::setSender({});
    engine::MessageBox::setBackend({});
    if (mixer_) mixer_->setObserver({});
    player_.reset();
    desktopHost_.reset();
    // The gate's pictures go before the session that the engine's objects belong to.
    gateView_.reset();
    // Settings were written as they changed; the sound device closes with the session, before
    // the video does.
    session_.reset();
    mixer_ = nullptr;
}

int DesktopGame::runDueFrames()
{
    pacer_->setInterval(engine::Director::instance().animationInterval());
    const int due = pacer_->framesDue(now());
    // A late turn may have several frames due. With 3 due the script gets its say 3 times, once
    // before each, so it keeps step with frames and not with turns of the loop.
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
    // Several frames run in one turn give one upload: when the count goes from 10 to 13, only the
    // last picture is shown.
    if (director.frameCount() == presentedFrame_) return;
    presentedFrame_ = director.frameCount();
    window_.present(director.frame());
}

void DesktopGame::doTheDesktopHostsWork()
{
    if (desktopHost_->pending() > 0) desktopHost_->runPending();
}

void DesktopGame::waitForTheNextFrame()
{
    engine::DesktopEvent e;
    const double wait = pacer_->secondsUntilNext(now());
    // No sleep when a frame is already due. An event that ends the wait has been taken from the
    // queue, so it must be handled here or it is lost.
    if (wait > 0 && pump_->wait(&e, wait)) handle(e);
}

void DesktopGame::waitWhilePaused()
{
    engine::DesktopEvent e;
    if (pump_->wait(&e, opening_ ? kOpenerWait : kPausedWait)) handle(e);
}

void DesktopGame::handle(const engine::DesktopEvent& e)
{
    using Kind = engine::DesktopEvent::Kind;
    switch (e.kind) {
    case Kind::Quit:
        // An interrupt from the terminal: whoever sent it is not a child at the keyboard.
        quit_ = true;
        return;
    case Kind::CloseRequested:
        if (scripted_) {
            quit_ = true;
        } else {
            askTheGrownUp(GrownUpGate::Purpose::LeaveGame);
        }
        return;
    case Kind::Key:
        handleKey(e);
        return;
    case Kind::Touches:
        // A script's finger is the only one while it plays.
        if (scripted_) return;
        if (gate_.isOpen()) {
            touchTheGate(e.touches);
        } else if (!gamePaused_) {
            queueTouches(e.touches);
        }
        return;
    case Kind::ToBackground:
    case Kind::ToForeground:
        // A script decides background and foreground itself.
        followTheGamesPause();
        return;
    case Kind::Redraw:
        window_.presentAgain();
        return;
    case Kind::Other:
        return;
    }
}

// The order of the tests matters: full screen works in a script and over the gate too, repeats are
// dropped next, and only then do script, game and gate part ways.
void DesktopGame::handleKey(const engine::DesktopEvent& e)
{
    using Key = engine::DesktopEvent::Key;
    if (e.key == Key::FullScreen) {
        if (!e.repeat) window_.toggleFullscreen();
        return;
    }
    // Held keys type once; only erasing runs on.
    if (e.repeat && e.key != Key::Backspace) return;
    if (scripted_) {
        if (e.key == Key::Escape) quit_ = true;
        return;
    }
    if (!gate_.isOpen()) {
        if (e.key == Key::Escape) askTheGrownUp(GrownUpGate::Purpose::LeaveGame);
        return;
    }
    switch (e.key) {
    case Key::Escape:
        // Escape twice therefore leads back to the game: the first opens the question, the second
        // closes it without leaving.
        pressOnTheGate({GateView::Button::Back, 0});
        break;
    case Key::Digit:
        pressOnTheGate({GateView::Button::Digit, e.digit});
        break;
    case Key::Backspace:
        pressOnTheGate({GateView::Button::Erase, 0});
        break;
    case Key::Enter:
        pressOnTheGate({GateView::Button::Enter, 0});
        break;
    default:
        break;
    }
}

void DesktopGame::queueTouches(const std::vector<engine::SurfaceTouchMapper::TouchEvent>& touches)
{
    engine::TouchDispatcher& dispatcher = engine::Director::instance().touchDispatcher();
    for (const auto& t : touches) dispatcher.queueTouch(t.phase, t.id, t.location);
}

void DesktopGame::askTheGrownUp(GrownUpGate::Purpose purpose, const std::string& link)
{
    // Opened first, because followTheGamesPause() looks at gate_.isOpen(). The begun press is
    // forgotten so that a finger put down on an earlier gate cannot press a button on this one by
    // lifting.
    gate_.open(purpose, link);
    gatePressBegun_ = {};
    logTheQuestion(purpose == GrownUpGate::Purpose::LeaveGame ? "asked before leaving the game"
                                                              : "asked before opening " + link);
    followTheGamesPause();
    showTheGate();
}

void DesktopGame::logTheQuestion(const std::string& why)
{
    // The log is a grown-up's: the question may stand in it.
    engine::platformLog(engine::LogLevel::Info, "gate",
                        why + "; the question: " + std::to_string(gate_.left()) + " x " +
                            std::to_string(gate_.right()));
}

void DesktopGame::pressOnTheGate(const GateView::Press& press)
{
    using Button = GateView::Button;
    switch (press.button) {
    case Button::Digit:
        gate_.typeDigit(press.digit);
        break;
    case Button::Erase:
        gate_.erase();
        break;
    case Button::Back:
        gate_.close();
        break;
    case Button::Enter: {
        // Read before submit(), so the choice below does not depend on the state submit() leaves
        // behind.
        const GrownUpGate::Purpose purpose = gate_.purpose();
        const GrownUpGate::Check check = gate_.submit();
        if (check == GrownUpGate::Check::Wrong) logTheQuestion("a wrong answer");
        if (check != GrownUpGate::Check::Right) break;
        if (purpose == GrownUpGate::Purpose::LeaveGame) {
            engine::platformLog(engine::LogLevel::Info, "gate", "answered: the game ends");
            quit_ = true;
            return;
        }
        engine::platformLog(engine::LogLevel::Info, "gate", "answered: opening " + gate_.link());
        opening_ = opener_.start(gate_.link());
        watchTheOpener();
        break;
    }
    case Button::None:
        return;
    }
    followTheGamesPause();
    showTheGate();
}

void DesktopGame::touchTheGate(const std::vector<engine::SurfaceTouchMapper::TouchEvent>& touches)
{
    // A button is pressed by a touch that begins and ends on it.
    for (const auto& t : touches) {
        // Looked up anew for each touch, since a press earlier in the same batch may have changed
        // the screen.
        const GateView::Press under = gateView_->buttonAt(gate_, t.location, options_.width, options_.height);
        switch (t.phase) {
        case engine::TouchPhase::Began:
            gatePressBegun_ = under;
            break;
        case engine::TouchPhase::Ended:
            // None is ruled out first: a touch that began and ended beside the buttons would
            // otherwise match itself.
            if (under.button != GateView::Button::None && under == gatePressBegun_) pressOnTheGate(under);
            gatePressBegun_ = {};
            break;
        case engine::TouchPhase::Moved:
            break;
        case engine::TouchPhase::Cancelled:
            gatePressBegun_ = {};
            break;
        }
        // Once a press has closed the gate, the rest of the batch is dropped, not handed to the
        // game.
        if (!gate_.isOpen()) return;
    }
}

void DesktopGame::watchTheOpener()
{
    if (!opening_) return;
    const std::optional<LinkOpener::Outcome> outcome = opening_->poll();
    if (!outcome) return;
    opening_.reset();
    const bool opened = *outcome == LinkOpener::Outcome::Opened;
    if (opened) engine::platformLog(engine::LogLevel::Info, "host", "link opened");
    // The grown-up may have gone back meanwhile; the gate then takes no notice.
    if (gate_.screen() != GrownUpGate::Screen::Opening) return;
    gate_.openerResult(opened);
    followTheGamesPause();
    showTheGate();
}

void DesktopGame::showTheGate()
{
    const engine::Frame& game = engine::Director::instance().frame();
    if (!gate_.isOpen()) {
        window_.present(game);
        return;
    }
    gateView_->compose(gate_, game, &gateFrame_);
    window_.present(gateFrame_);
}

void DesktopGame::followTheGamesPause()
{
    if (scripted_) return;
    // Two reasons to pause, one state: a window coming back to the foreground while the gate is
    // open changes nothing, so onResume() waits until both reasons are gone.
    const bool pause = !pump_->isActive() || gate_.isOpen();
    if (pause == gamePaused_) return;
    gamePaused_ = pause;
    if (pause) {
        // Fingers still down are cancelled before the pause, or the game would wait for touch ends
        // that now go to the gate.
        queueTouches(pump_->cancelTouches());
        pebblebrook::onPause();
    } else {
        pebblebrook::onResume();
        // Without the restart, the time spent paused would count towards the frames due.
        pacer_->restart(now());
    }
}

} // namespace desktop
