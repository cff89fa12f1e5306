// The ways back shared by the screens: the back button at (1178, 0) and the Back-key listener.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/ScreenScope.h"
#include "engine/Engine.h"

namespace app {

inline constexpr double backButtonX = 1178;
inline constexpr double backButtonY = 0;
// How long after a screen's start keyBackTimer arms its Back-key listener.
inline constexpr double backKeyDelayMs = 1000;

// The back button ("globalMenu1.png" at rest, "globalMenu2.png" pressed) at its place, without a handler
// (the carousel installs and removes its handler as the strip moves).
std::shared_ptr<engine::Animation> newBackButton(engine::Engine& engine);
// The same with the push-button convention under the listener name `handler`.
std::shared_ptr<engine::Animation> newBackButton(engine::Engine& engine, std::string_view handler,
                                                 std::function<void()> action);

// Installs the Back-key listener `name` in the screen's scope: on the Back key's release it runs `action`
// and consumes the event; every other key event it leaves alone. A listener that `removesItself` takes
// itself off the key listeners before it acts (the carousel's, the chooser's and the board's).
void installBackKey(ScreenScope& scope, std::string_view name, bool removesItself,
                    std::function<void()> action);
// Starts keyBackTimer in the screen's scope: one second on, it installs the self-removing Back-key
// listener `name` (which does nothing when it is installed already).
void installBackKeyAfterASecond(ScreenScope& scope, std::string_view name, std::function<void()> action);

}  // namespace app
