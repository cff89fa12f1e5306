// The star bursts in the game: the start-up burst out of sight, the frame listener that lives as long as the
// stars, the bursts' names and counter, the stars' flight on the virtual clock, overlapping bursts, the
// clearing, the pause, and their own random stream.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/GameFixture.h"
#include "engine/Particles.h"

namespace {

using testing_support::GameFixture;

constexpr double kFrame = 1000.0 / 60;

class ParticleStarBursts : public GameFixture {
  protected:
    ParticleStarBursts() {
        for (int n = 1; n <= 6; ++n) {
            testing_support::writeBox(assets_.path() / ("hvezda" + std::to_string(n) + ".png"), 70, 70, 255,
                                      240, 0);
        }
    }
    // The game started and the start-up burst over, its last star gone.
    void startQuiet() {
        startGame();
        rig_->advance(2000);
        ASSERT_EQ(dump()["stars"]["count"], 0);
    }
    engine::Particles& particles() { return rig_->engine().particles(); }
    std::vector<std::uint32_t> frame() {
        rig_->render();
        std::vector<std::uint32_t> px;
        px.reserve(1280 * 800);
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 1280; ++x) {
                px.push_back(rig_->pixel(x, y));
            }
        }
        return px;
    }
    std::vector<std::string> names(const nlohmann::json& list) const {
        return list.get<std::vector<std::string>>();
    }
};

// Where a frame differs from a frame before the burst (the fixture's main menu looks the same on every
// frame, so only stars can change it): how many pixels, and the box around them.
struct Changed {
    int pixels = 0;
    int x0 = 1280, y0 = 800, x1 = -1, y1 = -1;
};
Changed changed(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after) {
    Changed c;
    for (int i = 0; i < 1280 * 800; ++i) {
        if (before[static_cast<std::size_t>(i)] != after[static_cast<std::size_t>(i)]) {
            const int x = i % 1280, y = i / 1280;
            ++c.pixels;
            c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y);
            c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
        }
    }
    return c;
}

TEST_F(ParticleStarBursts, StartUpBurstIsE0OutOfSightAndDefinesTheStarType) {
    startGame();
    const auto before = frame();
    auto d = dump();
    EXPECT_EQ(d["screen"], "main");
    EXPECT_EQ(d["state"]["emitterCount"], 1);
    EXPECT_EQ(names(d["stars"]["emitters"]), std::vector<std::string>{"E0"});
    EXPECT_EQ(names(d["stars"]["types"]), std::vector<std::string>{"Test1"});
    EXPECT_EQ(rig_->engine().clock().frameListenerNames(), std::vector<std::string>{"obnovujParticles"});

    // At its peak: stars fly, none of them drawn on the screen, and the layers are still the nine.
    rig_->advance(400);
    d = dump();
    EXPECT_EQ(d["stars"]["count"], 6);
    EXPECT_EQ(d["layers"].size(), 9u);
    EXPECT_EQ(d["layers"].back()["name"], "opiceGroup");
    EXPECT_EQ(changed(before, frame()).pixels, 0);
    for (const auto& p : particles().particles()) {
        EXPECT_LT(p.x + 50, 0);  // a 70 x 70 star's half diagonal is under 50
    }
    for (const auto& line : rig_->platform().logLines()) {
        EXPECT_NE(line.rfind("particles:", 0), 0u) << line;  // the diagnostics are off
    }
}

// The per-frame update runs only while a burst or a star is alive: it goes in the frame in which the last
// star dies, a burst brings it back, and a clearing takes it away at once.
TEST_F(ParticleStarBursts, TheFrameListenerLivesOnlyAsLongAsTheStars) {
    const auto listeners = [this] { return rig_->engine().clock().frameListenerNames(); };
    const std::vector<std::string> stepping = {"obnovujParticles"};
    startGame();
    int frames = 0;
    while (!listeners().empty() && frames < 200) {
        const bool alive = dump()["stars"]["count"] > 0 || !dump()["stars"]["emitters"].empty();
        EXPECT_TRUE(alive || frames == 0) << "frame " << frames << ": stepping with nothing alive";
        rig_->advance(kFrame);
        ++frames;
    }
    // The last of 15 stars is born in the 60th frame and gone in its 31st.
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(dump()["stars"]["count"], 0);
    rig_->advance(1000);
    EXPECT_TRUE(listeners().empty());

    game_->stars->burstAt(640, 400);
    EXPECT_EQ(listeners(), stepping);
    rig_->advance(200);
    game_->stars->burstAt(300, 300);  // a second burst while stepping installs nothing more
    EXPECT_EQ(listeners(), stepping);
    game_->stars->clearAndReset();
    EXPECT_TRUE(listeners().empty());
}

struct Seen {
    double x, y;
    bool anywhere;  // some star of the burst is drawn on the screen
};

class BurstOnScreen : public ParticleStarBursts, public ::testing::WithParamInterface<Seen> {};

// A burst at its peak changes the picture only around its point, and a burst at an edge or off the
// screen is made like any other, its stars flying off the screen without being removed early.
TEST_P(BurstOnScreen, DrawsItsStarsAroundItsPointOnly) {
    const Seen s = GetParam();
    startQuiet();
    const auto before = frame();
    game_->stars->burstAt(s.x, s.y);
    rig_->advance(400);
    EXPECT_EQ(dump()["stars"]["count"], 6);
    const Changed c = changed(before, frame());
    EXPECT_EQ(c.pixels > 0, s.anywhere);
    if (s.anywhere) {
        // 140 units of flight at most and a star's half diagonal.
        EXPECT_GE(c.x0, s.x - 190);
        EXPECT_LE(c.x1, s.x + 190);
        EXPECT_GE(c.y0, s.y - 190);
        EXPECT_LE(c.y1, s.y + 190);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, BurstOnScreen,
                         ::testing::Values(Seen{640, 400, true}, Seen{1275, 5, true}, Seen{-1060, 0, false},
                                           Seen{640, 1500, false}));

// At 60 frames a second: the first star in the 4th frame, one star every 4 frames, 15 in all, the emitter
// gone in the 61st frame, each star drawn for 30 frames and gone in its 31st; its last picture about 130
// units from the point, at about half its size and 0.3 opacity.
TEST_F(ParticleStarBursts, StarsFlyTheirCourseOnTheVirtualClock) {
    startQuiet();
    const double px = 640, py = 400;
    game_->stars->burstAt(px, py);
    EXPECT_EQ(names(dump()["stars"]["emitters"]), std::vector<std::string>{"E1"});
    std::map<std::uint64_t, engine::ParticleView> last;
    std::map<std::uint64_t, int> bornAt, goneAt;
    int emitterGoneAt = 0;
    for (int k = 1; k <= 95; ++k) {
        rig_->advance(kFrame);
        std::map<std::uint64_t, engine::ParticleView> now;
        for (const auto& p : particles().particles()) {
            now[p.serial] = p;
            bornAt.emplace(p.serial, k);
        }
        for (const auto& [serial, p] : last) {
            if (!now.count(serial)) {
                goneAt[serial] = k;
                SCOPED_TRACE("star " + std::to_string(serial));
                EXPECT_NEAR(p.ageMs, 29 * kFrame, 1e-6);
                const double distance = std::hypot(p.x - px, p.y - py);
                EXPECT_GE(distance, 128);
                EXPECT_LE(distance, 134);
                EXPECT_NEAR(70 * p.scale, 36.2, 0.1);
                EXPECT_NEAR(p.alpha, 0.3, 1e-9);
            }
        }
        last = now;
        if (emitterGoneAt == 0 && dump()["stars"]["emitters"].empty()) {
            emitterGoneAt = k;
        }
    }
    EXPECT_EQ(bornAt.size(), 15u);
    EXPECT_EQ(goneAt.size(), 15u);
    int n = 0;
    for (const auto& [serial, k] : bornAt) {
        EXPECT_EQ(k, 4 * ++n);
        EXPECT_EQ(goneAt[serial], k + 30);
    }
    EXPECT_EQ(emitterGoneAt, 61);
    EXPECT_EQ(dump()["state"]["emitterCount"], 2);
}

TEST_F(ParticleStarBursts, BurstsOverlapEachWithItsOwnEmitter) {
    startQuiet();
    game_->stars->burstAt(300, 300);
    rig_->advance(100);
    game_->stars->burstAt(900, 300);
    rig_->advance(300);
    auto d = dump();
    EXPECT_EQ(names(d["stars"]["emitters"]), (std::vector<std::string>{"E1", "E2"}));
    EXPECT_EQ(d["state"]["emitterCount"], 3);
    std::map<std::string, int> near;
    for (const auto& p : particles().particles()) {
        const double from = p.emitter == "E1" ? 300 : 900;
        EXPECT_LT(std::hypot(p.x - from, p.y - 300), 140);
        ++near[p.emitter];
    }
    EXPECT_EQ(near["E1"], 6);
    EXPECT_EQ(near["E2"], 4);
    EXPECT_EQ(d["stars"]["count"], 10);
    rig_->advance(1000.0 - 400 + kFrame);  // E1's 61st frame
    EXPECT_EQ(names(dump()["stars"]["emitters"]), std::vector<std::string>{"E2"});
    rig_->advance(600);
    d = dump();
    EXPECT_TRUE(d["stars"]["emitters"].empty());
    EXPECT_EQ(d["stars"]["count"], 0);
}

// Leaving the puzzle screen clears every star at once; the next burst is E0 and defines "Test1" again.
TEST_F(ParticleStarBursts, ClearingRemovesAllAtOnceAndTheNextBurstStartsAgainAtE0) {
    startQuiet();
    const auto before = frame();
    game_->stars->burstAt(400, 400);
    game_->stars->burstAt(800, 400);
    rig_->advance(300);
    ASSERT_GT(changed(before, frame()).pixels, 0);
    game_->stars->clearAndReset();
    auto d = dump();
    EXPECT_EQ(d["stars"], nlohmann::json::parse(R"({"count": 0, "emitters": [], "types": []})"));
    EXPECT_EQ(d["state"]["emitterCount"], 0);
    EXPECT_EQ(changed(before, frame()).pixels, 0);
    rig_->advance(1000);
    EXPECT_EQ(dump()["stars"]["count"], 0);

    game_->stars->burstAt(640, 400);
    d = dump();
    EXPECT_EQ(names(d["stars"]["emitters"]), std::vector<std::string>{"E0"});
    EXPECT_EQ(names(d["stars"]["types"]), std::vector<std::string>{"Test1"});
    EXPECT_EQ(d["state"]["emitterCount"], 1);
    rig_->advance(300);
    EXPECT_EQ(dump()["stars"]["count"], 4);
    EXPECT_GT(changed(before, frame()).pixels, 0);
}

// While the application is suspended the stars stand still; on resume they carry on from there.
TEST_F(ParticleStarBursts, SuspendFreezesTheStars) {
    startQuiet();
    game_->stars->burstAt(640, 400);
    rig_->advance(200);
    const auto held = particles().particles();
    ASSERT_EQ(held.size(), 3u);
    rig_->engine().setSuspended(true);
    rig_->advance(3000);
    const auto still = particles().particles();
    ASSERT_EQ(still.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(still[i].x, held[i].x);
        EXPECT_EQ(still[i].y, held[i].y);
        EXPECT_EQ(still[i].alpha, held[i].alpha);
        EXPECT_EQ(still[i].ageMs, held[i].ageMs);
    }
    EXPECT_EQ(names(dump()["stars"]["emitters"]), std::vector<std::string>{"E1"});
    rig_->engine().setSuspended(false);
    rig_->advance(800);  // the burst's 60th frame: its last star is born
    EXPECT_EQ(names(dump()["stars"]["emitters"]), std::vector<std::string>{"E1"});
    EXPECT_EQ(particles().particles().back().serial - held.front().serial, 14u);
    rig_->advance(kFrame);
    EXPECT_TRUE(dump()["stars"]["emitters"].empty());
    rig_->advance(500);
    EXPECT_EQ(dump()["stars"]["count"], 0);
}

// The stars draw from their own stream: the track the main menu picks for a seed is the one the seed's
// platform numbers give, though the start-up burst's stars were born in between.
TEST_F(ParticleStarBursts, StarsDoNotShiftTheMusicTrackASeedPicks) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::headless::HeadlessPlatform platform("", "", seed);
        const int first = platform.random(app::Sounds::trackCount);
        const int second = platform.random(app::Sounds::trackCount);
        startGame(seed);
        EXPECT_EQ(musicFile(), "puzzleMenuBack" + std::to_string(first) + ".ogg");
        rig_->advance(1000);
        ASSERT_GT(particles().count(), 0u);
        rig_->engine().setSuspended(true);  // the music stops
        rig_->engine().setSuspended(false);
        game_->moveTo(app::ScreenId::Main);
        EXPECT_EQ(musicFile(), "puzzleMenuBack" + std::to_string(second) + ".ogg");
        game_.reset();
        rig_.reset();
    }
}

}  // namespace
