// The engine facade: object factories, touch routing with focus, key and system listeners, the frame step.
#include "engine/Engine.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/Graphics.h"
#include "engine/NamedListeners.h"
#include "engine/Particles.h"

namespace engine {

// Runs the engine's side of a session: it builds display objects, routes touches, keys and system
// events to listeners, and advances the clock frame by frame. A touch goes to the object holding
// its focus, or else to the hit objects from the top down until one consumes it; its start point
// and focus are kept per touch id until it ends. Advancing a frame updates the audio and then the
// clock, whose frame hook ticks the playing animations under the root.
const char* toString(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

namespace {

// An object under the finger: by its box, or an image by its shape at `distance` from its opaque pixels.
struct Hit {
    std::shared_ptr<DisplayObject> object;
    std::optional<double> distance;  // set for an image touched by its shape
};

// Objects under (x, y) that listen for touches, topmost first, and images touched by their shape within a
// finger's reach.
void collectHits(const std::shared_ptr<DisplayObject>& o, double x, double y, std::vector<Hit>& out) {
    // Ends the whole branch: nothing inside a hidden or transparent group can be touched.
    if (!o->visible || o->alpha <= 0)
        return;
    if (o->kind() == ObjectKind::Group) {
        const auto& kids = static_cast<const Group&>(*o).children();
        // Backwards, because the last child is drawn on top. The group itself comes after its
        // children.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            collectHits(*it, x, y, out);
    }
    // Checked only after the children, which may listen even when their group does not.
    if (!o->hasTouchListeners())
        return;
    if (o->kind() == ObjectKind::Image && static_cast<const Image&>(*o).touchArea() == TouchArea::Shape) {
        if (const auto d = static_cast<const Image&>(*o).shapeDistance(x, y, kFingerReach))
            out.push_back({o, d});
    } else if (o->contains(x, y)) {
        out.push_back({o, std::nullopt});
    }
}

// What hears a touch at (x, y), topmost first: every object whose box is under it, and the images touched
// by their shape that are opaque there; with none of those opaque there, the nearest within reach (the
// topmost of equals).
std::vector<std::shared_ptr<DisplayObject>> hitTest(const std::shared_ptr<DisplayObject>& root, double x,
                                                    double y) {
    std::vector<Hit> hits;
    collectHits(root, x, y, hits);
    // Points into `hits`, which must not grow from here on.
    const Hit* nearest = nullptr;
    for (const Hit& h : hits) {
        // Strictly less, so of two equally near images the earlier, topmost one stays.
        if (h.distance && (!nearest || *h.distance < *nearest->distance))
            nearest = &h;
    }
    std::vector<std::shared_ptr<DisplayObject>> out;
    for (const Hit& h : hits) {
        // Images at distances 7 and 4 leave only the one at 4; at 0 and 4, only the one at 0.
        // Objects hit by their box stay in either case, and the order is kept.
        if (!h.distance || *h.distance == 0 || &h == nearest)
            out.push_back(h.object);
    }
    return out;
}

// Visible all the way up to the root and not transparent.
bool touchable(const DisplayObject& o) {
    if (!o.onStage())
        return false;
    for (const DisplayObject* p = &o; p; p = p->parent()) {
        if (!p->visible || p->alpha <= 0)
            return false;
    }
    return true;
}

// Looks at hidden animations too, matching collectAnimations(), which ticks them as well.
bool anyPlaying(const DisplayObject& o) {
    if (o.kind() == ObjectKind::Anim)
        return static_cast<const Animation&>(o).playState() != PlayState::Stopped;
    if (o.kind() == ObjectKind::Group) {
        const auto& kids = static_cast<const Group&>(o).children();
        return std::any_of(kids.begin(), kids.end(), [](const auto& c) { return anyPlaying(*c); });
    }
    return false;
}

void collectAnimations(DisplayObject& o, std::vector<Animation*>& out) {
    if (o.kind() == ObjectKind::Anim) {
        auto& a = static_cast<Animation&>(o);
        if (a.playState() != PlayState::Stopped)
            out.push_back(&a);
    } else if (o.kind() == ObjectKind::Group) {
        for (const auto& c : static_cast<Group&>(o).children())
            collectAnimations(*c, out);
    }
}

}  // namespace

struct Engine::Impl {
    std::map<std::string, std::string> fonts;
    // Searched in this order for a substitute font.
    std::vector<std::string> fontOrder;  // mapped font files, first mapped first
    NamedListeners<KeyHandler> keys;
    NamedListeners<SystemHandler> system;
    // Weak, so holding the focus does not keep a removed object alive.
    std::map<int, std::weak_ptr<DisplayObject>> focus;
    // Where each touch began, by touch id.
    std::map<int, std::pair<double, double>> starts;
    // Refilled every frame and kept only to reuse its storage; the plain pointers are good just
    // for the loop that follows.
    std::vector<Animation*> animScratch;
    bool suspended = false;
    // Returns true when the host deals with the request itself.
    HostRequestHandler hostRequests;
};

Engine::Engine(Platform& platform, Audio& audio, Graphics& graphics)
    : platform_(platform),
      audio_(audio),
      graphics_(graphics),
      root_(Group::create("root")),
      overlay_(Group::create("overlay")),
      impl_(std::make_unique<Impl>()) {
    // Without the mark onStage() is false for every object, and no touch would get past
    // touchable().
    root_->markRoot();
    particles_ = std::make_unique<Particles>(*this);
    audio_.attach(clock_);
    clock_.setFrameHook([this] {
        auto& list = impl_->animScratch;
        list.clear();
        // Collected before ticking. Ticks run no game code, so the tree cannot change while the
        // pointers are in use.
        collectAnimations(*root_, list);
        for (Animation* a : list)
            a->tick();
    });
}

Engine::~Engine() {
    // The hook captures this engine, so it is dropped before the members it uses are destroyed.
    clock_.setFrameHook({});
}

// The overlay joins the root on first use; each later call brings it back above whatever was
// inserted since.
Group& Engine::overlay() {
    if (overlay_->parent() != nullptr)
        root_->toFront(overlay_.get());
    else
        root_->insert(overlay_);
    return *overlay_;
}

// Unlike overlay(), leaves an overlay that is not in the tree where it is.
void Engine::keepOverlayOnTop() {
    if (overlay_->parent() != nullptr)
        root_->toFront(overlay_.get());
}

std::shared_ptr<Group> Engine::newGroup(std::string name) {
    return Group::create(std::move(name));
}

std::shared_ptr<Image> Engine::sizedImage(std::string file, TouchArea area, std::shared_ptr<Texture> tex) {
    std::shared_ptr<Image> img(new Image());
    img->file_ = std::move(file);
    img->area_ = area;
    img->tex_ = std::move(tex);
    // Without a texture the size stays 0 by 0, so the image draws nothing and cannot be hit.
    if (img->tex_)
        img->setSize(img->tex_->w, img->tex_->h);
    return img;
}

std::shared_ptr<Image> Engine::newImage(const std::string& file, TouchArea area) {
    return sizedImage(file, area, graphics_.loadImage(file, area));
}

std::shared_ptr<Image> Engine::newImageRect(const std::string& file, double w, double h) {
    std::shared_ptr<Image> img(new Image());
    img->file_ = file;
    img->tex_ = graphics_.loadImage(file, TouchArea::Box);
    // The given size holds even when no texture was loaded, so the box still takes touches.
    img->setSize(w, h);
    return img;
}

std::shared_ptr<Image> Engine::newImageFromFile(const std::filesystem::path& file, TouchArea area) {
    // Only the file name is kept as the image's file(), not its folder.
    return sizedImage(file.filename().string(), area, graphics_.loadImageFile(file, area));
}

std::shared_ptr<Image> Engine::newMaskedPhoto(const std::filesystem::path& photo, const std::string& maskFile,
                                              PixelRect part, TouchArea area) {
    // The image reports the mask's name as its file(), not the photo's.
    return sizedImage(maskFile, area, graphics_.maskedPhoto(photo, maskFile, part, area));
}

std::shared_ptr<Animation> Engine::newAnimation(const std::vector<std::string>& files) {
    std::shared_ptr<Animation> a(new Animation());
    a->files_ = files;
    bool sized = false;
    for (const auto& f : files) {
        // A picture that failed to load still takes its place as null, so frame numbers match in
        // both vectors.
        a->tex_.push_back(graphics_.loadImage(f, TouchArea::Box));
        // The box takes the size of the first picture that loaded; later frames do not change it.
        if (!sized && a->tex_.back()) {
            a->setSize(a->tex_.back()->w, a->tex_.back()->h);
            sized = true;
        }
    }
    return a;
}

std::shared_ptr<Text> Engine::newText(const std::string& text, const std::string& font, double size,
                                      Color color) {
    std::shared_ptr<Text> t(new Text());
    t->engine_ = this;
    t->font_ = font;
    t->size_ = size;
    t->color = color;
    // Comes last, because it renders at once with the engine, font and size set above.
    t->setText(text);
    return t;
}

void Engine::mapFont(const std::string& fontName, const std::string& file) {
    // Mapping a name again replaces its file here, while the earlier file stays in the fallback
    // order.
    impl_->fonts[fontName] = file;
    impl_->fontOrder.push_back(file);
}

std::string Engine::fontFile(const std::string& fontName) const {
    std::error_code ec;
    const auto present = [&](const std::string& file) {
        // The error code form does not throw on a file system error; such a file just counts as
        // absent.
        return std::filesystem::exists(platform_.asset(file), ec);
    };
    if (auto it = impl_->fonts.find(fontName); it != impl_->fonts.end() && present(it->second))
        return platform_.asset(it->second).string();
    // A font the game did not map, or whose file is missing, is drawn in the first mapped font that is
    // there; with none, the renderer falls back on its own.
    for (const auto& file : impl_->fontOrder) {
        if (present(file))
            return platform_.asset(file).string();
    }
    return {};
}

void Engine::injectTouch(TouchPhase phase, double x, double y, int touchId) {
    auto& m = *impl_;
    if (phase == TouchPhase::Began) {
        // A touch id that begins again without having ended: what it held hears it cancelled first.
        if (auto it = m.focus.find(touchId); it != m.focus.end()) {
            const auto held = it->second.lock();
            if (held && held->onStage()) {
                // Carries the new position, but the start of the old touch where one is known,
                // which is why the new start is stored only afterwards.
                TouchEvent cancel{TouchPhase::Cancelled, x, y, x, y, touchId, nullptr, clock_.now()};
                if (const auto s = m.starts.find(touchId); s != m.starts.end())
                    cancel.xStart = s->second.first, cancel.yStart = s->second.second;
                held->deliverTouch(cancel);
            }
            // Erased after the delivery, so a focus the handler sets for this id is dropped too.
            m.focus.erase(touchId);
        }
        m.starts[touchId] = {x, y};
    }
    // A touch that was never seen to begin starts where it is now. One begun at (100, 200) and
    // moved to (130, 210) still reports (100, 200).
    const auto start = m.starts.count(touchId) ? m.starts[touchId] : std::make_pair(x, y);
    TouchEvent e{phase, x, y, start.first, start.second, touchId, nullptr, clock_.now()};

    std::shared_ptr<DisplayObject> focused;
    if (auto it = m.focus.find(touchId); it != m.focus.end()) {
        // The locked reference keeps the object alive while its handlers run.
        focused = it->second.lock();
        // An object that is gone or off stage loses the focus, and this same event goes on to the
        // hit test.
        if (!focused || !focused->onStage()) {
            focused.reset();
            m.focus.erase(touchId);
        }
    }
    if (focused) {
        // Heard wherever the finger is, even outside the object, and never passed on to others.
        focused->deliverTouch(e);
    } else {
        // The list is fixed before any handler runs and shares ownership, so handlers may remove
        // objects freely.
        for (const auto& o : hitTest(root_, x, y)) {
            // An earlier handler may have removed or hidden it.
            if (!touchable(*o))
                continue;
            if (o->deliverTouch(e))
                break;
        }
    }
    // After delivery, so handlers of the last event can still ask for the focus; one they set now
    // does not outlast the touch.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        m.focus.erase(touchId);
        m.starts.erase(touchId);
    }
}

void Engine::setFocus(DisplayObject* obj, int touchId) {
    if (obj) {
        impl_->focus[touchId] = obj->weak_from_this();
    } else {
        impl_->focus.erase(touchId);
    }
}

DisplayObject* Engine::focus(int touchId) const {
    auto it = impl_->focus.find(touchId);
    if (it == impl_->focus.end())
        return nullptr;
    // The temporary reference ends here, so the result is null for a destroyed object and
    // otherwise valid only while someone else owns it.
    return it->second.lock().get();
}

bool Engine::addKeyListener(const std::string& name, KeyHandler fn) {
    return impl_->keys.add(name, std::move(fn));
}
bool Engine::removeKeyListener(const std::string& name) {
    return impl_->keys.remove(name);
}
std::vector<std::string> Engine::keyListenerNames() const {
    return impl_->keys.names();
}

bool Engine::injectKey(const std::string& keyName, KeyPhase phase) {
    const KeyEvent e{keyName, phase};
    using Keys = NamedListeners<KeyHandler>;
    // Newest first, so the listener added last can take a key before the older ones hear it.
    return impl_->keys.call(Keys::Order::NewestFirst, Keys::Stale::ById,
                            [&](const KeyHandler& fn) { return fn(e); });
}

bool Engine::addSystemListener(const std::string& name, SystemHandler fn) {
    return impl_->system.add(name, std::move(fn));
}
bool Engine::removeSystemListener(const std::string& name) {
    return impl_->system.remove(name);
}

void Engine::injectSystem(const SystemEvent& e) {
    using System = NamedListeners<SystemHandler>;
    impl_->system.call(System::Order::OldestFirst, System::Stale::ById, [&](const SystemHandler& fn) {
        fn(e);
        // Never consumes, so every listener gets the event.
        return false;
    });
}

bool Engine::setSuspended(bool suspended) {
    if (suspended == impl_->suspended)
        return false;
    // Set before the event goes out, so listeners that call suspended() see the new state.
    impl_->suspended = suspended;
    injectSystem({"system", suspended ? "applicationSuspend" : "applicationResume", {}, {}});
    return true;
}

bool Engine::suspended() const {
    return impl_->suspended;
}

void Engine::advanceFrame(double ms) {
    audio_.update();
    // Negative steps count as zero, so time does not run back: from 1000, 16 gives 1016 and -5
    // leaves 1000.
    clock_.advanceTo(clock_.now() + std::max(0.0, ms));
    ++frames_;
}

std::optional<double> Engine::nextWork() {
    return nextWake(wakeState());
}

WakeState Engine::wakeState() {
    WakeState w = clock_.wakeState();
    // The clock does not know about animations or audio, so their pending work is added here for
    // nextWork() to take into account. Animations outside the root are not ticked and do not
    // count.
    w.animationsPlaying = anyPlaying(*root_);
    w.audioPending = audio_.completionsPending();
    return w;
}

void Engine::setHostRequestHandler(HostRequestHandler fn) {
    impl_->hostRequests = std::move(fn);
}

void Engine::requestClose() {
    // Quits unless a handler is set and returns true. Testing the handler first matters, because
    // calling an empty std::function throws.
    if (!(impl_->hostRequests && impl_->hostRequests(HostRequest::Close)))
        platform_.quit();
}

void Engine::toggleFullscreen() {
    // Going fullscreen happens at once; leaving it is offered to the host first.
    if (!platform_.fullscreen())
        platform_.setFullscreen(true);
    else if (!(impl_->hostRequests && impl_->hostRequests(HostRequest::LeaveFullscreen)))
        platform_.setFullscreen(false);
}

}  // namespace engine
