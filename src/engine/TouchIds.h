// The engine's touch ids for a host's pointers, and its pixels in logical units: the same for every
// platform's input. The mouse is touch 1; each finger that goes down gets the next id of its own (2, 3,
// ...), which it keeps until it lifts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/Input.h"

namespace engine {

class TouchIds {
  public:
    static constexpr int kMouse = 1;
    // A host's name for a finger: its device and its finger on the device.
    using Finger = std::pair<std::int64_t, std::int64_t>;

    // The touch id of a finger's event: a new id when it goes down, its own while it moves and when it
    // lifts or is cancelled (then forgotten); nothing for a finger that was not seen going down.
    std::optional<int> finger(Finger f, TouchPhase phase);
    // The phase of the mouse's (main button's) event: a press begins its touch, a move while pressed moves
    // it, a release ends it; nothing for a move or a release without a press.
    std::optional<TouchPhase> mouseButton(bool down);
    std::optional<TouchPhase> mouseMove() const;

  private:
    std::map<Finger, int> fingers_;
    int next_ = kMouse + 1;
    bool mouseDown_ = false;
};

struct LogicalPoint {
    double x = 0, y = 0;
};
// A point of a host's surface of w x h (pixels, or 1 x 1 for coordinates normalised to it) in logical
// units: the picture is stretched on each axis.
LogicalPoint toLogical(double px, double py, double w, double h);

}  // namespace engine
