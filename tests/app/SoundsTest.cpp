// The game's channels: reserved channels never chosen, the stop operations, the latest one-off effect.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

using app::Sounds;

class Channels : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        testing_support::writeSilence(assets_.path() / "long.wav", 2000);
        testing_support::writeSilence(assets_.path() / "short.wav", 500);
        startGame();  // music on channel 1
    }
    Sounds& sounds() { return game_->sounds; }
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
    sounds().stopMusic();
    rig_->engine().clock().timer(5, "startTrack", [this] { sounds().startTrack(99); });
    rig_->advance(1000);
    EXPECT_EQ(count("play", Sounds::musicChannel), 2);  // the fixture's first track, then track 99 once
}

TEST_F(Channels, OneOffEffectsNeverTakeAReservedChannel) {
    sounds().playSpeech("long.wav");
    sounds().playEffectSound("long.wav");
    ASSERT_TRUE(rig_->audio().isPlaying(Sounds::musicChannel));
    ASSERT_TRUE(rig_->audio().isPlaying(Sounds::speechChannel));
    ASSERT_TRUE(rig_->audio().isPlaying(Sounds::effectChannel));
    sounds().playEffect("long.wav");
    EXPECT_EQ(sounds().freeChannel, 4);
    sounds().playEffect("long.wav");
    EXPECT_EQ(sounds().freeChannel, 5);
    EXPECT_EQ(sounds().findFreeChannel(), 6);

    // Idle reserved channels are not free either.
    sounds().stopMusic();
    sounds().stopSpeech();
    sounds().stopEffectSound();
    EXPECT_EQ(sounds().findFreeChannel(), 6);
}

TEST_F(Channels, OnlyTheLatestEffectIsStopped) {
    bool firstEnded = false, secondStopped = false;
    sounds().playEffect("long.wav", [&](const engine::SoundCompletion& c) { firstEnded = c.completed; });
    sounds().playEffect("long.wav", [&](const engine::SoundCompletion& c) { secondStopped = !c.completed; });
    sounds().stopFreeChannel();
    EXPECT_FALSE(sounds().freeChannelSound.has_value());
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
        void (Sounds::*stop)();
        int channel;
        std::optional<engine::SoundRef> Sounds::*sound;
    };
    const Case cases[] = {
        {"vypniMluvenyZvuk", &Sounds::stopSpeech, Sounds::speechChannel, &Sounds::speechSound},
        {"vypniEfektZvuk", &Sounds::stopEffectSound, Sounds::effectChannel, &Sounds::effectSound}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (sounds().*c.stop)();  // idle: nothing
        EXPECT_EQ(count("stop", c.channel), 0);
        sounds().playSpeech("long.wav");
        sounds().playEffectSound("long.wav");
        (sounds().*c.stop)();
        EXPECT_EQ(count("stop", c.channel), 1);
        EXPECT_FALSE(rig_->audio().isPlaying(c.channel));
        EXPECT_FALSE((sounds().*c.sound).has_value());
        EXPECT_TRUE(rig_->audio().isPlaying(Sounds::musicChannel));
        EXPECT_TRUE(rig_->audio().isPlaying(5 - c.channel)) << "the other of channels 2 and 3";
        rig_->advance(2000 + engine::kFrameMs);
        rig_->soundEvents().clear();
    }
}

TEST_F(Channels, StoppingTheMusicEndsItsLoopAndAStopWithoutMusicDoesNothing) {
    const std::string track = musicFile();
    sounds().stopMusic();
    EXPECT_FALSE(sounds().musicOn);
    EXPECT_FALSE(sounds().musicStream.has_value());
    sounds().stopMusic();
    EXPECT_EQ(count("stop", Sounds::musicChannel), 1);
    rig_->advance(4000);
    EXPECT_EQ(musicFile(), "") << track << " must not come back by itself";
    EXPECT_EQ(count("play", Sounds::musicChannel), 1);
}

// With every unreserved channel busy an effect plays nothing and completes at once, as if played to its
// end, so a chain waiting for it goes on; stopFreeChannel then has no channel to stop.
TEST_F(Channels, NoFreeChannelCompletesTheEffectAtOnce) {
    for (int c = Sounds::reservedChannels + 1; c <= engine::Audio::kChannels; ++c) {
        sounds().playEffect("long.wav");
    }
    ASSERT_EQ(sounds().findFreeChannel(), 0);
    bool completed = false;
    sounds().playEffect("short.wav", [&](const engine::SoundCompletion& c) { completed = c.completed; });
    rig_->advance(engine::kFrameMs);
    EXPECT_TRUE(completed);
    sounds().stopFreeChannel();
    EXPECT_TRUE(rig_->audio().isPlaying(engine::Audio::kChannels));
}

}  // namespace
