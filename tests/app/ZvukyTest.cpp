// The game's channels: reserved channels never chosen, the stop operations, the latest one-off effect.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

using app::Zvuky;

class Channels : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        testing_support::writeSilence(assets_.path() / "long.wav", 2000);
        testing_support::writeSilence(assets_.path() / "short.wav", 500);
        startGame();  // music on channel 1
    }
    Zvuky& zvuky() { return game_->zvuky; }
    int count(const std::string& event, int channel) const {
        int n = 0;
        for (const auto& ev : rig_->soundEvents()) {
            n += ev.event == event && ev.channel == channel;
        }
        return n;
    }
};

// A track started in the middle of a frame (from a timer) that cannot be opened is not started again and
// again on every later frame.
TEST_F(Channels, MissingTrackStartedMidFrameIsNotReplayedEveryFrame) {
    zvuky().vypniHudbu();
    rig_->engine().clock().timer(5, "startTrack", [this] { zvuky().startTrack(99); });
    rig_->advance(1000);
    EXPECT_EQ(count("play", Zvuky::musicChannel), 2);  // the fixture's first track, then track 99 once
}

TEST_F(Channels, OneOffEffectsNeverTakeAReservedChannel) {
    zvuky().playSpeech("long.wav");
    zvuky().playEffectSound("long.wav");
    ASSERT_TRUE(rig_->audio().isPlaying(Zvuky::musicChannel));
    ASSERT_TRUE(rig_->audio().isPlaying(Zvuky::speechChannel));
    ASSERT_TRUE(rig_->audio().isPlaying(Zvuky::effectChannel));
    zvuky().playEffect("long.wav");
    EXPECT_EQ(zvuky().freeChannel, 4);
    zvuky().playEffect("long.wav");
    EXPECT_EQ(zvuky().freeChannel, 5);
    EXPECT_EQ(zvuky().najdiVolnyKanal(), 6);

    // Idle reserved channels are not free either.
    zvuky().vypniHudbu();
    zvuky().vypniMluvenyZvuk();
    zvuky().vypniEfektZvuk();
    EXPECT_EQ(zvuky().najdiVolnyKanal(), 6);
}

TEST_F(Channels, OnlyTheLatestEffectIsStopped) {
    bool firstEnded = false, secondStopped = false;
    zvuky().playEffect("long.wav", [&](const engine::SoundCompletion& c) { firstEnded = c.completed; });
    zvuky().playEffect("long.wav", [&](const engine::SoundCompletion& c) { secondStopped = !c.completed; });
    zvuky().vypniVolnyKanal();
    EXPECT_FALSE(zvuky().freeChannelSound.has_value());
    EXPECT_FALSE(rig_->audio().isPlaying(5));
    EXPECT_TRUE(rig_->audio().isPlaying(4));
    rig_->advance(2000 + engine::kFrameMs);
    EXPECT_TRUE(secondStopped);
    EXPECT_TRUE(firstEnded) << "an earlier effect plays to its end";
}

// Each stop operation acts only on its own channel, and only while that channel plays.
TEST_F(Channels, StopOperationsActOnlyOnTheirPlayingChannel) {
    struct Case {
        const char* what;
        void (Zvuky::*stop)();
        int channel;
        std::optional<engine::SoundRef> Zvuky::*sound;
    };
    const Case cases[] = {
        {"vypniMluvenyZvuk", &Zvuky::vypniMluvenyZvuk, Zvuky::speechChannel, &Zvuky::speechSound},
        {"vypniEfektZvuk", &Zvuky::vypniEfektZvuk, Zvuky::effectChannel, &Zvuky::effectSound}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (zvuky().*c.stop)();  // idle: nothing
        EXPECT_EQ(count("stop", c.channel), 0);
        zvuky().playSpeech("long.wav");
        zvuky().playEffectSound("long.wav");
        (zvuky().*c.stop)();
        EXPECT_EQ(count("stop", c.channel), 1);
        EXPECT_FALSE(rig_->audio().isPlaying(c.channel));
        EXPECT_FALSE((zvuky().*c.sound).has_value());
        EXPECT_TRUE(rig_->audio().isPlaying(Zvuky::musicChannel));
        EXPECT_TRUE(rig_->audio().isPlaying(5 - c.channel)) << "the other of channels 2 and 3";
        rig_->advance(2000 + engine::kFrameMs);
        rig_->soundEvents().clear();
    }
}

TEST_F(Channels, StoppingTheMusicEndsItsLoopAndAStopWithoutMusicDoesNothing) {
    const std::string track = musicFile();
    zvuky().vypniHudbu();
    EXPECT_FALSE(zvuky().musicOn);
    EXPECT_FALSE(zvuky().musicStream.has_value());
    zvuky().vypniHudbu();
    EXPECT_EQ(count("stop", Zvuky::musicChannel), 1);
    rig_->advance(4000);
    EXPECT_EQ(musicFile(), "") << track << " must not come back by itself";
    EXPECT_EQ(count("play", Zvuky::musicChannel), 1);
}

// With every unreserved channel busy an effect plays nothing and completes at once, as if played to its
// end, so a chain waiting for it goes on; vypniVolnyKanal then has no channel to stop.
TEST_F(Channels, NoFreeChannelCompletesTheEffectAtOnce) {
    for (int c = Zvuky::reservedChannels + 1; c <= engine::Audio::kChannels; ++c) {
        zvuky().playEffect("long.wav");
    }
    ASSERT_EQ(zvuky().najdiVolnyKanal(), 0);
    bool completed = false;
    zvuky().playEffect("short.wav", [&](const engine::SoundCompletion& c) { completed = c.completed; });
    rig_->advance(engine::kFrameMs);
    EXPECT_TRUE(completed);
    zvuky().vypniVolnyKanal();
    EXPECT_TRUE(rig_->audio().isPlaying(engine::Audio::kChannels));
}

}  // namespace
