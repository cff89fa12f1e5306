// The window platform: SDL window and renderer, SDL_mixer audio and the main loop.
//
// The loop never spins and draws no more than it must: a frame runs when the engine has work due (a
// timer, a tween, an animation step, a frame listener) or an event came, and never more often than 60
// times a second; it is drawn and presented only when its draw list differs from the one on the screen
// or the window lost its picture; nothing is drawn while the window is hidden or minimised or the
// application is suspended. Between frames the loop sleeps in SDL_WaitEventTimeout until nextWake() says
// (the session's decision, the same on every platform), or without end when nothing is due: a screen at
// rest wakes only for input.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/DrawList.h"
#include "engine/FramePacer.h"
#include "engine/Session.h"
#include "engine/desktop/Host.h"
#include "engine/desktop/VirtualAudio.h"
#include "engine/render/SdlRenderer.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Window.h"
#include "engine/sdl/WindowPlatform.h"

namespace engine {

namespace {

struct SdlLibrary {
    ~SdlLibrary() { SDL_Quit(); }
};

constexpr double kLongestWaitMs = 600000;

double wallMs() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq;
}

class MainLoop {
  public:
    MainLoop(Engine& e, EventPump& pump, SdlRenderer& graphics, SDL_Window* window)
        : engine_(e),
          pump_(pump),
          graphics_(graphics),
          window_(window),
          pacer_(kFrameMs),
          stepper_(e, wallMs()) {
        SDL_DisplayMode mode{};
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0)
            pacer_.setRefreshRate(mode.refresh_rate);
    }

    void run() {
        while (!pump_.quit()) {
            const double engineNow = engine_.clock().now();
            WakeState state = engine_.wakeState();
            state.drawPending = frameWanted_ || (redraw_ && shown());
            const std::optional<double> at = nextWake(state);
            const bool wanted = at && *at <= engineNow;
            double wake = kNever;
            if (wanted)
                wake = pacer_.nextFrameAt();
            else if (at)
                wake = std::max(pacer_.nextFrameAt(), stepper_.clockAt() + (*at - engineNow));
            double now = wallMs();
            if (now < wake) {
                // A wait for work far ahead ends early now and then, harmlessly, to stay within an int.
                const int timeout =
                    wake == kNever ? -1 : static_cast<int>(std::ceil(std::min(wake - now, kLongestWaitMs)));
                SDL_Event ev;
                if (!SDL_WaitEventTimeout(&ev, timeout))
                    continue;
                if (!wanted)
                    stepper_.catchUp(wallMs());
                take(ev);
                continue;
            }
            for (SDL_Event ev; SDL_PollEvent(&ev);)
                take(ev);
            if (pump_.quit())
                break;
            stepper_.step(now, wake == kNever ? kNever : std::max(0.0, wake - stepper_.clockAt()));
            frameWanted_ = false;
            pacer_.frameDone(now, drawIfChanged());
        }
    }

  private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    void take(const SDL_Event& ev) {
        pump_.handle(ev);
        frameWanted_ = pump_.takeFrameRequest() || frameWanted_;
        redraw_ = pump_.takeRedrawRequest() || redraw_;
    }

    bool shown() const {
        return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) &&
               !engine_.suspended();
    }

    // Draws and presents the frame when it would look different; returns how long the present took, or
    // -1 when nothing was presented.
    double drawIfChanged() {
        if (!shown())
            return -1;
        const DrawList* list = stepper_.toDraw(redraw_);
        if (!list)
            return -1;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(graphics_.renderer(), &w, &h);
        graphics_.setOutputSize(w, h);
        graphics_.draw(*list);
        const double before = wallMs();
        SDL_RenderPresent(graphics_.renderer());
        const double presentMs = wallMs() - before;
        if (!firstShown_) {
            firstShown_ = true;
            // For the window's benchmark (bench/window.sh): when the first frame reached the screen.
            if (std::getenv("KIDSAW_TIMING")) {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                engine_.log("first frame presented at " + std::to_string(ns.count()) + " ns");
            }
        }
        stepper_.drawn();
        redraw_ = false;
        return presentMs;
    }

    Engine& engine_;
    EventPump& pump_;
    SdlRenderer& graphics_;
    SDL_Window* window_;
    FramePacer pacer_;
    FrameStepper stepper_;
    bool frameWanted_ = true;
    bool redraw_ = true;
    bool firstShown_ = false;
};

}  // namespace

int runWindow(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory) {
    SdlLibrary library;
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // In the child lock only a close request (held behind the game's gate) turns into a quit: a signal, an
    // adult's Ctrl+C in a terminal or a kill, ends the run at once as for any program.
    if (opt.childLock)
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }
    const bool fullscreen = opt.fullscreen || opt.childLock;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow(opt.title.c_str(), fullscreen ? 0 : SDL_WINDOWPOS_CENTERED,
                         fullscreen ? 0 : SDL_WINDOWPOS_CENTERED, static_cast<int>(kLogicalWidth),
                         static_cast<int>(kLogicalHeight), flags),
        SDL_DestroyWindow);
    if (!window) {
        std::cerr << "cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
        SDL_DestroyRenderer);
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        std::cerr << "cannot create a renderer: " << SDL_GetError() << '\n';
        return 1;
    }

    std::string documentsNote;
    WindowPlatform platform(documentsFolder(opt, documentsNote), assets, seedFor(opt));
    if (!documentsNote.empty())
        platform.log(documentsNote);
    platform.setChildLock(opt.childLock);
    platform.attach(window.get());
    // SDL starts text input with the window; the game asks for it only while a name is typed.
    platform.stopTextInput();
    if (opt.childLock)
        platform.setFullscreen(true);
    std::string audioError;
    std::unique_ptr<Audio> audio = openMixerAudio(platform, audioError);
    if (!audio) {
        // Without a sound card the sounds still take their time and complete, silently.
        platform.log("no audio device, sounds are silent: " + audioError);
        audio = std::make_unique<VirtualAudio>(platform);
    }
    {
        SdlRenderer graphics(renderer.get(), assets, [&](const std::string& l) { platform.log(l); });
        Engine engine(platform, *audio, graphics);
        Session session(engine);
        session.start(factory);

        EventPump pump(engine, window.get());
        MainLoop(engine, pump, graphics, window.get()).run();
        session.end();
    }
    audio.reset();
    return 0;
}

}  // namespace engine
