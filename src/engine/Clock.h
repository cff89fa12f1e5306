// Time: one-shot and repeating timers, tweens, queued completions and per-frame listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Wake.h"

namespace engine {

class DisplayObject;

// A handle with a generation: cancelling a fired, finished or cancelled handle does nothing and says so.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t gen = 0;  // 0 = unset
    explicit operator bool() const { return gen != 0; }
    bool operator==(const Handle&) const = default;
};

enum class Ease { Linear, InOutQuad };

// The properties a tween moves; unset ones are left alone.
struct TweenProps {
    std::optional<double> x{}, y{}, rotation{}, xScale{}, yScale{}, alpha{};
};

struct TweenOptions {
    double time = 500;  // duration, ms
    double delay = 0;   // ms before the tween starts moving
    Ease ease = Ease::Linear;
    std::function<void()> onComplete{};
    std::string name{};  // for dumps and logs
};

struct PendingTimer {
    std::string name;
    double due;  // ms since start
};

// All deferred work runs through this queue in due-time order, ties by creation order. Items whose due
// time falls inside a frame run at their exact due time (now() reports it while they run).
class Clock {
  public:
    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    double now() const { return now_; }

    // Timers. iterations 1 = one-shot, 0 = repeat until cancelled.
    Handle timer(double delayMs, std::string name, std::function<void()> fn, int iterations = 1);
    // Cancels a pending timer or tween; false (and nothing done) for a fired, finished, cancelled or unset
    // handle.
    bool cancel(Handle h);
    bool pending(Handle h) const;
    std::vector<PendingTimer> pendingTimers() const;

    // Tweens from the present values to `to`, or from `from` to the present values (the object jumps to
    // `from` at once). A tween of an object that has left the stage stops silently: no step, no completion.
    Handle tweenTo(std::shared_ptr<DisplayObject> obj, TweenProps to, TweenOptions opt);
    Handle tweenFrom(std::shared_ptr<DisplayObject> obj, TweenProps from, TweenOptions opt);
    // Cancels every tween of an object.
    int cancelTweens(const DisplayObject* obj);

    // Runs fn at absolute time `due` (clamped to now) in the ordered queue. Used by the audio backends
    // to deliver sound completions.
    Handle post(double due, std::string name, std::function<void()> fn);
    // Runs fn at the start of the next advanceTo (now() then reports that frame's start). Completions that
    // happen "at once" use this, so a callback that replays a sound that cannot play cannot spin a frame
    // forever.
    Handle postNextFrame(std::string name, std::function<void()> fn);

    // Named per-frame listeners (install-once, remove-absent does nothing); called after the queue.
    bool addFrameListener(const std::string& name, std::function<void(double nowMs)> fn);
    bool removeFrameListener(const std::string& name);
    std::vector<std::string> frameListenerNames() const;

    // Advances to `target` ms: timers, tween steps and completions and posted items run in due-time order
    // (ties by creation order), each seeing now() at its own due time; then the frame listeners run once.
    // The engine calls this once per display frame.
    void advanceTo(double target);

    // When the clock next has work, for a host that sleeps between frames: now() while something runs
    // every frame (a tween under way, an item posted for the next frame, a frame listener), else the due
    // time of the earliest timer, posted item, tween start or tween end; nothing when all is quiet.
    std::optional<double> nextWork();
    // What the clock has waiting, for nextWake().
    WakeState wakeState();

    // Work that belongs to the frame event itself (the engine advances frame animations here): runs after
    // the queue and before the frame listeners.
    void setFrameHook(std::function<void()> fn);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double now_ = 0;
};

}  // namespace engine
