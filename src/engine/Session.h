// The platform session: what every platform (window, headless, browser) does the same way around the
// application. Session is its life: the start-up and exit order and the system events that mark them.
// FrameStepper is a frame on a host's real clock: the clock brought up to the wall time with a stall
// clamped, and the frame drawn only when its draw list changed.
#pragma once

#include <memory>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Run.h"

namespace engine {

class Session {
  public:
    // The engine must be ready (platform, audio and graphics under it) and outlive the session.
    explicit Session(Engine& engine);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Makes the application on the engine and lets it start itself; then it hears "applicationStart".
    void start(const AppFactory& factory);
    // It hears "applicationExit" and is let go, while the engine is still whole. Once: later calls (and
    // the session's end) do nothing.
    void end();

    // The application as the host's own tools see it (the headless driver, the page's state), usable
    // before the application exists, so that what it logs while it starts is seen: it forwards to the
    // application while there is one, else dumps an empty object and answers every query with null.
    Application& application();

  private:
    struct Forwarder : Application {
        std::unique_ptr<Application>* app = nullptr;
        void start() override {}
        nlohmann::json dumpState() const override;
        nlohmann::json query(const std::string& words) const override;
    };
    Engine& engine_;
    std::unique_ptr<Application> app_;
    Forwarder forwarder_;
    bool started_ = false, ended_ = false;
};

class FrameStepper {
  public:
    // A stall (a dragged window, a debugger, a hidden page) counts as this much time at most beyond the
    // wait the host planned.
    static constexpr double kMaxStallMs = 250;

    // `wallNow`: the host's clock (ms) the engine's clock stands at.
    FrameStepper(Engine& engine, double wallNow) : engine_(engine), clockAt_(wallNow) {}

    // One frame: the engine's clock moves by the wall time since the last step, at most kMaxStallMs more
    // than `plannedMs`, the wait the host meant to make before this frame.
    void step(double wallNow, double plannedMs);
    // The clock brought up to `wallNow` in full, for a host woken from a sleep with nothing due, so that
    // what the waking event starts (a timer, a tween) counts from now and not from the last frame.
    void catchUp(double wallNow);
    // The wall time the engine's clock stands at.
    double clockAt() const { return clockAt_; }

    // Collects the frame's draw list: the list to draw when it differs from the one on the screen or
    // `redraw` is set (the picture on the screen was lost), else null. A host that draws it calls drawn().
    const DrawList* toDraw(bool redraw);
    // The list toDraw() gave is the one on the screen now.
    void drawn();

  private:
    Engine& engine_;
    double clockAt_;
    DrawList shown_, next_;  // the list on the screen, and the one of the frame being made
};

}  // namespace engine
