// The star bursts: the star type's properties, one emitter per burst named by the count, and the per-frame
// update, installed while a burst or a star is alive.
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
    stopStepping();
}

void ParticleStarBursts::startUp() {
    particles_.setDiagnostics(false);
    // Out of sight, left of the screen: it defines the star type before play begins.
    burstAt(-1060, 0);
}

void ParticleStarBursts::burstAt(double x, double y) {
    startStepping();
    // Appended rather than `"E" + std::to_string(...)`: GCC 12 at -O3 reports a false -Wrestrict overlap in
    // the literal-plus-temporary operator.
    std::string name = "E";
    name += std::to_string(emitterCount_);
    particles_.newEmitter(name, x, y, 0);
    properties_ = starProperties();
    if (emitterCount_ == 0) {
        particles_.defineType(kStarType, *properties_);
    }
    particles_.attach(name, kStarType, kStarsPerSecond, kEmissionMs, 0);
    particles_.start(name);
    ++emitterCount_;
}

void ParticleStarBursts::startStepping() {
    if (stepping_) {
        return;
    }
    // With nothing alive the particles were not updated: their clock is brought up to now before the burst
    // starts on it, as the frames in between would have done.
    particles_.update();
    stepping_ = engine_.clock().addFrameListener(std::string(app::names::starBurstsFrame),
                                                 [this](double) { advance(); });
}

void ParticleStarBursts::stopStepping() {
    if (stepping_) {
        engine_.clock().removeFrameListener(std::string(app::names::starBurstsFrame));
        stepping_ = false;
    }
}

void ParticleStarBursts::advance() {
    particles_.update();
    if (particles_.count() == 0 && particles_.emitterNames().empty()) {
        stopStepping();
    }
}

void ParticleStarBursts::clearAndReset() {
    particles_.clear();
    resetCount();
    stopStepping();
}

nlohmann::json ParticleStarBursts::dump() const {
    return {{"count", particles_.count()},
            {"emitters", particles_.emitterNames()},
            {"types", particles_.typeNames()}};
}

}  // namespace celebration
