// Particle bursts: emission owed per elapsed time, birth in a disc, flight, decay, fading and removal.
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Engine.h"

namespace engine {

namespace {
// Times and counts are sums of frame lengths: a frame that ends within this of a limit counts as on it.
constexpr double kSlack = 1e-6;
// A particle whose scale falls below this is removed.
constexpr double kMinScale = 0.001;

std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

struct Particles::Type {
    std::string name;
    ParticleProperties props;
    // Per image file, the images no live particle uses: hidden in the group, or never shown. Reusing them
    // spares the group an insertion and a removal per particle (each re-measures all its children), and
    // keeps the textures loaded while the type exists.
    std::vector<std::vector<std::shared_ptr<Image>>> spare;
};

struct Particles::Emission {
    Type* type;
    double rate, durationMs, delayMs;  // particles per second; ms
    double owed = 0;                   // particles due and not yet born
    bool over = false;
};

struct Particles::Emitter {
    std::string name;
    double x, y, directionDeg;
    std::vector<Emission> emissions;
    bool started = false;
    bool finished = false;
    double startMs = 0;  // on the facility's clock
};

struct Particles::Particle {
    std::uint64_t serial = 0;
    std::shared_ptr<Image> image;
    Type* type = nullptr;
    std::size_t file = 0;  // which of the type's images
    std::string emitter;
    double x = 0, y = 0, vx = 0, vy = 0;  // units; units per ms
    double alpha = 0, scale = 0;
    double bornMs = 0;  // on the facility's clock
};

Particles::Particles(Engine& engine)
    : engine_(engine),
      random_(engine.platform().stream("particles")),
      group_(engine.newGroup("particles")),
      lastEngineMs_(engine.clock().now()) {}

Particles::~Particles() = default;

void Particles::diagnose(const std::string& line) {
    if (diagnostics_)
        engine_.log("particles: " + line);
}

Particles::Emitter* Particles::findEmitter(const std::string& name) {
    auto it =
        std::find_if(emitters_.begin(), emitters_.end(), [&](const Emitter& e) { return e.name == name; });
    return it == emitters_.end() ? nullptr : &*it;
}

Particles::Type* Particles::findType(const std::string& name) const {
    auto it = std::find_if(types_.begin(), types_.end(), [&](const auto& t) { return t->name == name; });
    return it == types_.end() ? nullptr : it->get();
}

bool Particles::newEmitter(const std::string& name, double x, double y, double directionDeg) {
    if (findEmitter(name)) {
        diagnose("emitter " + name + " exists");
        return false;
    }
    emitters_.push_back({name, x, y, directionDeg, {}});
    diagnose("emitter " + name + " at (" + num(x) + ", " + num(y) + ")");
    return true;
}

bool Particles::defineType(const std::string& name, const ParticleProperties& props) {
    if (findType(name)) {
        diagnose("type " + name + " exists");
        return false;
    }
    auto t = std::make_unique<Type>(Type{name, props, {}});
    if (t->props.images.empty())
        t->props.images.emplace_back();  // one image that draws nothing
    for (const auto& file : t->props.images)
        t->spare.push_back({newImage(*t, file)});
    types_.push_back(std::move(t));
    diagnose("type " + name + " defined");
    return true;
}

bool Particles::attach(const std::string& emitter, const std::string& type, double ratePerSecond,
                       double durationMs, double delayMs) {
    Emitter* e = findEmitter(emitter);
    Type* t = findType(type);
    if (!e || !t) {
        diagnose("cannot attach " + type + " to " + emitter);
        return false;
    }
    e->emissions.push_back({t, ratePerSecond, durationMs, delayMs});
    return true;
}

bool Particles::start(const std::string& emitter) {
    Emitter* e = findEmitter(emitter);
    if (!e || e->started) {
        diagnose("cannot start " + emitter);
        return false;
    }
    e->started = true;
    e->startMs = now_;
    diagnose("emitter " + emitter + " started");
    return true;
}

void Particles::update() {
    const double engineNow = engine_.clock().now();
    const double dt = std::max(0.0, engineNow - lastEngineMs_);
    lastEngineMs_ = engineNow;
    if (engine_.suspended())
        return;
    now_ += dt;

    for (Emitter& e : emitters_) {
        if (e.started)
            emit(e, dt);
    }
    std::erase_if(emitters_, [this](const Emitter& e) {
        if (e.finished)
            diagnose("emitter " + e.name + " finished");
        return e.finished;
    });

    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (advance(p, dt)) {
            if (kept != i)
                particles_[kept] = std::move(p);
            ++kept;
        } else {
            p.image->visible = false;
            p.type->spare[p.file].push_back(std::move(p.image));
        }
    }
    particles_.resize(kept);
}

void Particles::emit(Emitter& e, double dt) {
    bool allOver = true;
    for (Emission& m : e.emissions) {
        if (m.over)
            continue;
        // What is owed is counted from the emission's beginning, or from the previous update when it began
        // before (always, without a delay).
        const double begin = e.startMs + m.delayMs;
        const double from = std::max(now_ - dt, begin);
        if (now_ > from)
            m.owed += (now_ - from) * m.rate / 1000.0;
        while (m.owed >= 1 - kSlack) {
            birth(e, *m.type);
            m.owed -= 1;
        }
        if (now_ > begin + m.durationMs + kSlack)
            m.over = true;
        else
            allOver = false;
    }
    e.finished = allOver;
}

std::shared_ptr<Image> Particles::newImage(const Type& t, const std::string& file) {
    auto image = engine_.newImageRect(file, t.props.width, t.props.height);
    image->setRef(RefPoint::Center);
    return image;
}

void Particles::birth(const Emitter& e, Type& t) {
    const ParticleProperties& pr = t.props;
    const auto pick = static_cast<std::size_t>(random_.random(static_cast<int>(pr.images.size())) - 1);
    const double a = random_.unit() * 2 * M_PI;  // clockwise from +x, as y points down
    const double r = random_.unit() * pr.emissionRadius;
    // Degrees clockwise from straight up; facing the emitter, it points from the birth point to its point.
    const double heading = pr.facesEmitter ? a * 180.0 / M_PI - 90.0 : e.directionDeg;
    const double h = heading * M_PI / 180.0;
    const double v = pr.speed / 1000.0;

    Particle p;
    p.serial = ++born_;
    p.type = &t;
    p.emitter = e.name;
    p.x = e.x + r * std::cos(a);
    p.y = e.y + r * std::sin(a);
    p.vx = v * std::sin(h);
    p.vy = -v * std::cos(h);
    p.alpha = pr.startAlpha;
    p.scale = pr.startScale;
    p.bornMs = now_;
    p.file = pick;
    auto& spare = t.spare[pick];
    if (spare.empty()) {
        p.image = newImage(t, pr.images[pick]);
    } else {
        p.image = std::move(spare.back());
        spare.pop_back();
    }
    p.image->visible = true;
    p.image->rotation = std::fmod(std::fmod(heading, 360.0) + 360.0, 360.0);
    show(p);

    // Born on top of every layer, under the host's overlay.
    if (group_->parent())
        engine_.root().toFront(group_.get());
    else
        engine_.root().insert(group_);
    engine_.keepOverlayOnTop();
    if (p.image->parent())
        group_->toFront(p.image.get());
    else
        group_->insert(p.image);
    particles_.push_back(std::move(p));
}

void Particles::show(const Particle& p) {
    p.image->x = p.x;
    p.image->y = p.y;
    p.image->alpha = p.alpha;
    p.image->xScale = p.image->yScale = p.scale;
}

bool Particles::advance(Particle& p, double dt) const {
    const ParticleProperties& pr = p.type->props;
    const double age = now_ - p.bornMs;
    p.x += dt * p.vx;
    p.y += dt * p.vy;
    const double k = 1 + pr.speedChange * dt / 1000.0;
    p.vx *= k;
    p.vy *= k;
    if (age >= pr.scaleOutDelayMs - kSlack) {
        p.scale += pr.scaleOutSpeed * dt / 1000.0;
        if (p.scale < kMinScale)
            return false;
    }
    if (age < pr.fadeOutDelayMs - kSlack) {
        p.alpha = std::min(1.0, p.alpha + pr.fadeInSpeed * dt / 1000.0);
    } else {
        const double next = p.alpha + pr.fadeOutSpeed * dt / 1000.0;
        if (next < 0)
            return false;
        p.alpha = next;
    }
    if (age >= pr.lifeMs - kSlack)
        return false;
    show(p);
    return true;
}

void Particles::clear() {
    particles_.clear();
    group_->removeAll();
    emitters_.clear();
    types_.clear();
    diagnose("cleared");
}

std::size_t Particles::count() const {
    return particles_.size();
}

std::vector<std::string> Particles::emitterNames() const {
    std::vector<std::string> out;
    for (const Emitter& e : emitters_)
        out.push_back(e.name);
    return out;
}

std::vector<std::string> Particles::typeNames() const {
    std::vector<std::string> out;
    for (const auto& t : types_)
        out.push_back(t->name);
    return out;
}

std::vector<ParticleView> Particles::particles() const {
    std::vector<ParticleView> out;
    for (const Particle& p : particles_) {
        out.push_back({p.serial, p.emitter, p.type->name, p.image->file(), p.x, p.y, p.vx, p.vy,
                       now_ - p.bornMs, p.alpha, p.scale, p.image->rotation});
    }
    return out;
}

}  // namespace engine
