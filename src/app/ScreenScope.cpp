// Ending everything a screen started, in one place for every screen.
#include "app/ScreenScope.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {
// A screen that runs for long starts many short tweens and rebuilds some of its objects; entries that have
// ended by themselves are dropped now and then.
constexpr std::size_t kPruneAt = 64;

// Both pointers usually come from locking weak ones, so null is an expected input and gives false.
// An object that has moved to another group counts as gone from this layer.
bool inLayer(const std::shared_ptr<engine::Group>& layer, const std::shared_ptr<engine::DisplayObject>& obj) {
    return layer && obj && obj->parent() == layer.get();
}
}  // namespace

// The flag starts false, so the scope is not live until begin(), and a callback guarded before
// that stays dead even afterwards.
ScreenScope::ScreenScope(engine::Engine& engine) : engine_(engine), alive_(std::make_shared<bool>(false)) {}

// end() uses the engine, so the engine must outlive the scope.
ScreenScope::~ScreenScope() {
    end();
}

// A fresh flag is made instead of setting the old one back to true: callbacks guarded in the
// earlier life watch the old flag, so a late one cannot act on the new life.
void ScreenScope::begin() {
    end();
    alive_ = std::make_shared<bool>(true);
}

// The flag goes down first, so a guarded callback set off by one of the steps below does nothing.
// Each list is swapped for an empty one before it is walked, so a step that calls back into the
// scope cannot disturb the loop, and a second end() finds nothing left to do.
void ScreenScope::end() {
    *alive_ = false;
    auto& clock = engine_.clock();
    for (const engine::Handle h : std::exchange(pending_, {})) {
        clock.cancel(h);
    }
    for (const std::string& name : std::exchange(keyListeners_, {})) {
        engine_.removeKeyListener(name);
    }
    for (const std::string& name : std::exchange(frameListeners_, {})) {
        clock.removeFrameListener(name);
    }
    // The scope does not keep these objects alive; one that is already destroyed is passed over.
    for (const TouchListener& l : std::exchange(touchListeners_, {})) {
        if (const auto obj = l.obj.lock()) {
            obj->removeTouchListener(l.name);
        }
    }
    removePlaced();
    // These steps are not guarded, since the flag is already false here and a guard would silence
    // them.
    for (const auto& fn : std::exchange(atEnd_, {})) {
        fn();
    }
}

// Holding the locked pointers keeps layer and object alive during the removal. An object that was
// taken out or moved elsewhere meanwhile is left where it is.
void ScreenScope::removePlaced() {
    const auto placed = std::exchange(placed_, {});
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const auto layer = it->layer.lock();
        const auto obj = it->obj.lock();
        if (inLayer(layer, obj)) {
            layer->remove(obj.get());
        }
    }
}

void ScreenScope::atEnd(std::function<void()> fn) {
    atEnd_.push_back(std::move(fn));
}

void ScreenScope::remember(engine::Handle h) {
    if (!h) {
        return;
    }
    // The limit starts a sweep and is not a cap: if all 64 entries are still pending, none is
    // dropped and the list grows to 65.
    if (pending_.size() >= kPruneAt) {
        const auto& clock = engine_.clock();
        std::erase_if(pending_, [&clock](engine::Handle p) { return !clock.pending(p); });
    }
    pending_.push_back(h);
}

engine::Handle ScreenScope::timer(double delayMs, std::string_view name, std::function<void()> fn,
                                  int iterations) {
    const engine::Handle h =
        engine_.clock().timer(delayMs, std::string(name), guard(std::move(fn)), iterations);
    remember(h);
    return h;
}

engine::TweenOptions ScreenScope::guarded(engine::TweenOptions opt) const {
    // An empty callback stays empty. Wrapped, it would look set, and calling it would throw
    // std::bad_function_call.
    if (opt.onComplete) {
        opt.onComplete = guard(std::move(opt.onComplete));
    }
    return opt;
}

engine::Handle ScreenScope::tweenTo(std::shared_ptr<engine::DisplayObject> obj, engine::TweenProps to,
                                    engine::TweenOptions opt) {
    const engine::Handle h = engine_.clock().tweenTo(std::move(obj), to, guarded(std::move(opt)));
    remember(h);
    return h;
}

engine::Handle ScreenScope::tweenFrom(std::shared_ptr<engine::DisplayObject> obj, engine::TweenProps from,
                                      engine::TweenOptions opt) {
    const engine::Handle h = engine_.clock().tweenFrom(std::move(obj), from, guarded(std::move(opt)));
    remember(h);
    return h;
}

// The handle goes to the clock even if the scope does not hold it, and the result is the clock's
// answer.
bool ScreenScope::cancel(engine::Handle h) {
    std::erase(pending_, h);
    return engine_.clock().cancel(h);
}

bool ScreenScope::addKeyListener(std::string_view name, engine::KeyHandler fn) {
    const bool added = engine_.addKeyListener(std::string(name), guard(std::move(fn)));
    // A refused name is not recorded, or end() would remove a listener that somebody else
    // installed under it.
    if (added) {
        keyListeners_.emplace_back(name);
    }
    return added;
}

bool ScreenScope::removeKeyListener(std::string_view name) {
    // Forgetting the name here keeps end() from removing a later listener that another owner
    // installs under the same name.
    std::erase(keyListeners_, name);
    return engine_.removeKeyListener(std::string(name));
}

bool ScreenScope::addFrameListener(std::string_view name, std::function<void(double nowMs)> fn) {
    const bool added = engine_.clock().addFrameListener(std::string(name), guard(std::move(fn)));
    if (added) {
        frameListeners_.emplace_back(name);
    }
    return added;
}

bool ScreenScope::removeFrameListener(std::string_view name) {
    std::erase(frameListeners_, name);
    return engine_.clock().removeFrameListener(std::string(name));
}

bool ScreenScope::addTouchListener(engine::DisplayObject& obj, std::string_view name,
                                   engine::TouchHandler fn) {
    const bool added = obj.addTouchListener(std::string(name), guard(std::move(fn)));
    if (!added) {
        return false;
    }
    const auto held = obj.weak_from_this();
    // Weak pointers have no equality test, so two are taken as the same object when neither orders
    // before the other by owner. This works for expired ones too.
    const auto same = [&held, name](const TouchListener& l) {
        return l.name == name && !l.obj.owner_before(held) && !held.owner_before(l.obj);
    };
    if (std::none_of(touchListeners_.begin(), touchListeners_.end(), same)) {
        if (touchListeners_.size() >= kPruneAt) {
            std::erase_if(touchListeners_, [](const TouchListener& l) { return l.obj.expired(); });
        }
        touchListeners_.push_back({held, std::string(name)});
    }
    return true;
}

void ScreenScope::place(const std::shared_ptr<engine::Group>& layer,
                        std::shared_ptr<engine::DisplayObject> obj) {
    // The sweep comes before the new entry is added, because that object is not in its layer yet
    // and would be swept out as well.
    if (placed_.size() >= kPruneAt) {
        std::erase_if(placed_, [](const Placed& p) { return !inLayer(p.layer.lock(), p.obj.lock()); });
    }
    // Recorded before the insert, which moves the pointer away.
    placed_.push_back({layer, obj});
    layer->insert(std::move(obj));
}

}  // namespace app
