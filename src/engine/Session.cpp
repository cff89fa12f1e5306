// The application's life on a platform, and a frame on a host's real clock.
#include "engine/Session.h"

#include <algorithm>

namespace engine {

Session::Session(Engine& engine) : engine_(engine) {
    forwarder_.app = &app_;
}

Session::~Session() {
    end();
}

void Session::start(const AppFactory& factory) {
    if (started_)
        return;
    // Set before the factory runs, so a start() called from inside it returns at once.
    started_ = true;
    app_ = factory(engine_);
    if (app_)
        app_->start();
    engine_.injectSystem({"system", "applicationStart", {}, {}});
}

void Session::end() {
    if (!started_ || ended_)
        return;
    // Set before the event, so a listener that calls end() does not send it again.
    ended_ = true;
    engine_.injectSystem({"system", "applicationExit", {}, {}});
    app_.reset();
}

Application& Session::application() {
    return forwarder_;
}

nlohmann::json Session::Forwarder::dumpState() const {
    return *app ? (*app)->dumpState() : nlohmann::json::object();
}

nlohmann::json Session::Forwarder::query(const std::string& words) const {
    return *app ? (*app)->query(words) : nullptr;
}

void FrameStepper::step(double wallNow, double plannedMs) {
    // With 16 ms planned, a gap of 1000 ms moves the engine by 266; a wall clock that went back
    // moves it by 0. The rest is dropped, as clockAt_ still becomes wallNow.
    engine_.advanceFrame(std::clamp(wallNow - clockAt_, 0.0, plannedMs + kMaxStallMs));
    clockAt_ = wallNow;
}

void FrameStepper::catchUp(double wallNow) {
    engine_.advanceFrame(wallNow - clockAt_);
    clockAt_ = wallNow;
}

const DrawList* FrameStepper::toDraw(bool redraw) {
    collectDrawList(engine_.root(), next_);
    return redraw || next_ != shown_ ? &next_ : nullptr;
}

void FrameStepper::drawn() {
    // The pointer from toDraw() names next_, so after this swap it shows the older list.
    std::swap(shown_, next_);
}

}  // namespace engine
