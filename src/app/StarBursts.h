// The star bursts as the shell and the puzzle screen see them; the celebration subsystem provides them.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class StarBursts {
  public:
    virtual ~StarBursts() = default;
    // The start-up steps, in order: the particle diagnostics off and one burst out of sight at (-1060, 0)
    // that defines the star type. The per-frame update runs only while a burst or a star is alive: a screen
    // at rest has no frame listener.
    virtual void startUp() = 0;
    // One burst centred on (x, y), screen units (`burstAt`).
    virtual void burstAt(double x, double y) = 0;
    // Leaving the puzzle screen: every star, emitter and the star type removed at once, the burst counter
    // back to 0 (`resetCount`) and the per-frame update gone.
    virtual void clearAndReset() = 0;
    // `emitterCount`: bursts made since start-up or since the last clearing.
    virtual int emitterCount() const = 0;
    // {"count": live stars, "emitters": [live emitter names], "types": [defined star types]}.
    virtual nlohmann::json dump() const = 0;
};

}  // namespace app
