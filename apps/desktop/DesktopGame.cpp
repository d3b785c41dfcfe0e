#include "DesktopGame.h"

#include "DesktopHost.h"
#include "LinkOpener.h"
#include "ScriptPlayer.h"
#include "XdgDirectories.h"

#include "EngineTraceHooks.h"
#include "GameSession.h"
#include "ScriptParser.h"
#include "TemporaryDirectory.h"
#include "TraceWriter.h"

#include "NativeStartup.h"

#include "audio/AudioEngine.h"
#include "audio/sdl/SdlMixerAudioEngine.h"
#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/SdlDialogs.h"
#include "platform/desktop/TouchInputMapper.h"
#include "platform/desktop/WindowActivity.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>

#ifndef PB_ASSET_DIR
#define PB_ASSET_DIR "build/assets"
#endif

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

// SDL itself, opened for the loop's lifetime; audio is opened by its backend.
class SdlVideo {
public:
    SdlVideo()
    {
        // Touches and the mouse are read separately: no made-up events of one from the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~SdlVideo() { SDL_Quit(); }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

} // namespace

int DesktopGame::run()
{
    using headless::GameSession;

    // The script is read before anything opens, so a bad one costs no window.
    std::vector<headless::ScriptCommand> commands;
    if (!options_.script.empty()) {
        const auto bytes = engine::FileSystem::readFile(options_.script);
        if (!bytes) {
            std::fprintf(stderr, "%s: cannot read the script\n", options_.script.c_str());
            return ScriptPlayer::kScriptError;
        }
        headless::ScriptError parseError;
        commands = headless::ScriptParser::parse(std::string(bytes->begin(), bytes->end()), &parseError);
        if (!parseError.message.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", options_.script.c_str(), parseError.line, parseError.message.c_str());
            return ScriptPlayer::kScriptError;
        }
    }
    const bool scripted = !options_.script.empty();

    headless::TraceWriter trace;
    if (!options_.trace.empty() && !trace.open(options_.trace)) {
        std::fprintf(stderr, "pebblebrook: cannot create the trace %s\n", options_.trace.c_str());
        return ScriptPlayer::kScriptError;
    }

    // Settings and the photo live in the game's data directory, made on the first run.
    std::string writable = options_.writable;
    if (writable.empty()) writable = XdgDirectories::gameDataDir(XdgDirectories::processEnvironment());
    std::optional<headless::TemporaryDirectory> temporary;
    if (!writable.empty() && !XdgDirectories::makeDirectories(writable, 0700)) {
        std::fprintf(stderr, "pebblebrook: cannot create %s; settings last for this run only\n", writable.c_str());
        writable.clear();
    }
    if (writable.empty()) {
        temporary.emplace("pebblebrook-");
        writable = temporary->path();
    }
    if (writable.back() != '/') writable.push_back('/');

    SdlVideo sdl;
    if (!sdl.ok()) {
        std::fprintf(stderr, "pebblebrook: cannot start SDL: %s\n", SDL_GetError());
        return kNoWindow;
    }
    engine::DesktopWindow window;
    engine::DesktopWindow::Config wc;
    wc.width = options_.width;
    wc.height = options_.height;
    wc.fullscreen = options_.fullscreen;
    std::string error;
    if (!window.open(wc, &error)) {
        std::fprintf(stderr, "pebblebrook: cannot open the window: %s\n", error.c_str());
        return kNoWindow;
    }

    int status = ScriptPlayer::kDone;
    {
        GameSession::Config config;
        config.width = options_.width;
        config.height = options_.height;
        config.assetRoot = options_.assets.empty() ? std::string(PB_ASSET_DIR) : options_.assets;
        config.writableDir = writable;
        config.autoHost = true; // the banner height and the interstitial's end, on time
        GameSession session(config, trace);
        // The session sets up a recording backend for the headless runner; the window plays
        // sound instead, so the mixer takes its place before the game starts.
        engine::SdlMixerAudioEngine* audio = nullptr;
        if (auto mixer = engine::SdlMixerAudioEngine::open()) {
            audio = mixer.get();
            engine::AudioEngine::setInstance(std::move(mixer));
        }

        if (audio) {
            audio->setObserver([&trace](const std::string& op, const std::string& path) {
                std::string of;
                json_t* f = json_object();
                json_object_set_new(f, "op", headless::TraceWriter::text(headless::EngineTraceHooks::soundOp(op, &of)));
                json_object_set_new(f, "path", headless::TraceWriter::text(path));
                if (!of.empty()) json_object_set_new(f, "of", json_string(of.c_str()));
                trace.write("sound", f);
            });
        }

        DesktopHost::Actions actions;
        const LinkOpener opener;
        if (!scripted) {
            // Nobody answers dialogs in a scripted run: links are printed, boxes logged.
            actions.confirmLink = [&window](const std::string& link) {
                return engine::SdlDialogs::confirm(window.handle(), "Pebblebrook: for grown-ups", confirmText(link),
                                                   "Open the page", "Stay in the game");
            };
            engine::MessageBox::setBackend([&window](const std::string& text, const std::string& title) {
                engine::SdlDialogs::showNotice(window.handle(), title.empty() ? "Pebblebrook" : title, text);
            });
        }
        actions.openLink = [&opener](const std::string& link) { return opener.open(link); };
        actions.picturesDir = [] {
            return XdgDirectories::picturesDir(XdgDirectories::processEnvironment(), XdgDirectories::xdgUserDirTool());
        };
        DesktopHost desktopHost(writable, actions);
        // Every message goes to the session's host (trace, timed answers) and to the desktop's.
        engine::HostChannel::setSender([&session, &desktopHost](const std::string& wireText) {
            session.host().receive(wireText, session.gameTime());
            desktopHost.receive(wireText);
        });

        std::optional<ScriptPlayer> player;
        if (scripted) player.emplace(session, std::move(commands), options_.script, options_.shots);

        engine::TouchInputMapper input;
        auto updateSizes = [&] {
            int w = 0;
            int h = 0;
            window.windowSize(&w, &h);
            input.setSizes(options_.width, options_.height, w, h);
        };
        updateSizes();
        engine::WindowActivity activity;
        engine::Director& director = engine::Director::instance();
        engine::FramePacer pacer(director.animationInterval(), clockSeconds());
        bool quit = false;

        auto queue = [&director](const std::vector<engine::TouchInputMapper::TouchEvent>& events) {
            for (const auto& t : events) director.touchDispatcher().queueTouch(t.phase, t.id, t.location);
        };
        auto handle = [&](const SDL_Event& e) {
            switch (e.type) {
            case SDL_QUIT: quit = true; return;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) quit = true;
                if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) window.toggleFullscreen();
                return;
            case SDL_WINDOWEVENT: {
                if (e.window.windowID != window.id()) return;
                const Uint8 what = e.window.event;
                if (what == SDL_WINDOWEVENT_CLOSE) quit = true;
                if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) updateSizes();
                if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED) window.presentAgain();
                // A script decides background and foreground itself.
                if (scripted) return;
                const engine::WindowActivity::Change change = activity.onWindowEvent(what);
                if (change == engine::WindowActivity::Change::ToBackground) {
                    queue(input.cancelAll());
                    pebblebrook::onPause();
                } else if (change == engine::WindowActivity::Change::ToForeground) {
                    pebblebrook::onResume();
                    pacer.restart(clockSeconds());
                }
                return;
            }
            default:
                if (!scripted) queue(input.map(e));
                return;
            }
        };

        session.start();
        window.present(session.currentFrame());
        uint64_t presentedFrame = director.frameCount();
        while (!quit) {
            SDL_Event e;
            while (!quit && SDL_PollEvent(&e)) handle(e);
            if (quit) break;
            if (!scripted && !activity.isActive()) {
                // In the background: no frames; sleep until the window says something.
                if (SDL_WaitEventTimeout(&e, kBackgroundWaitMs)) handle(e);
                continue;
            }
            pacer.setInterval(director.animationInterval());
            const int due = pacer.framesDue(clockSeconds());
            for (int i = 0; i < due && !quit; ++i) {
                if (player && !player->beforeFrame()) {
                    quit = true;
                    status = player->status();
                    if (!player->message().empty()) std::fprintf(stderr, "%s\n", player->message().c_str());
                    break;
                }
                session.runFrame();
            }
            // Only a new frame is uploaded: while the game is in the background (a script's
            // "background") the loop keeps time but the picture stands still.
            if (due > 0 && !quit && director.frameCount() != presentedFrame) {
                presentedFrame = director.frameCount();
                window.present(director.frame());
            }
            if (desktopHost.pending() > 0) {
                desktopHost.runPending();
                // A dialog held the loop; that time owes no frames.
                pacer.restart(clockSeconds());
            }
            const double wait = pacer.secondsUntilNext(clockSeconds());
            if (wait > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000.0) + 1)) handle(e);
        }
        engine::HostChannel::setSender({});
        engine::MessageBox::setBackend({});
        if (audio) audio->setObserver({});
    }
    // Settings were written as they changed; the sound device closes before SDL does.
    engine::AudioEngine::setInstance(nullptr);
    trace.close();
    return status;
}

} // namespace desktop
