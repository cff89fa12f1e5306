// The star bursts: a spray of stars where a snapped piece was let go, and one out of sight at start-up that
// defines the star type, all on the engine's particles.
#pragma once

#include <optional>

#include "app/StarBursts.h"
#include "engine/Engine.h"
#include "engine/Particles.h"

namespace celebration {

class ParticleStarBursts : public app::StarBursts {
  public:
    explicit ParticleStarBursts(engine::Engine& engine);
    ~ParticleStarBursts() override;
    ParticleStarBursts(const ParticleStarBursts&) = delete;
    ParticleStarBursts& operator=(const ParticleStarBursts&) = delete;

    void startUp() override;
    void burstAt(double x, double y) override;
    void clearAndReset() override;
    int emitterCount() const override { return emitterCount_; }
    nlohmann::json dump() const override;

    // The per-frame listener, installed by a burst and removed by the frame in which the last burst and star
    // are gone: every burst and star advanced by the time since the previous frame.
    void advance();
    void resetCount() { emitterCount_ = 0; }

    // The star type's name and its emission on every burst: 15 stars a second for 1000 ms, at once.
    static constexpr const char* kStarType = "Test1";
    static constexpr double kStarsPerSecond = 15;
    static constexpr double kEmissionMs = 1000;

  private:
    void startStepping();
    void stopStepping();

    engine::Engine& engine_;
    engine::Particles& particles_;
    // Bursts made since start-up or since the last clearing; names the next one ("E" and the count).
    int emitterCount_ = 0;
    // The star type's properties, filled again by every burst and read when the type is defined (empty
    // until the first burst).
    std::optional<engine::ParticleProperties> properties_;
    bool stepping_ = false;  // the frame listener is installed
};

}  // namespace celebration
