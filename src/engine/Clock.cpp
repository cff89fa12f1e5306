// The ordered queue behind timers, tweens and posted completions, and the per-frame listeners.
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/Display.h"
#include "engine/NamedListeners.h"
#include "engine/SlotPool.h"

namespace engine {

namespace {

// Rounding left by adding up frame lengths and delays, in ms.
constexpr double kDueSliver = 1e-6;

enum class Kind { Timer, Tween, Post };

// A queue entry; stale when its slot's generation moved on.
struct Entry {
    double due;
    std::uint64_t seq;
    std::uint32_t slot, gen;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

double ease(Ease e, double p) {
    if (e == Ease::Linear)
        return p;
    return p < 0.5 ? 2 * p * p : 1 - (2 - 2 * p) * (2 - 2 * p) / 2;
}

using Prop = std::optional<double> TweenProps::*;
using Field = double DisplayObject::*;
constexpr std::pair<Prop, Field> kProps[] = {
    {&TweenProps::x, &DisplayObject::x},
    {&TweenProps::y, &DisplayObject::y},
    {&TweenProps::rotation, &DisplayObject::rotation},
    {&TweenProps::xScale, &DisplayObject::xScale},
    {&TweenProps::yScale, &DisplayObject::yScale},
    {&TweenProps::alpha, &DisplayObject::alpha},
};

// The object's present values of the properties set in `which`.
TweenProps capture(const DisplayObject& o, const TweenProps& which) {
    TweenProps out;
    for (auto [prop, field] : kProps) {
        if (which.*prop)
            out.*prop = o.*field;
    }
    return out;
}

void apply(DisplayObject& o, const TweenProps& from, const TweenProps& to, double k) {
    for (auto [prop, field] : kProps) {
        if (to.*prop && from.*prop)
            o.*field = *(from.*prop) + (*(to.*prop) - *(from.*prop)) * k;
    }
}

}  // namespace

struct Clock::Impl {
    struct Slot {
        Kind kind = Kind::Timer;
        std::uint64_t seq = 0;
        std::string name;
        double due = 0;
        // Timers: the period and the firings left (0 = without end). Shared so a repeating timer can run
        // its function while the function creates more timers.
        double interval = 0;
        int remaining = 1;
        std::shared_ptr<std::function<void()>> fn;
        // Tweens.
        std::weak_ptr<DisplayObject> obj;
        const DisplayObject* rawObj = nullptr;
        TweenProps from, to;
        bool captured = false;
        double start = 0, time = 0;
        Ease easing = Ease::Linear;
    };

    SlotPool<Slot> slots;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    std::vector<std::uint32_t> tweens;  // live tween slots in creation order (dead ones pruned lazily)
    std::vector<Handle> nextFrame;      // postNextFrame items waiting for the next advance
    std::uint64_t nextSeq = 1;

    using FrameListeners = NamedListeners<std::function<void(double)>>;
    FrameListeners frameListeners;
    std::function<void()> frameHook;
    bool advancing = false;

    Handle allocate(Kind kind, std::string name, double due) {
        const Handle h = slots.acquire();
        Slot& s = slots[h.slot];
        s.kind = kind;
        s.seq = nextSeq++;
        s.name = std::move(name);
        s.due = due;
        return h;
    }

    void push(Handle h) { queue.push({slots[h.slot].due, slots[h.slot].seq, h.slot, h.gen}); }

    bool valid(Handle h) const { return slots.valid(h); }

    // Ends a slot: its handle goes stale and whatever it captured is released.
    void retire(std::uint32_t i) { slots.release(i); }

    // The tween's object when it may still act: alive and on stage.
    std::shared_ptr<DisplayObject> actor(const Slot& s) const {
        auto o = s.obj.lock();
        return o && o->onStage() ? o : nullptr;
    }

    void step(std::uint32_t i, double now) {
        Slot& s = slots[i];
        auto o = actor(s);
        if (!o) {
            retire(i);
            return;
        }
        if (now < s.start)
            return;
        if (!s.captured) {
            s.from = capture(*o, s.to);
            s.captured = true;
        }
        const double p = s.time > 0 ? std::clamp((now - s.start) / s.time, 0.0, 1.0) : 1.0;
        apply(*o, s.from, s.to, ease(s.easing, p));
    }

    // Runs one due queue entry at its due time.
    void run(const Entry& e, double& now) {
        if (!valid({e.slot, e.gen}))
            return;
        now = e.due;
        Slot& s = slots[e.slot];
        if (s.kind == Kind::Tween) {
            auto o = actor(s);
            auto done = std::move(s.fn);
            if (o) {
                if (!s.captured)
                    s.from = capture(*o, s.to);
                apply(*o, s.from, s.to, 1.0);
            }
            retire(e.slot);
            if (o && done && *done)
                (*done)();
            return;
        }
        auto fn = s.fn;
        if (s.kind == Kind::Timer && s.remaining != 1) {
            if (s.remaining > 1)
                --s.remaining;
            s.due += s.interval;
            push({e.slot, e.gen});  // keeps its creation order among equal due times
        } else {
            retire(e.slot);
        }
        if (fn && *fn)
            (*fn)();
    }
};

Clock::Clock() : impl_(std::make_unique<Impl>()) {}
Clock::~Clock() = default;

Handle Clock::timer(double delayMs, std::string name, std::function<void()> fn, int iterations) {
    const double delay = std::max(0.0, delayMs);
    Handle h = impl_->allocate(Kind::Timer, std::move(name), now_ + delay);
    auto& s = impl_->slots[h.slot];
    // A repeating timer moves on by at least a microsecond, so it cannot fire forever within one frame.
    s.interval = iterations == 1 ? delay : std::max(delay, 1e-3);
    s.remaining = std::max(0, iterations);
    s.fn = std::make_shared<std::function<void()>>(std::move(fn));
    impl_->push(h);
    return h;
}

bool Clock::cancel(Handle h) {
    if (!impl_->valid(h))
        return false;
    impl_->retire(h.slot);
    return true;
}

bool Clock::pending(Handle h) const {
    return impl_->valid(h);
}

std::vector<PendingTimer> Clock::pendingTimers() const {
    std::vector<const Impl::Slot*> live;
    impl_->slots.forEachLive([&](const Impl::Slot& s) {
        if (s.kind == Kind::Timer)
            live.push_back(&s);
    });
    std::sort(live.begin(), live.end(),
              [](auto* a, auto* b) { return a->due != b->due ? a->due < b->due : a->seq < b->seq; });
    std::vector<PendingTimer> out;
    for (auto* s : live)
        out.push_back({s->name, s->due});
    return out;
}

Handle Clock::tweenTo(std::shared_ptr<DisplayObject> obj, TweenProps to, TweenOptions opt) {
    if (!obj)
        return {};
    const double start = now_ + std::max(0.0, opt.delay);
    const double time = std::max(0.0, opt.time);
    Handle h = impl_->allocate(Kind::Tween, std::move(opt.name), start + time);
    auto& s = impl_->slots[h.slot];
    s.obj = obj;
    s.rawObj = obj.get();
    s.to = to;
    s.captured = false;
    s.start = start;
    s.time = time;
    s.easing = opt.ease;
    s.fn = std::make_shared<std::function<void()>>(std::move(opt.onComplete));
    if (start <= now_) {
        s.from = capture(*obj, to);
        s.captured = true;
    }
    impl_->tweens.push_back(h.slot);
    impl_->push(h);
    return h;
}

Handle Clock::tweenFrom(std::shared_ptr<DisplayObject> obj, TweenProps from, TweenOptions opt) {
    if (!obj)
        return {};
    const TweenProps present = capture(*obj, from);
    apply(*obj, present, from, 1.0);
    Handle h = tweenTo(obj, present, std::move(opt));
    auto& s = impl_->slots[h.slot];
    s.from = from;
    s.captured = true;
    return h;
}

int Clock::cancelTweens(const DisplayObject* obj) {
    int n = 0;
    for (std::uint32_t i : impl_->tweens) {
        auto& s = impl_->slots[i];
        if (impl_->slots.live(i) && s.kind == Kind::Tween && s.rawObj == obj) {
            impl_->retire(i);
            ++n;
        }
    }
    return n;
}

Handle Clock::post(double due, std::string name, std::function<void()> fn) {
    Handle h = impl_->allocate(Kind::Post, std::move(name), std::max(due, now_));
    impl_->slots[h.slot].fn = std::make_shared<std::function<void()>>(std::move(fn));
    impl_->push(h);
    return h;
}

Handle Clock::postNextFrame(std::string name, std::function<void()> fn) {
    Handle h = impl_->allocate(Kind::Post, std::move(name), now_);
    impl_->slots[h.slot].fn = std::make_shared<std::function<void()>>(std::move(fn));
    impl_->nextFrame.push_back(h);
    return h;
}

bool Clock::addFrameListener(const std::string& name, std::function<void(double nowMs)> fn) {
    return impl_->frameListeners.add(name, std::move(fn));
}

bool Clock::removeFrameListener(const std::string& name) {
    return impl_->frameListeners.remove(name);
}

std::vector<std::string> Clock::frameListenerNames() const {
    return impl_->frameListeners.names();
}

WakeState Clock::wakeState() {
    Impl& m = *impl_;
    WakeState w;
    w.now = now_;
    w.frameListeners = !m.frameListeners.empty();
    w.postedForNextFrame =
        std::any_of(m.nextFrame.begin(), m.nextFrame.end(), [&](Handle h) { return m.valid(h); });
    // Cancelled and finished entries are dropped from the front of the queue; run() would skip them.
    while (!m.queue.empty() && !m.valid({m.queue.top().slot, m.queue.top().gen}))
        m.queue.pop();
    if (!m.queue.empty())
        w.nextDue = m.queue.top().due;
    for (std::uint32_t i : m.tweens) {
        const Impl::Slot& s = m.slots[i];
        if (!m.slots.live(i) || s.kind != Kind::Tween)
            continue;
        if (s.start <= now_)
            w.tweensRunning = true;
        else
            w.nextDue = w.nextDue ? std::min(*w.nextDue, s.start) : s.start;
    }
    return w;
}

std::optional<double> Clock::nextWork() {
    return nextWake(wakeState());
}

void Clock::setFrameHook(std::function<void()> fn) {
    impl_->frameHook = std::move(fn);
}

void Clock::advanceTo(double target) {
    Impl& m = *impl_;
    if (m.advancing)
        return;  // a listener that advances the clock itself would reorder everything
    m.advancing = true;
    target = std::max(target, now_);

    for (Handle h : m.nextFrame) {
        if (m.valid(h)) {
            m.slots[h.slot].due = now_;
            m.push(h);
        }
    }
    m.nextFrame.clear();

    // Frames are sums of 1000/60 ms and due times sums of whole delays, so one that is meant to fall on a
    // frame's end can miss it by a rounding error: within kDueSliver of the end counts as at the end.
    while (!m.queue.empty() && m.queue.top().due < target - kDueSliver) {
        Entry e = m.queue.top();
        m.queue.pop();
        m.run(e, now_);
    }
    now_ = target;

    // At the frame's own time, queue entries due now and the steps of the running tweens interleave by
    // creation order. Tweens created from here on start at this very time and have nothing to step yet.
    std::vector<std::uint32_t> stepping;
    std::vector<std::uint64_t> stepSeq;
    {
        auto& v = m.tweens;
        v.erase(std::remove_if(
                    v.begin(), v.end(),
                    [&](std::uint32_t i) { return !m.slots.live(i) || m.slots[i].kind != Kind::Tween; }),
                v.end());
        // Slots are reused, so order by the tween's creation number, not by position.
        std::sort(v.begin(), v.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return m.slots[a].seq < m.slots[b].seq; });
        for (std::uint32_t i : v) {
            if (m.slots[i].due > target + kDueSliver) {
                stepping.push_back(i);
                stepSeq.push_back(m.slots[i].seq);
            }
        }
    }
    std::size_t k = 0;
    for (;;) {
        const bool haveEntry = !m.queue.empty() && m.queue.top().due <= target + kDueSliver;
        const bool haveStep = k < stepping.size();
        if (!haveEntry && !haveStep)
            break;
        if (haveStep && (!haveEntry || stepSeq[k] < m.queue.top().seq)) {
            const std::uint32_t i = stepping[k++];
            if (m.slots.live(i) && m.slots[i].seq == stepSeq[k - 1])
                m.step(i, target);
            continue;
        }
        Entry e = m.queue.top();
        m.queue.pop();
        m.run(e, now_);
    }
    now_ = target;

    if (m.frameHook)
        m.frameHook();
    m.frameListeners.call(Impl::FrameListeners::Order::OldestFirst, Impl::FrameListeners::Stale::ById,
                          [&](const std::function<void(double)>& fn) {
                              fn(now_);
                              return false;
                          });
    m.advancing = false;
}

}  // namespace engine
