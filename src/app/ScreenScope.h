// What one screen has started: its timers, tweens, key listeners and guarded callbacks, all ended together
// when the screen is cleaned up, so nothing of a screen can act after its clean-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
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
    // Cancels every pending timer and tween, removes every key listener the screen installed and disarms
    // every guarded callback. Called right after the screen's own clean-up, whose steps keep their order;
    // whatever that clean-up did not end is ended here.
    void end();
    bool live() const { return *alive_; }

    // Timers and tweens on the engine's clock, owned by the screen. Their callbacks are guarded too.
    engine::Handle timer(double delayMs, std::string name, std::function<void()> fn, int iterations = 1);
    engine::Handle tweenTo(std::shared_ptr<engine::DisplayObject> obj, engine::TweenProps to,
                           engine::TweenOptions opt);
    engine::Handle tweenFrom(std::shared_ptr<engine::DisplayObject> obj, engine::TweenProps from,
                             engine::TweenOptions opt);

    // Key listeners owned by the screen (install-once and remove-absent as the engine's).
    bool addKeyListener(const std::string& name, engine::KeyHandler fn);
    bool removeKeyListener(const std::string& name);

    // Runs `fn` once when this life of the screen ends (after its timers, tweens and key listeners are
    // ended): for what a shared piece shows over the screen and must take away with it.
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
    void remember(engine::Handle h);
    engine::TweenOptions guarded(engine::TweenOptions opt) const;
    engine::Engine& engine_;
    std::shared_ptr<bool> alive_;
    std::vector<engine::Handle> pending_;
    std::vector<std::string> keyListeners_;
    std::vector<std::function<void()>> atEnd_;
};

}  // namespace app
