// Touch ids for fingers and the mouse, and host pixels in logical units.
#include "engine/TouchIds.h"

#include <algorithm>

#include "engine/Screen.h"

namespace engine {

std::optional<int> TouchIds::finger(Finger f, TouchPhase phase) {
    auto it = fingers_.find(f);
    if (it == fingers_.end()) {
        // Only a Began makes an id; a move or an end of an unknown finger is dropped.
        if (phase != TouchPhase::Began)
            return std::nullopt;
        it = fingers_.emplace(f, next_++).first;
    }
    // Copied first, because erasing the entry invalidates the iterator.
    const int id = it->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        fingers_.erase(it);
    return id;
}

std::optional<TouchPhase> TouchIds::mouseButton(bool down) {
    // A release with no press before it gives nothing.
    if (!down && !mouseDown_)
        return std::nullopt;
    mouseDown_ = down;
    return down ? TouchPhase::Began : TouchPhase::Ended;
}

std::optional<TouchPhase> TouchIds::mouseMove() const {
    if (!mouseDown_)
        return std::nullopt;
    return TouchPhase::Moved;
}

LogicalPoint toLogical(double px, double py, double w, double h) {
    // Scales each axis by itself: x 320 in a width of 640 gives 640. The floor of 1 avoids
    // dividing by zero.
    return {px * kLogicalWidth / std::max(1.0, w), py * kLogicalHeight / std::max(1.0, h)};
}

}  // namespace engine
