// The grown-ups' gate of the child lock: what stands between a small child and the ways out of the game
// (the window's close, leaving full screen, the settings, the store links).
//
// The gate shows, under the heading "For grown-ups", the line "Tap the numbers four, one, eight", the digits
// written in words, over a keypad of the ten digits in a shuffled order. Only those digits in that order go
// on; a wrong digit, the cancel button on the panel's corner, a touch anywhere else or the Back key closes
// the gate and leaves the screen as it was. The digits and the order of the keys are drawn from the gate's
// own random stream, anew at every opening, so neither can be learnt by copying where a grown-up tapped. It
// takes no keyboard shortcut at all.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScreenScope.h"
#include "engine/Engine.h"

namespace app {

class AdultGate {
  public:
    static constexpr int codeLength = 3;

    // The gate draws itself into the engine's overlay, above every layer and the star bursts, so nothing a
    // screen adds while it is open can cover it.
    explicit AdultGate(engine::Engine& engine);

    // Whether the game is in the child lock (the host's choice, fixed for the run).
    bool locked() const;

    // Outside the child lock, runs `pass` at once. In it, opens the gate over the current screen in that
    // screen's `scope`, which ends it with the screen; an adult's answer runs `pass` (`what` names the
    // request in dumps: "settings", "link", "close", "leaveFullscreen"). While the gate is open, another
    // request does nothing.
    void ask(ScreenScope& scope, std::string what, std::function<void()> pass);
    // The same in and outside the child lock: for what is a grown-up's act whatever the lock (adding the
    // family's own pictures).
    void askAlways(ScreenScope& scope, std::string what, std::function<void()> pass);
    // A tappable's action that asks the gate first: `action` itself outside the child lock.
    std::function<void()> guarded(ScreenScope& scope, std::string what, std::function<void()> action);

    bool open() const { return group_ != nullptr; }
    // Takes the gate away, with nothing done. Does nothing when it is closed.
    void close();
    // null when closed; else {"asks", "code" (the digits asked for), "entered" (how many right so far)}.
    nlohmann::json dump() const;

  private:
    void build();
    void digitTapped(int digit);

    engine::Engine& engine_;
    engine::RandomStream rng_;
    std::shared_ptr<engine::Group> group_;
    std::vector<std::shared_ptr<engine::Animation>> dots_;
    ScreenScope* scope_ = nullptr;
    std::string what_;
    std::function<void()> pass_;
    std::array<int, codeLength> code_{};
    int entered_ = 0;
    int opening_ = 0;  // counts the openings, so that an old screen's end cannot close a newer gate
};

// The line for the grown-up: "Tap the numbers four, one, eight".
std::string gateLine(const std::array<int, AdultGate::codeLength>& code, const engine::Translations& texts);

}  // namespace app
