// What one screen has started: its timers, tweens, key, touch and frame listeners, guarded callbacks and the
// objects it put into the layers, all ended together when the screen is cleaned up, so nothing of a screen
// can act after its clean-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace app {

class ScreenScope {
  public:
    explicit ScreenScope(engine::Engine& engine);
    ~ScreenScope();
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

    // A new life of the screen: called just before its start operation.
    void begin();
    // Ends this life of the screen, right after the screen's own clean-up (whose steps keep their order):
    // disarms every guarded callback, cancels every pending timer and tween, removes every key, touch and
    // frame listener the screen installed, takes the screen's objects off their layers (the last placed
    // first), then runs the atEnd steps.
    void end();
    bool live() const { return *alive_; }

    // Timers and tweens on the engine's clock, owned by the screen. Their callbacks are guarded too.
    engine::Handle timer(double delayMs, std::string_view name, std::function<void()> fn, int iterations = 1);
    engine::Handle tweenTo(std::shared_ptr<engine::DisplayObject> obj, engine::TweenProps to,
                           engine::TweenOptions opt);
    engine::Handle tweenFrom(std::shared_ptr<engine::DisplayObject> obj, engine::TweenProps from,
                             engine::TweenOptions opt);
    // Ends one of the screen's timers or tweens before its time; false when it is no longer pending.
    bool cancel(engine::Handle h);

    // Key and frame listeners owned by the screen (install-once and remove-absent as the engine's).
    bool addKeyListener(std::string_view name, engine::KeyHandler fn);
    bool removeKeyListener(std::string_view name);
    bool addFrameListener(std::string_view name, std::function<void(double nowMs)> fn);
    bool removeFrameListener(std::string_view name);
    // A guarded touch listener on `obj`, taken off it when the scope ends.
    bool addTouchListener(engine::DisplayObject& obj, std::string_view name, engine::TouchHandler fn);

    // Puts `obj` on top of `layer`; the scope takes it off again when it ends, unless it has left the layer.
    void place(const std::shared_ptr<engine::Group>& layer, std::shared_ptr<engine::DisplayObject> obj);

    // Runs `fn` once when this life of the screen ends (after everything above is ended): for what a shared
    // piece shows over the screen and must take away with it.
    void atEnd(std::function<void()> fn);

    // Wraps a callback (a sound completion, a touch action) so that it does nothing once this life of the
    // screen has ended. A guarded callback that returns a value returns a default one then.
    template <typename F>
    auto guard(F fn) const {
        return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](auto&&... args) {
            using R = decltype(fn(std::forward<decltype(args)>(args)...));
            const auto flag = alive.lock();
            if (!flag || !*flag) {
                if constexpr (!std::is_void_v<R>) {
                    return R{};
                } else {
                    return;
                }
            }
            // The callback may end the screen and so destroy this wrapper's owner: run a copy.
            auto run = fn;
            return run(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    struct Placed {
        std::weak_ptr<engine::Group> layer;
        std::weak_ptr<engine::DisplayObject> obj;
    };
    struct TouchListener {
        std::weak_ptr<engine::DisplayObject> obj;
        std::string name;
    };
    void remember(engine::Handle h);
    engine::TweenOptions guarded(engine::TweenOptions opt) const;
    void removePlaced();
    engine::Engine& engine_;
    std::shared_ptr<bool> alive_;
    std::vector<engine::Handle> pending_;
    std::vector<std::string> keyListeners_;
    std::vector<std::string> frameListeners_;
    std::vector<TouchListener> touchListeners_;
    std::vector<Placed> placed_;
    std::vector<std::function<void()>> atEnd_;
};

}  // namespace app
