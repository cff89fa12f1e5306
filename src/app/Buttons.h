// The touch conventions of tappable objects: push buttons, toggles and plain tappable objects.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace app {

enum class TapKind {
    Push,    // shows frame 2 while held, frame 1 again when the touch ends or is cancelled over it
    Toggle,  // its frames show a state: the look does not change while held
    Plain,   // an image or animation that reacts without changing its look
};

// Installs the listener `name` on `obj`: a touch beginning over it marks it held; a touch ending over it
// while held clears the mark and runs `action` (a cancelled one only clears it). The object sees only the
// phases that happen over it, ignores movements and consumes every phase it sees.
void makeTappable(engine::DisplayObject& obj, std::string_view name, TapKind kind,
                  std::function<void()> action);

// Builds a push button from its two frames (at rest, pressed) with its top-left corner at (x, y) and the
// push-button convention under the listener name `handler`.
std::shared_ptr<engine::Animation> newPushButton(engine::Engine& engine,
                                                 const std::array<std::string_view, 2>& frames, double x,
                                                 double y, std::string_view handler,
                                                 std::function<void()> action);

}  // namespace app
