// The web platform's entry point and main loop: the engine under the page's one canvas, driven by the
// browser's animation frames, with its touch, mouse, key, history and visibility events.
//
// The page's script (web/pre.js) has, before main runs, mounted the documents folder from IndexedDB, made
// the assets folder's index and loaded the font. Every event arrives on the main thread between frames; a
// frame moves the clock by the wall time since the last one (a stall counts 250 ms at most, as in the
// window) and draws only when its draw list changed or a picture finished loading.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "engine/DrawList.h"
#include "engine/Screen.h"
#include "engine/StoreLinks.h"
#include "engine/web/Main.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebGraphics.h"

EM_JS(void, kidsaw_open, (const char* url), { Module.kidsaw.open(UTF8ToString(url)); });
// Whether something shown changed outside the draw list (a picture loaded, the page resized) since asked.
EM_JS(int, kidsaw_take_dirty, (), { return Module.kidsaw.takeDirty(); });
// How many times the browser's back gesture was made since asked.
EM_JS(int, kidsaw_take_back, (), { return Module.kidsaw.takeBack(); });
EM_JS(void, kidsaw_started, (), { Module.kidsaw.started(); });

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxStallMs = 250;

class WebPlatform : public Platform {
  public:
    using Platform::Platform;
    // Only well-formed store links are opened, as the store's web page in a new tab.
    void openUrl(const std::string& url) override {
        if (const auto page = storeWebPage(url))
            kidsaw_open(page->c_str());
        else
            log("not opening " + url + ": only store links are opened");
    }
    void log(const std::string& line) override { std::cerr << line << '\n'; }
};

struct Session {
    Session(const RunOptions& opt, const AppFactory& factory)
        : platform(opt.documents.value_or("/documents"), opt.assets.value_or("/assets"),
                   opt.seed ? *opt.seed : static_cast<std::uint32_t>(emscripten_get_now())),
          graphics([this](const std::string& l) { platform.log(l); }),
          audio(platform),
          engine(platform, audio, graphics) {
        platform.setChildLock(opt.childLock);
        app = factory(engine);
    }

    WebPlatform platform;
    WebGraphics graphics;
    WebAudio audio;
    Engine engine;
    std::unique_ptr<Application> app;
    DrawList shown, next;
    double clockAt = emscripten_get_now();
    bool mouseDown = false;
    std::map<long, int> fingers;  // the browser's touch identifiers to the engine's touch ids
    int nextFinger = 2;           // touch 1 is the mouse

    // A point on the canvas (CSS pixels) in logical units: the picture is stretched on each axis.
    void toLogical(double px, double py, double& x, double& y) const {
        double w = 1, h = 1;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        x = px * kLogicalWidth / std::max(1.0, w);
        y = py * kLogicalHeight / std::max(1.0, h);
    }

    void frame() {
        for (int n = kidsaw_take_back(); n > 0; --n) {
            engine.injectKey("back", KeyPhase::Down);
            engine.injectKey("back", KeyPhase::Up);
        }
        const double now = emscripten_get_now();
        audio.update();
        engine.advanceFrame(std::clamp(now - clockAt, 0.0, kMaxStallMs));
        clockAt = now;
        if (engine.suspended())
            return;
        collectDrawList(engine.root(), next);
        if (!kidsaw_take_dirty() && next == shown)
            return;
        graphics.draw(next);
        std::swap(shown, next);
    }
};

std::unique_ptr<Session> session;  // the page's one game, alive until the page closes

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        auto it = session->fingers.find(t.identifier);
        if (it == session->fingers.end()) {
            if (type != EMSCRIPTEN_EVENT_TOUCHSTART)
                continue;
            it = session->fingers.emplace(t.identifier, session->nextFinger++).first;
        }
        const int id = it->second;
        const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART    ? TouchPhase::Began
                                 : type == EMSCRIPTEN_EVENT_TOUCHEND    ? TouchPhase::Ended
                                 : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Cancelled
                                                                        : TouchPhase::Moved;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            session->fingers.erase(it);
        double x = 0, y = 0;
        session->toLogical(t.targetX, t.targetY, x, y);
        session->engine.injectTouch(phase, x, y, id);
    }
    return EM_TRUE;  // no mouse events made up from the touches follow
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    TouchPhase phase;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0)
            return EM_FALSE;
        session->mouseDown = true;
        phase = TouchPhase::Began;
    } else if (!session->mouseDown) {
        return EM_FALSE;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (e->button != 0)
            return EM_FALSE;
        session->mouseDown = false;
        phase = TouchPhase::Ended;
    } else {
        phase = TouchPhase::Moved;
    }
    double x = 0, y = 0;
    session->toLogical(e->targetX, e->targetY, x, y);
    session->engine.injectTouch(phase, x, y, 1);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (std::string(e->key) != "Escape" || e->repeat)
        return EM_FALSE;
    session->engine.injectKey("back", type == EMSCRIPTEN_EVENT_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    session->engine.setSuspended(e->hidden);
    return EM_FALSE;
}

void listen() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    // Moves and releases anywhere on the page belong to a press that began on the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}

}  // namespace

}  // namespace engine

// The game's state as the headless dump gives it ("screen", "settings", "state", ..., and the channels
// playing under "audio"), as JSON text that
// stays valid until the next call: the page's tests read it through Module._kidsaw_state().
extern "C" EMSCRIPTEN_KEEPALIVE const char* kidsaw_state() {
    static std::string text;
    if (!engine::session) {
        text = "null";
        return text.c_str();
    }
    nlohmann::json j = engine::session->app->dumpState();
    auto channels = nlohmann::json::array();
    for (const auto& c : engine::session->audio.playing())
        channels.push_back({{"channel", c.channel}, {"file", c.file}});
    j["audio"]["channels"] = std::move(channels);
    text = j.dump();
    return text.c_str();
}

// The answer to a query as the headless driver's `query` command gives it (its words after "query"), as
// JSON text valid until the next call: the page's tests read piece layouts through it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kidsaw_query(const char* words) {
    static std::string text;
    text = engine::session ? engine::session->app->query(words).dump() : "null";
    return text.c_str();
}

namespace engine {

int runMain(int argc, char** argv, const AppFactory& factory, RunOptions base) {
    const CommandLine cl = parseCommandLine(argc, argv, std::move(base));
    if (cl.request != Request::Run) {
        std::cerr << cl.error << '\n';
        return 2;
    }
    // The main loop below never returns to this frame, so the game lives in `session`.
    session = std::make_unique<Session>(cl.options, factory);
    listen();
    session->app->start();
    kidsaw_started();
    emscripten_set_main_loop([] { session->frame(); }, 0, EM_TRUE);
    return 0;
}

}  // namespace engine
