// Particle bursts: the motion rules step by step at several frame lengths, emission timing, names, the
// clearing, the clock standing still while suspended, drawing above the layers, and the own random stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "RigFixture.h"
#include "engine/Particles.h"

using namespace engine;

namespace {

// A star: 240 units/s decaying by 0.6 per second, 450 ms of life, fading in (up to full opacity) then out,
// shrinking from its 2nd ms.
ParticleProperties star() {
    return {.images = {"red.png", "half.png", "green.jpg"},
            .width = 70,
            .height = 70,
            .speed = 240,
            .speedChange = -0.6,
            .lifeMs = 450,
            .startAlpha = 0.9,
            .fadeInSpeed = 2.0,
            .fadeOutSpeed = -1.5,
            .fadeOutDelayMs = 80,
            .startScale = 1.2,
            .scaleOutSpeed = -1.5,
            .scaleOutDelayMs = 2,
            .emissionRadius = 8,
            .facesEmitter = true};
}

class ParticlesTest : public enginetest::RigTest {
  protected:
    Particles& parts() { return eng().particles(); }
    // One burst of `star()` at (x, y): 15 a second for 1000 ms.
    void burst(const std::string& name, double x, double y) {
        if (parts().typeNames().empty()) {
            ASSERT_TRUE(parts().defineType("star", star()));
        }
        ASSERT_TRUE(parts().newEmitter(name, x, y));
        ASSERT_TRUE(parts().attach(name, "star", 15, 1000, 0));
        ASSERT_TRUE(parts().start(name));
    }
    // One display frame of `ms` with the particle update in it, as a frame listener does.
    void frame(double ms) {
        eng().advanceFrame(ms);
        parts().update();
    }
    // The stars' images shown (the group keeps the others hidden for reuse).
    std::size_t shown() {
        const auto& kids = parts().group().children();
        return static_cast<std::size_t>(
            std::count_if(kids.begin(), kids.end(), [](const auto& c) { return c->visible; }));
    }
    std::map<std::uint64_t, ParticleView> bySerial() {
        std::map<std::uint64_t, ParticleView> out;
        for (const auto& p : parts().particles())
            out[p.serial] = p;
        return out;
    }
};

struct FrameCase {
    double ms;       // frame length
    int births;      // stars the burst gives at that frame length
    int lastUpdate;  // the update at which the emitter removes itself
};

class ParticleMotion : public ParticlesTest, public ::testing::WithParamInterface<FrameCase> {};

// Every update, every star against the rules: a survivor moved by dt x its old velocity, its velocity times
// (1 + speedChange dt / 1000), its scale and opacity changed by the rule of its age; a newborn in the disc,
// flying through the burst point at its speed, its top leading; a star gone exactly when its life is over.
TEST_P(ParticleMotion, EveryStarFollowsTheRulesAtEveryUpdate) {
    const FrameCase c = GetParam();
    const ParticleProperties pr = star();
    const double px = 400, py = 300, dt = c.ms, speed0 = pr.speed / 1000;
    const double decay = 1 + pr.speedChange * dt / 1000;
    burst("E0", px, py);
    auto before = bySerial();
    std::uint64_t newest = 0;
    int births = 0, gone = 0;
    // On until the last star has had its life.
    const int updates = c.lastUpdate + static_cast<int>(std::ceil(600 / dt));
    for (int k = 1; k <= updates; ++k) {
        frame(dt);
        SCOPED_TRACE("update " + std::to_string(k));
        const auto now = bySerial();
        EXPECT_EQ(shown(), now.size());
        EXPECT_EQ(parts().emitterNames().empty(), k >= c.lastUpdate);
        for (const auto& [serial, p] : now) {
            EXPECT_LT(p.ageMs, pr.lifeMs - 1e-6);
            const double alpha0 = serial <= newest ? before.at(serial).alpha : pr.startAlpha;
            const double alpha = p.ageMs < pr.fadeOutDelayMs - 1e-6
                                     ? std::min(1.0, alpha0 + pr.fadeInSpeed * dt / 1000)
                                     : alpha0 + pr.fadeOutSpeed * dt / 1000;
            EXPECT_NEAR(p.alpha, alpha, 1e-12);
            if (serial <= newest) {
                const ParticleView& o = before.at(serial);
                EXPECT_NEAR(p.x, o.x + dt * o.vx, 1e-9);
                EXPECT_NEAR(p.y, o.y + dt * o.vy, 1e-9);
                EXPECT_NEAR(p.vx, o.vx * decay, 1e-12);
                EXPECT_NEAR(p.vy, o.vy * decay, 1e-12);
                EXPECT_NEAR(p.ageMs, o.ageMs + dt, 1e-6);
                const bool shrinks = p.ageMs >= pr.scaleOutDelayMs - 1e-6;
                EXPECT_NEAR(p.scale, o.scale + (shrinks ? pr.scaleOutSpeed * dt / 1000 : 0), 1e-12);
                EXPECT_EQ(p.rotation, o.rotation);
                continue;
            }
            ++births;
            EXPECT_EQ(p.ageMs, 0);
            EXPECT_EQ(p.scale, pr.startScale);
            const double speed = std::hypot(p.vx, p.vy);
            EXPECT_NEAR(speed, speed0 * decay, 1e-12);
            // Born at the point plus r along -u, it has flown dt x the speed of its birth along u, the unit
            // flight direction.
            const double ux = p.vx / speed, uy = p.vy / speed;
            const double along = (p.x - px) * ux + (p.y - py) * uy;
            const double across = (p.x - px) * uy - (p.y - py) * ux;
            const double r = speed0 * dt - along;
            EXPECT_GE(r, -1e-9);
            EXPECT_LE(r, pr.emissionRadius + 1e-9);
            EXPECT_NEAR(across, 0, 1e-9);
            // The image's top, (sin, -cos) of its rotation, points along the flight.
            const double turn = p.rotation * M_PI / 180;
            EXPECT_NEAR(std::sin(turn), ux, 1e-9);
            EXPECT_NEAR(-std::cos(turn), uy, 1e-9);
            EXPECT_EQ(p.emitter, "E0");
            EXPECT_EQ(p.type, "star");
        }
        for (const auto& [serial, o] : before) {
            if (!now.count(serial)) {
                ++gone;
                EXPECT_GE(o.ageMs + dt, pr.lifeMs - 1e-6);
            }
        }
        for (const auto& [serial, p] : now)
            newest = std::max(newest, serial);
        before = now;
    }
    EXPECT_EQ(births, c.births);
    EXPECT_EQ(gone, c.births);
    EXPECT_EQ(parts().count(), 0u);
    EXPECT_EQ(shown(), 0u);
}

// How many stars a burst gives follows from the frame timing: 0.015 owed per ms, the emitter removed at the
// first update after its 1000 ms.
INSTANTIATE_TEST_SUITE_P(FrameLengths, ParticleMotion,
                         ::testing::Values(FrameCase{1000.0 / 60, 15, 61}, FrameCase{1000.0 / 30, 15, 31},
                                           FrameCase{7, 15, 143}, FrameCase{50, 15, 21},
                                           FrameCase{250, 18, 5}));

TEST_F(ParticlesTest, TheFirstStarIsOwedAfterItsShareOfTheSecond) {
    burst("E0", 100, 100);
    std::vector<int> counts;
    for (int k = 1; k <= 9; ++k) {
        frame(1000.0 / 60);
        counts.push_back(static_cast<int>(parts().count()));
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2}));
}

// A delayed emission owes nothing before its beginning; an emitter with two lives until the later is over.
TEST_F(ParticlesTest, DelayedEmissionsAndTheEmitterLivingUntilTheLastIsOver) {
    ASSERT_TRUE(parts().defineType("a", star()));
    ASSERT_TRUE(parts().defineType("b", star()));
    ASSERT_TRUE(parts().newEmitter("E", 0, 0));
    ASSERT_TRUE(parts().attach("E", "a", 30, 200, 0));
    ASSERT_TRUE(parts().attach("E", "b", 30, 200, 300));
    ASSERT_TRUE(parts().start("E"));
    std::map<std::string, int> born;
    std::map<std::string, double> firstAt;
    std::uint64_t newest = 0;
    int lastUpdate = 0;
    for (int k = 1; k <= 40; ++k) {
        frame(1000.0 / 60);
        for (const auto& p : parts().particles()) {
            if (p.serial > newest) {
                ++born[p.type];
                if (!firstAt.count(p.type))
                    firstAt[p.type] = parts().now();
                newest = p.serial;
            }
        }
        if (!parts().emitterNames().empty())
            lastUpdate = k + 1;
    }
    // "a": 0.03 owed per ms from 0 to 216.7 ms (its last update); "b": from 300 to 516.7 ms.
    EXPECT_EQ(born["a"], 6);
    EXPECT_EQ(born["b"], 6);
    EXPECT_NEAR(firstAt["a"], 2000.0 / 60, 1e-6);
    EXPECT_NEAR(firstAt["b"], 20000.0 / 60, 1e-6);
    EXPECT_EQ(lastUpdate, 31);
}

TEST_F(ParticlesTest, NamesAreUniqueAndUnknownNamesAreRefused) {
    ASSERT_TRUE(parts().defineType("star", star()));
    EXPECT_FALSE(parts().defineType("star", ParticleProperties{}));
    ASSERT_TRUE(parts().newEmitter("E0", 0, 0));
    EXPECT_FALSE(parts().newEmitter("E0", 5, 5));
    EXPECT_FALSE(parts().attach("E1", "star", 15, 1000));
    EXPECT_FALSE(parts().attach("E0", "nova", 15, 1000));
    EXPECT_FALSE(parts().start("E1"));
    ASSERT_TRUE(parts().attach("E0", "star", 15, 1000));
    EXPECT_TRUE(parts().start("E0"));
    EXPECT_FALSE(parts().start("E0"));
    EXPECT_EQ(parts().emitterNames(), std::vector<std::string>{"E0"});
    EXPECT_EQ(parts().typeNames(), std::vector<std::string>{"star"});
    // The refused type did not replace the first: its stars are still 70 units wide.
    for (int k = 0; k < 8; ++k)
        frame(1000.0 / 60);
    ASSERT_GT(parts().count(), 0u);
    EXPECT_EQ(parts().group().child(0)->width(), 70);
}

TEST_F(ParticlesTest, ClearingRemovesEveryStarEmitterAndTypeAtOnce) {
    burst("E0", 300, 300);
    burst("E1", 600, 300);
    for (int k = 0; k < 20; ++k)
        frame(1000.0 / 60);
    ASSERT_GT(parts().count(), 4u);
    const std::size_t live = rig.liveTextures();
    parts().clear();
    EXPECT_EQ(parts().count(), 0u);
    EXPECT_TRUE(parts().emitterNames().empty());
    EXPECT_TRUE(parts().typeNames().empty());
    EXPECT_EQ(parts().group().numChildren(), 0u);
    EXPECT_LT(rig.liveTextures(), live);  // the type's images are let go with it
    for (int k = 0; k < 20; ++k)
        frame(1000.0 / 60);
    EXPECT_EQ(parts().count(), 0u);
    // The same names serve again.
    burst("E0", 300, 300);
    for (int k = 0; k < 8; ++k)
        frame(1000.0 / 60);
    EXPECT_EQ(parts().count(), 2u);
}

TEST_F(ParticlesTest, TheClockStandsStillWhileSuspended) {
    burst("E0", 300, 300);
    for (int k = 0; k < 12; ++k)
        frame(1000.0 / 60);
    const auto held = bySerial();
    const double at = parts().now();
    ASSERT_FALSE(held.empty());
    eng().setSuspended(true);
    for (int k = 0; k < 120; ++k)
        frame(1000.0 / 60);
    EXPECT_EQ(parts().now(), at);
    const auto still = bySerial();
    ASSERT_EQ(still.size(), held.size());
    for (const auto& [serial, p] : still) {
        EXPECT_EQ(p.x, held.at(serial).x);
        EXPECT_EQ(p.ageMs, held.at(serial).ageMs);
    }
    EXPECT_EQ(parts().emitterNames(), std::vector<std::string>{"E0"});
    eng().setSuspended(false);
    frame(1000.0 / 60);
    EXPECT_NEAR(parts().now(), at + 1000.0 / 60, 1e-9);
    // The burst carries on: it is over at its 61st update, as it would be without the pause.
    for (int k = 0; k < 47; ++k)
        frame(1000.0 / 60);
    EXPECT_EQ(parts().emitterNames(), std::vector<std::string>{"E0"});
    frame(1000.0 / 60);
    EXPECT_TRUE(parts().emitterNames().empty());
}

TEST_F(ParticlesTest, DiagnosticLinesUntilSwitchedOff) {
    const auto lines = [this] {
        int n = 0;
        for (const auto& l : rig.platform().logLines())
            n += l.rfind("particles: ", 0) == 0;
        return n;
    };
    burst("E0", 0, 0);
    const int on = lines();
    EXPECT_GE(on, 3);  // the type, the emitter, its start
    parts().setDiagnostics(false);
    burst("E1", 0, 0);
    for (int k = 0; k < 70; ++k)
        frame(1000.0 / 60);
    parts().clear();
    EXPECT_EQ(lines(), on);
}

// Stars are drawn above every layer, also one made after the group first went up; the dump's layers are
// only the layers; a touch on a star reaches what lies beneath it.
TEST_F(ParticlesTest, StarsAboveTheLayersOutOfTheDumpAndThroughToTouches) {
    auto bottom = layer("bottom");
    auto target = eng().newImageRect("red.png", 200, 200);
    target->x = 500, target->y = 300;
    int touched = 0;
    target->addTouchListener("targetTouch", [&](TouchEvent&) { return ++touched, true; });
    bottom->insert(target);
    burst("E0", 600, 400);
    for (int k = 0; k < 5; ++k)
        frame(1000.0 / 60);
    ASSERT_EQ(parts().count(), 1u);
    EXPECT_EQ(eng().root().children().back().get(), &parts().group());
    auto top = layer("top");
    EXPECT_NE(eng().root().children().back().get(), &parts().group());
    for (int k = 0; k < 4; ++k)
        frame(1000.0 / 60);
    ASSERT_EQ(parts().count(), 2u);
    EXPECT_EQ(eng().root().children().back().get(), &parts().group());

    std::vector<std::string> names;
    const nlohmann::json dump = rig.dump();
    for (const auto& l : dump["layers"])
        names.push_back(l["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"bottom", "top"}));

    const ParticleView p = parts().particles().front();
    eng().injectTouch(TouchPhase::Began, p.x, p.y);
    eng().injectTouch(TouchPhase::Ended, p.x, p.y);
    EXPECT_EQ(touched, 2);
}

// The stars draw from a stream of their own: the platform's numbers (the music track) are the same with or
// without bursts, and a seed gives the same stars every time.
TEST_F(ParticlesTest, StarsDrawFromTheirOwnStream) {
    const auto run = [](std::uint32_t seed, bool bursts) {
        headless::Rig r(enginetest::testAssets(), enginetest::freshDir("stream"), seed);
        Particles& ps = r.engine().particles();
        std::vector<std::string> stars;
        if (bursts) {
            ps.defineType("star", star());
            ps.newEmitter("E0", 640, 400);
            ps.attach("E0", "star", 15, 1000);
            ps.start("E0");
            for (int k = 0; k < 30; ++k) {
                r.engine().advanceFrame();
                ps.update();
            }
            for (const auto& p : ps.particles())
                stars.push_back(p.image + " " + std::to_string(p.x) + " " + std::to_string(p.rotation));
        }
        std::vector<int> platform;
        for (int i = 0; i < 20; ++i)
            platform.push_back(r.platform().random(11));
        return std::make_pair(platform, stars);
    };
    const auto quiet = run(7, false), busy = run(7, true), again = run(7, true), other = run(8, true);
    EXPECT_EQ(busy.first, quiet.first);
    ASSERT_EQ(busy.second.size(), 7u);
    EXPECT_EQ(busy.second, again.second);
    EXPECT_NE(busy.second, other.second);
}

}  // namespace
