// The window platform: SDL window and renderer, SDL_mixer audio, event translation and the main loop.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>

#include "engine/Run.h"
#include "engine/headless/VirtualAudio.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/Host.h"
#include "engine/sdl/MixerAudio.h"

namespace engine {

namespace {

class WindowPlatform : public Platform {
  public:
    using Platform::Platform;
    void openUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0)
            log("cannot open " + url + ": " + SDL_GetError());
    }
    void log(const std::string& line) override { std::cerr << line << '\n'; }
};

std::string keyName(SDL_Keycode k) {
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
        return "back";
    std::string n = SDL_GetKeyName(k);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

// Turns SDL events into the engine's touches, keys and life-cycle events.
class EventPump {
  public:
    EventPump(Engine& e, SDL_Window* w) : engine_(e), window_(w) {}
    bool quit = false;

    void handle(const SDL_Event& ev) {
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine_.setSuspended(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine_.setSuspended(false);
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    engine_.setSuspended(true);
                if (ev.window.event == SDL_WINDOWEVENT_RESTORED)
                    engine_.setSuspended(false);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(ev.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events SDL makes up from fingers are already handled as fingers.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
                mouse(mouseDown_ ? TouchPhase::Began : TouchPhase::Ended, ev.button.x, ev.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                    break;
                mouse(TouchPhase::Moved, ev.motion.x, ev.motion.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(ev.tfinger, ev.type);
                break;
            default:
                break;
        }
    }

  private:
    void key(const SDL_KeyboardEvent& k) {
        if (k.repeat)
            return;
        if (k.keysym.sym == SDLK_F11) {
            if (k.type == SDL_KEYDOWN) {
                const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            return;
        }
        engine_.injectKey(keyName(k.keysym.sym), k.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
    }

    void mouse(TouchPhase phase, int x, int y) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        engine_.injectTouch(phase, x * kLogicalWidth / std::max(1, w), y * kLogicalHeight / std::max(1, h),
                            1);
    }

    void finger(const SDL_TouchFingerEvent& f, Uint32 type) {
        // Finger events SDL makes up from the mouse are already handled as the mouse.
        if (f.touchId == SDL_MOUSE_TOUCHID)
            return;
        const auto key = std::make_pair(f.touchId, f.fingerId);
        auto it = fingers_.find(key);
        if (it == fingers_.end()) {
            if (type != SDL_FINGERDOWN)
                return;
            it = fingers_.emplace(key, nextFinger_++).first;
        }
        const int id = it->second;
        const TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        if (type == SDL_FINGERUP)
            fingers_.erase(it);
        engine_.injectTouch(phase, f.x * kLogicalWidth, f.y * kLogicalHeight, id);
    }

    Engine& engine_;
    SDL_Window* window_;
    bool mouseDown_ = false;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    int nextFinger_ = 2;  // touch 1 is the mouse
};

}  // namespace

int runWindow(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory) {
    SdlSession session;
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow(opt.title.c_str(), opt.fullscreen ? 0 : SDL_WINDOWPOS_CENTERED,
                         opt.fullscreen ? 0 : SDL_WINDOWPOS_CENTERED, static_cast<int>(kLogicalWidth),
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
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    const bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;

    WindowPlatform platform(documentsFolder(opt), assets, seedFor(opt));
    std::string audioError;
    std::unique_ptr<Audio> audio = openMixerAudio(platform, audioError);
    if (!audio) {
        // Without a sound card the sounds still take their time and complete, silently.
        platform.log("no audio device, sounds are silent: " + audioError);
        audio = std::make_unique<headless::VirtualAudio>(platform);
    }
    {
        Graphics graphics(renderer.get(), assets, [&](const std::string& l) { platform.log(l); });
        Engine engine(platform, *audio, graphics);
        std::unique_ptr<Application> app = factory(engine);
        if (app)
            app->start();
        engine.injectSystem({"system", "applicationStart"});

        EventPump pump(engine, window.get());
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!pump.quit) {
            for (SDL_Event ev; SDL_PollEvent(&ev);)
                pump.handle(ev);
            if (pump.quit)
                break;
            const Uint64 now = SDL_GetPerformanceCounter();
            // A stall (a dragged window, a debugger) counts as a quarter second at most.
            const double elapsed = std::min(250.0, (now - last) * 1000.0 / freq);
            last = now;
            engine.advanceFrame(elapsed);
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer.get(), &w, &h);
            graphics.setOutputSize(w, h);
            graphics.draw(engine.root());
            SDL_RenderPresent(renderer.get());
            if (!vsync || engine.suspended()) {
                const double spent = (SDL_GetPerformanceCounter() - now) * 1000.0 / freq;
                if (spent < kFrameMs)
                    SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
            }
        }
        engine.injectSystem({"system", "applicationExit"});
        app.reset();
    }
    audio.reset();
    return 0;
}

}  // namespace engine
