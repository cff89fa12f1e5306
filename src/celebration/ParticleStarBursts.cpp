// The star bursts: the star type's properties, one emitter per burst named by the count, the per-frame
// update.
#include "celebration/ParticleStarBursts.h"

#include <string>

#include "app/Names.h"
#include "catalogue/Assets.h"

namespace celebration {

namespace {
// "Test1": 70 x 70 stars flying at 300 units/s through the burst point from a disc of radius 5, slowing by
// half a second, shrinking from 1 ms and fading from 100 ms, gone at 500 ms.
engine::ParticleProperties starProperties() {
    engine::ParticleProperties p;
    for (const std::string_view file : catalogue::files::starImages) {
        p.images.emplace_back(file);
    }
    p.width = p.height = catalogue::files::starSize;
    p.speed = 300;
    p.speedChange = -0.5;
    p.lifeMs = 500;
    p.startAlpha = 0.5;
    p.fadeInSpeed = 1.0;
    p.fadeOutSpeed = -0.75;
    p.fadeOutDelayMs = 100;
    p.startScale = 1;
    p.scaleOutSpeed = -1.0;
    p.scaleOutDelayMs = 1;
    p.emissionRadius = 5;
    p.facesEmitter = true;
    return p;
}
}  // namespace

ParticleStarBursts::ParticleStarBursts(engine::Engine& engine)
    : engine_(engine), particles_(engine.particles()) {}

ParticleStarBursts::~ParticleStarBursts() {
    // The listener stays for the whole run; the run ends with the game.
    engine_.clock().removeFrameListener(std::string(app::names::starBurstsFrame));
}

void ParticleStarBursts::startUp() {
    particles_.setDiagnostics(false);
    // Out of sight, left of the screen: it defines the star type before play begins.
    burstAt(-1060, 0);
    engine_.clock().addFrameListener(std::string(app::names::starBurstsFrame), [this](double) { advance(); });
}

void ParticleStarBursts::burstAt(double x, double y) {
    const std::string name = "E" + std::to_string(emitterCount_);
    particles_.newEmitter(name, x, y, 0);
    properties_ = starProperties();
    if (emitterCount_ == 0) {
        particles_.defineType(kStarType, *properties_);
    }
    particles_.attach(name, kStarType, kStarsPerSecond, kEmissionMs, 0);
    particles_.start(name);
    ++emitterCount_;
}

void ParticleStarBursts::advance() {
    particles_.update();
}

void ParticleStarBursts::clearAndReset() {
    particles_.clear();
    resetCount();
}

nlohmann::json ParticleStarBursts::dump() const {
    return {{"count", particles_.count()},
            {"emitters", particles_.emitterNames()},
            {"types", particles_.typeNames()}};
}

}  // namespace celebration
