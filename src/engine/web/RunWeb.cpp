// The web platform's entry point and main loop: the engine under the page's one canvas, driven by the
// browser's animation frames, with its touch, mouse, key, history and visibility events.
//
// The page's script (web/pre.js) has, before main runs, mounted the documents folder from IndexedDB, made
// the assets folder's index and loaded the font. Every event arrives on the main thread between frames. The
// session, the frame stepper and the touch ids are the window's: the application hears "applicationStart"
// once it started and "applicationExit" when the page closes; a frame moves the clock by the wall time
// since the last one (a stall counts 250 ms at most) and draws only when its draw list changed or a
// picture finished loading.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "engine/DrawList.h"
#include "engine/ObjectDump.h"
#include "engine/Screen.h"
#include "engine/Session.h"
#include "engine/TouchIds.h"
#include "engine/Translatable.h"
#include "engine/web/Main.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebGraphics.h"

EM_JS(void, kidsaw_open, (const char* url), { Module.kidsaw.open(UTF8ToString(url)); });
// Whether something shown changed outside the draw list (a picture loaded, the page resized) since asked.
EM_JS(int, kidsaw_take_dirty, (), { return Module.kidsaw.takeDirty(); });
// How many times the browser's back gesture was made since asked.
EM_JS(int, kidsaw_take_back, (), { return Module.kidsaw.takeBack(); });
EM_JS(void, kidsaw_started, (), { Module.kidsaw.started(); });
// Photo import and the file input: the page answers later through kidsaw_photo_done and kidsaw_picked.
EM_JS(void, kidsaw_prepare_photo, (const unsigned char* bytes, int length, int w, int h, int token),
      { Module.kidsaw.preparePhoto(bytes, length, w, h, token); });
EM_JS(void, kidsaw_pick_image, (int token), { Module.kidsaw.pickImage(token); });
EM_JS(int, kidsaw_has_keyboard, (), { return Module.kidsaw.hasKeyboard(); });

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

class WebPlatform : public Platform {
  public:
    using Platform::Platform;

    // The page decodes, turns upright (createImageBitmap from the image's orientation), fits and encodes
    // on a canvas, in its own time; what must not be decoded is refused here first.
    void preparePhoto(std::vector<unsigned char> bytes, int w, int h,
                      std::function<void(PhotoResult jpeg, std::string error)> done) override {
        const auto refusal =
            photoRefusal(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (refusal || w <= 0 || h <= 0)
            return done(std::nullopt, refusal ? *refusal : N_("no size to fit the photo to"));
        const int token = nextToken_++;
        photos_[token] = std::move(done);
        kidsaw_prepare_photo(bytes.data(), static_cast<int>(bytes.size()), w, h, token);
    }
    void photoDone(int token, PhotoResult jpeg, std::string error) {
        const auto it = photos_.find(token);
        if (it == photos_.end())
            return;
        auto done = std::move(it->second);
        photos_.erase(it);
        done(std::move(jpeg), std::move(error));
    }
    // A hidden file input accepting images: a tablet offers its camera and photo library.
    void pickImage(std::function<void(std::optional<PickedFile>)> done) override {
        const int token = nextToken_++;
        picks_[token] = std::move(done);
        kidsaw_pick_image(token);
    }
    void picked(int token, std::optional<PickedFile> file) {
        const auto it = picks_.find(token);
        if (it == picks_.end())
            return;
        auto done = std::move(it->second);
        picks_.erase(it);
        done(std::move(file));
    }
    bool hasKeyboard() const override { return kidsaw_has_keyboard() != 0; }

  protected:
    // A store's web page in a new tab.
    void openPage(const std::string& page) override { kidsaw_open(page.c_str()); }

  private:
    int nextToken_ = 1;
    std::map<int, std::function<void(PhotoResult, std::string)>> photos_;
    std::map<int, std::function<void(std::optional<PickedFile>)>> picks_;
};

// The page's one game: its host, its engine and the application's session.
struct Page {
    explicit Page(const RunOptions& opt)
        : platform(opt.documents.value_or("/documents"), opt.assets.value_or("/assets"),
                   opt.seed ? *opt.seed : static_cast<std::uint32_t>(emscripten_get_now())),
          graphics(platform, [this](const std::string& l) { platform.log(l); }),
          audio(platform),
          engine(platform, audio, graphics),
          session(engine),
          stepper(engine, emscripten_get_now()) {
        platform.setChildLock(opt.childLock);
        // The page chose the language (?lang=, the browser's languages) and passes it as --language.
        useRunLanguage(platform, opt, [](const char*) -> const char* { return nullptr; });
    }

    WebPlatform platform;
    WebGraphics graphics;
    WebAudio audio;
    Engine engine;
    Session session;
    FrameStepper stepper;
    TouchIds touches;

    // A point on the canvas (CSS pixels) in logical units.
    LogicalPoint toCanvas(double px, double py) const {
        double w = 1, h = 1;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        return toLogical(px, py, w, h);
    }

    // One animation frame of the browser's: the frames come one after the other, so no wait is planned.
    void frame() {
        for (int n = kidsaw_take_back(); n > 0; --n) {
            engine.injectKey("back", KeyPhase::Down);
            engine.injectKey("back", KeyPhase::Up);
        }
        const double now = emscripten_get_now();
        audio.update();
        stepper.step(now, 0);
        if (engine.suspended())
            return;
        const bool redraw = kidsaw_take_dirty();
        if (const DrawList* list = stepper.toDraw(redraw)) {
            graphics.draw(*list);
            stepper.drawn();
        }
    }
};

std::unique_ptr<Page> page;  // alive until the page closes

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART    ? TouchPhase::Began
                             : type == EMSCRIPTEN_EVENT_TOUCHEND    ? TouchPhase::Ended
                             : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Cancelled
                                                                    : TouchPhase::Moved;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        const std::optional<int> id = page->touches.finger({0, t.identifier}, phase);
        if (!id)
            continue;
        const LogicalPoint p = page->toCanvas(t.targetX, t.targetY);
        page->engine.injectTouch(phase, p.x, p.y, *id);
    }
    return EM_TRUE;  // no mouse events made up from the touches follow
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    std::optional<TouchPhase> phase;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (e->button != 0)
            return EM_FALSE;
        phase = page->touches.mouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    } else {
        phase = page->touches.mouseMove();
    }
    if (!phase)
        return EM_FALSE;
    const LogicalPoint p = page->toCanvas(e->targetX, e->targetY);
    page->engine.injectTouch(*phase, p.x, p.y, TouchIds::kMouse);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const std::string key = e->key;
    if (page->platform.textInputOn() && key != "Escape") {
        // While a name is typed: one character is text, Backspace and Enter are the keys SDL names.
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        if (key == "Backspace" || key == "Enter") {
            page->engine.injectKey(key == "Enter" ? "return" : "backspace",
                                   down ? KeyPhase::Down : KeyPhase::Up);
            return EM_TRUE;
        }
        // A printable key's name is its character (one code point); the others' are words.
        const bool character =
            !key.empty() && (static_cast<unsigned char>(key[0]) >= 0x80 || key.size() == 1);
        if (character && !e->ctrlKey && !e->metaKey && !e->altKey) {
            if (down)
                page->engine.injectSystem({"textInput", "textInput", {}, key});
            return EM_TRUE;
        }
        return EM_FALSE;
    }
    if (key != "Escape" || e->repeat)
        return EM_FALSE;
    page->engine.injectKey("back", type == EMSCRIPTEN_EVENT_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    page->engine.setSuspended(e->hidden);
    return EM_FALSE;
}

// The page closing ends the run as the window's closing does: the application hears "applicationExit".
// The page's events stop reaching the engine first: a closing page is also hidden, and the game that would
// hear it is gone.
const char* onUnload(int, const void*, void*) {
    emscripten_html5_remove_all_event_listeners();
    page->session.end();
    emscripten_cancel_main_loop();
    return nullptr;  // no question to the user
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
    emscripten_set_beforeunload_callback(nullptr, onUnload);
}

}  // namespace

}  // namespace engine

// The game's state as the headless dump gives it ("screen", "settings", "state", ..., the channels playing
// under "audio" and the objects of the host's overlay under "overlay", where the tests find the grown-ups'
// gate's keys), as JSON text that stays valid until the next call: the page's tests read it through
// Module._kidsaw_state().
extern "C" EMSCRIPTEN_KEEPALIVE const char* kidsaw_state() {
    static std::string text;
    if (!engine::page) {
        text = "null";
        return text.c_str();
    }
    nlohmann::json j = engine::page->session.application().dumpState();
    auto channels = nlohmann::json::array();
    for (const auto& c : engine::page->audio.playing())
        channels.push_back({{"channel", c.channel}, {"file", c.file}});
    j["audio"]["channels"] = std::move(channels);
    j["overlay"] = engine::describeOverlay(engine::page->engine);
    // As the headless dump names it: only a language other than the shared files' own.
    if (const std::string& language = engine::page->platform.translations().language();
        language != engine::kSourceLanguage)
        j["host"]["language"] = language;
    text = j.dump();
    return text.c_str();
}

// The answer to a query as the headless driver's `query` command gives it (its words after "query"), as
// JSON text valid until the next call: the page's tests read piece layouts through it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kidsaw_query(const char* words) {
    static std::string text;
    text = engine::page ? engine::page->session.application().query(words).dump() : "null";
    return text.c_str();
}

// The page's answers to preparePhoto and pickImage: the bytes (the page frees them after the call), or
// none with a line saying why (length -1: the grown-up cancelled).
extern "C" EMSCRIPTEN_KEEPALIVE void kidsaw_photo_done(int token, const unsigned char* bytes, int length,
                                                       const char* error) {
    if (!engine::page)
        return;
    if (bytes && length > 0)
        engine::page->platform.photoDone(token, std::vector<unsigned char>(bytes, bytes + length), {});
    else
        engine::page->platform.photoDone(token, std::nullopt, error ? error : "the photo cannot be read");
}

extern "C" EMSCRIPTEN_KEEPALIVE void kidsaw_picked(int token, const unsigned char* bytes, int length,
                                                   const char* name) {
    if (!engine::page)
        return;
    if (length < 0)
        return engine::page->platform.picked(token, std::nullopt);
    engine::page->platform.picked(
        token, engine::PickedFile{std::vector<unsigned char>(bytes, bytes + length), name ? name : ""});
}

namespace engine {

int runMain(int argc, char** argv, const AppFactory& factory, RunOptions base) {
    const CommandLine cl = parseCommandLine(argc, argv, std::move(base));
    if (cl.request != Request::Run) {
        std::cerr << cl.error << '\n';
        return 2;
    }
    // The main loop below never returns to this frame, so the game lives in `page`.
    page = std::make_unique<Page>(cl.options);
    listen();
    page->session.start(factory);
    kidsaw_started();
    emscripten_set_main_loop([] { page->frame(); }, 0, EM_TRUE);
    return 0;
}

}  // namespace engine
