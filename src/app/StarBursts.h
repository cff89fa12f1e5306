// The star bursts as the shell and the puzzle screen see them; the celebration subsystem provides them.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class StarBursts {
  public:
    virtual ~StarBursts() = default;
    // The start-up steps, in order: the particle diagnostics off, one burst out of sight at (-1060, 0)
    // that defines the star type, and the per-frame update installed for the whole run.
    virtual void startUp() = 0;
    // One burst centred on (x, y), screen units (`burstAt`).
    virtual void burstAt(double x, double y) = 0;
    // Leaving the puzzle screen: every star, emitter and the star type removed at once, then the burst
    // counter back to 0 (`resetCount`).
    virtual void clearAndReset() = 0;
    // `emitterCount`: bursts made since start-up or since the last clearing.
    virtual int emitterCount() const = 0;
    // {"count": live stars, "emitters": [live emitter names], "types": [defined star types]}.
    virtual nlohmann::json dump() const = 0;
};

}  // namespace app
