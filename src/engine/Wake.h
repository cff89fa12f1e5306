// When a host's loop next runs a frame, decided from what is waiting: the same decision for every
// platform, and a pure function so that each case of it can be checked on its own.
#pragma once

#include <optional>

namespace engine {

struct WakeState {
    double now = 0;                 // the engine's clock, ms
    std::optional<double> nextDue;  // the earliest timer, posted item, tween start or tween end, ms
    bool tweensRunning = false;     // a tween under way steps every frame
    bool frameListeners = false;    // a frame listener runs every frame
    bool postedForNextFrame = false;
    bool animationsPlaying = false;  // a frame animation playing on stage moves every few frames
    bool audioPending = false;       // sound completions wait to be handed to the clock
    bool drawPending = false;        // input came or the picture was lost: the frame must be made and drawn
};

// The engine's time of the next frame: now while anything runs every frame or waits to be handed over or
// drawn, else the earliest due time, else nothing (asleep until input).
constexpr std::optional<double> nextWake(const WakeState& s) {
    if (s.tweensRunning || s.frameListeners || s.postedForNextFrame || s.animationsPlaying ||
        s.audioPending || s.drawPending)
        return s.now;
    return s.nextDue;
}

}  // namespace engine
