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
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/FileRead.h"
#include "engine/Files.h"
#include "engine/FramePacer.h"
#include "engine/Session.h"
#include "engine/desktop/Host.h"
#include "engine/desktop/VirtualAudio.h"
#include "engine/render/SdlRenderer.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/GlProbe.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/RendererChoice.h"
#include "engine/sdl/Window.h"
#include "engine/sdl/WindowFit.h"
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

// SDL's window and the renderer that draws it (declared after it, so destroyed before it).
struct Screen {
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr, SDL_DestroyRenderer};
};

// The frame assumed until the window manager states it, or where it never does (Wayland draws the frame in
// the application's own process and reports none): room for a title bar.
constexpr WindowBorders kAssumedBorders{40, 0, 0, 0};

// The usable area of each display (without panels and docks), the first display first.
std::vector<WindowRect> usableAreas() {
    std::vector<WindowRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// The window's size and place from the last run, in a file of the window's own in the documents folder.
class WindowRecord {
  public:
    explicit WindowRecord(const std::filesystem::path& documents)
        : file_(documents.empty() ? std::filesystem::path() : documents / "window.dat") {}

    // What the file says, or nothing when it is missing or damaged.
    std::optional<WindowRect> read() const {
        if (file_.empty())
            return std::nullopt;
        const FileBytes read = readDocument(file_);
        return read.ok() ? readWindowRecord(read.bytes) : std::nullopt;
    }

    // The window as it is now, unless it covers the screen or is maximised: the record keeps the last
    // plain window, which is how the next run opens.
    void write(SDL_Window* window, const std::function<void(const std::string&)>& log) const {
        if (file_.empty() || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
            return;
        WindowRect r;
        SDL_GetWindowPosition(window, &r.x, &r.y);
        SDL_GetWindowSize(window, &r.w, &r.h);
        if (!writeTextFileAtomic(file_, windowRecordText(r)))
            log("cannot write " + file_.string() + ": the window opens at its fit next time");
    }

  private:
    std::filesystem::path file_;
};

// The window at `place`, hidden until its renderer is chosen.
std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> createWindow(const RunOptions& opt,
                                                                const WindowRect& place, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return {SDL_CreateWindow(opt.title.c_str(), place.x, place.y, place.w, place.h, flags),
            SDL_DestroyWindow};
}

// Places the window again once the window manager has framed it, by the frame it states.
void refit(SDL_Window* window, const std::optional<WindowRect>& remembered) {
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0 ||
        borders == kAssumedBorders)
        return;
    const WindowRect to = placeWindow(usableAreas(), borders, remembered);
    SDL_SetWindowSize(window, to.w, to.h);
    SDL_SetWindowPosition(window, to.x, to.y);
}

// The window's icon: the generated one in the assets folder (a build tree), else the one installed in the
// desktop's icon theme beside an installed game's data folder. A line for the log when neither can be read.
void setIcon(SDL_Window* window, const RunOptions& opt, const std::filesystem::path& assets,
             std::vector<std::string>& notes) {
    const std::string size = "128";
    const std::filesystem::path candidates[] = {assets / "icons" / (opt.appName + "-" + size + ".png"),
                                                assets.parent_path().parent_path() / "icons" / "hicolor" /
                                                    (size + "x" + size) / "apps" / (opt.appId + ".png")};
    std::string error;
    for (const std::filesystem::path& file : candidates) {
        if (SDL_Surface* icon =
                readImageSurface(file, error, [&notes](const std::string& line) { notes.push_back(line); })) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
            return;
        }
    }
    notes.push_back("the window has no icon: cannot load " + candidates[1].string() + ": " + error);
}

// Opens the window where it fits (or where it was) with its renderer: OpenGL where a graphics card drives
// it; SDL's software renderer where the probe found OpenGL only in a software rasteriser, or where
// KIDSAW_RENDERER asks for it (`probe` is null then); its icon set before it is shown. Lines for the log go
// to `notes`.
std::optional<Screen> openScreen(const RunOptions& opt, const std::filesystem::path& assets,
                                 const std::optional<WindowRect>& remembered, bool fullscreen,
                                 RendererWish wish, GlProbe* probe, std::vector<std::string>& notes) {
    Screen screen;
    screen.window = createWindow(opt, placeWindow(usableAreas(), kAssumedBorders, remembered), fullscreen);
    if (!screen.window) {
        std::cerr << "cannot open a window: " << SDL_GetError() << '\n';
        return std::nullopt;
    }
    bool software = wish == RendererWish::Software;
    if (probe) {
        const std::optional<std::string> gl = probe->answer();
        software = gl && softwareRasteriser(*gl);
        if (software)
            notes.push_back("drawing in software: the only OpenGL here is " + *gl + " (" + kRendererVariable +
                            "=gpu draws through it)");
    }
    if (!software)
        screen.renderer.reset(SDL_CreateRenderer(screen.window.get(), -1,
                                                 SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!screen.renderer)
        screen.renderer.reset(SDL_CreateRenderer(screen.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!screen.renderer) {
        std::cerr << "cannot create a renderer: " << SDL_GetError() << '\n';
        return std::nullopt;
    }
    setIcon(screen.window.get(), opt, assets, notes);
    SDL_ShowWindow(screen.window.get());
    if (!fullscreen)
        refit(screen.window.get(), remembered);
    return screen;
}

}  // namespace

int runWindow(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory) {
    std::vector<std::string> notes;
    const char* asked = std::getenv(kRendererVariable);
    std::optional<RendererWish> wish = rendererWish(asked);
    if (!wish) {
        notes.push_back(std::string(kRendererVariable) + "=" + asked +
                        " is neither software nor gpu: the renderer is chosen by the OpenGL found");
        wish = RendererWish::Auto;
    }
    // Asked before SDL starts here, while this process has one thread; answered while the window opens.
    std::optional<GlProbe> probe;
    if (*wish == RendererWish::Auto)
        probe.emplace();
    SdlLibrary library;
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws on the window's own surface, never through a texture of an OpenGL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window's class (X11) and app id (Wayland) name the desktop entry, whose icon docks then show.
    SDL_SetHint(SDL_HINT_APP_NAME, opt.appId.c_str());
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", opt.appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", opt.appId.c_str(), 0);
    // In the child lock only a close request (held behind the game's gate) turns into a quit: a signal, an
    // adult's Ctrl+C in a terminal or a kill, ends the run at once as for any program.
    if (opt.childLock)
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }

    std::string documentsNote;
    const std::filesystem::path documents = documentsFolder(opt, documentsNote);
    if (!documentsNote.empty())
        notes.push_back(documentsNote);
    const bool fullscreen = opt.fullscreen || opt.childLock;
    const WindowRecord record(documents);
    std::optional<Screen> screen =
        openScreen(opt, assets, record.read(), fullscreen, *wish, probe ? &*probe : nullptr, notes);
    if (!screen)
        return 1;

    WindowPlatform platform(documents, assets, seedFor(opt));
    for (const std::string& note : notes)
        platform.log(note);
    useRunLanguage(platform, opt, [](const char* name) { return std::getenv(name); });
    platform.setChildLock(opt.childLock);
    SDL_Window* window = screen->window.get();
    platform.attach(window);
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
        SdlRenderer graphics(screen->renderer.get(), platform,
                             [&](const std::string& l) { platform.log(l); });
        Engine engine(platform, *audio, graphics);
        Session session(engine);
        session.start(factory);

        EventPump pump(engine, window);
        MainLoop(engine, pump, graphics, window).run();
        session.end();
    }
    if (!opt.childLock)
        record.write(window, [&](const std::string& l) { platform.log(l); });
    audio.reset();
    return 0;
}

}  // namespace engine
