// Particle bursts: named emitters that spray particles of defined types, each particle an image in a group of
// the facility's own that is kept above everything else on the display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace engine {

class Engine;
class Group;
class Image;

// What a particle type is made of. Times in ms, speeds per second, sizes in logical units.
struct ParticleProperties {
    std::vector<std::string> images;  // each particle takes one of them at random, each with equal chance
    double width = 0, height = 0;     // drawn at that size at scale 1
    double speed = 0;                 // units per second at birth
    // Change of the speed in proportion to itself, per second: every update multiplies the velocity by
    // (1 + speedChange * dt / 1000).
    double speedChange = 0;
    double lifeMs = 0;  // removed at the first update at which it is this old
    double startAlpha = 1;
    double fadeInSpeed = 0;   // opacity per second while younger than fadeOutDelayMs, capped at 1
    double fadeOutSpeed = 0;  // opacity per second from fadeOutDelayMs on; removed when it would fall below 0
    double fadeOutDelayMs = 0;
    double startScale = 1;
    double scaleOutSpeed = 0;  // scale per second from scaleOutDelayMs on; removed when it falls below 0.001
    double scaleOutDelayMs = 0;
    // Born at a uniform angle and a uniform distance from 0 to this radius around the emitter's point.
    double emissionRadius = 0;
    // True: it flies from its birth point towards the emitter's point and on through it, its image turned so
    // that its top leads. False: it flies along the emitter's direction, its image turned by that direction.
    bool facesEmitter = false;
};

// One live particle as it stands after the last update.
struct ParticleView {
    std::uint64_t serial = 0;  // 1 for the first particle born, counting on across clearings
    std::string emitter, type, image;
    double x = 0, y = 0;    // centre, logical units
    double vx = 0, vy = 0;  // units per ms
    double ageMs = 0, alpha = 0, scale = 0;
    double rotation = 0;  // degrees clockwise; the image's top points along (sin, -cos) of it
};

class Particles {
  public:
    explicit Particles(Engine& engine);
    ~Particles();
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;

    // Names are unique: an emitter or a type whose name is taken is refused (false, nothing changed).
    // An emitter is not drawn. Its direction is in degrees clockwise from straight up.
    bool newEmitter(const std::string& name, double x, double y, double directionDeg = 0);
    // The type keeps a copy of the properties; its images stay loaded until the clearing.
    bool defineType(const std::string& name, const ParticleProperties& props);
    // Emission of `type` from `emitter`: `ratePerSecond` particles for `durationMs`, beginning `delayMs`
    // after the emitter starts. False for an unknown emitter or type.
    bool attach(const std::string& emitter, const std::string& type, double ratePerSecond, double durationMs,
                double delayMs = 0);
    // The emitter's emissions are timed from now. It removes itself at the first update after the last of
    // them is over; its particles live on. False for an unknown or already started emitter.
    bool start(const std::string& emitter);

    // Advances every emitter and particle by the engine time elapsed since the previous update. While the
    // application is suspended the facility's clock stands still, so the particles carry on from where they
    // were when it resumes.
    void update();
    // Removes every particle, emitter and type at once.
    void clear();
    // Diagnostic lines in the log (on at first): emitters made, started and finished, types defined,
    // refusals, clearings.
    void setDiagnostics(bool on) { diagnostics_ = on; }

    double now() const { return now_; }             // the facility's clock, ms
    std::size_t count() const;                      // live particles
    std::vector<std::string> emitterNames() const;  // live emitters, in creation order
    std::vector<std::string> typeNames() const;     // defined types, in definition order
    std::vector<ParticleView> particles() const;    // oldest first
    // The group that holds the particles' images (the live ones visible, the others hidden for reuse). It
    // hangs from the engine's root, brought to the front whenever a particle is born; it is not one of the
    // game's layers and takes no touches.
    const Group& group() const { return *group_; }

  private:
    struct Type;
    struct Emission;
    struct Emitter;
    struct Particle;

    void emit(Emitter& e, double dt);
    void birth(const Emitter& e, Type& t);
    std::shared_ptr<Image> newImage(const Type& t, const std::string& file);
    // Moves, shrinks and fades one particle; false when it is to be removed.
    bool advance(Particle& p, double dt) const;
    // Puts the particle's image where the particle is, at its opacity and scale.
    static void show(const Particle& p);
    Emitter* findEmitter(const std::string& name);
    Type* findType(const std::string& name) const;
    void diagnose(const std::string& line);

    Engine& engine_;
    RandomStream random_;
    std::shared_ptr<Group> group_;
    std::vector<std::unique_ptr<Type>> types_;
    std::vector<Emitter> emitters_;
    std::vector<Particle> particles_;
    std::uint64_t born_ = 0;   // particles born so far
    double now_ = 0;           // the facility's clock
    double lastEngineMs_ = 0;  // engine time of the previous update
    bool diagnostics_ = true;
};

}  // namespace engine
