// Ending everything a screen started, in one place for every screen.
#include "app/ScreenScope.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {
// A screen that runs for long starts many short tweens; handles that have fired are dropped now and then.
constexpr std::size_t kPruneAt = 64;
}  // namespace

ScreenScope::ScreenScope(engine::Engine& engine) : engine_(engine), alive_(std::make_shared<bool>(false)) {}

ScreenScope::~ScreenScope() {
    end();
}

void ScreenScope::begin() {
    end();
    alive_ = std::make_shared<bool>(true);
}

void ScreenScope::end() {
    *alive_ = false;
    auto& clock = engine_.clock();
    for (const engine::Handle h : pending_) {
        clock.cancel(h);
    }
    pending_.clear();
    for (const std::string& name : keyListeners_) {
        engine_.removeKeyListener(name);
    }
    keyListeners_.clear();
    for (const auto& fn : std::exchange(atEnd_, {})) {
        fn();
    }
}

void ScreenScope::atEnd(std::function<void()> fn) {
    atEnd_.push_back(std::move(fn));
}

void ScreenScope::remember(engine::Handle h) {
    if (!h) {
        return;
    }
    if (pending_.size() >= kPruneAt) {
        const auto& clock = engine_.clock();
        std::erase_if(pending_, [&clock](engine::Handle p) { return !clock.pending(p); });
    }
    pending_.push_back(h);
}

engine::Handle ScreenScope::timer(double delayMs, std::string name, std::function<void()> fn,
                                  int iterations) {
    const engine::Handle h =
        engine_.clock().timer(delayMs, std::move(name), guard(std::move(fn)), iterations);
    remember(h);
    return h;
}

engine::TweenOptions ScreenScope::guarded(engine::TweenOptions opt) const {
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

bool ScreenScope::addKeyListener(const std::string& name, engine::KeyHandler fn) {
    const bool added = engine_.addKeyListener(name, guard(std::move(fn)));
    if (added) {
        keyListeners_.push_back(name);
    }
    return added;
}

bool ScreenScope::removeKeyListener(const std::string& name) {
    std::erase(keyListeners_, name);
    return engine_.removeKeyListener(name);
}

}  // namespace app
