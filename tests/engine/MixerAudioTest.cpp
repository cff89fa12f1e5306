// The SDL_mixer backend on SDL's dummy sound device: loading, stopping, the stream and bad files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RigFixture.h"
#include "engine/sdl/MixerAudio.h"

using namespace engine;

namespace {

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string err;
        audio = openMixerAudio(platform, err);
        ASSERT_TRUE(audio) << err;
        audio->attach(clock);
        audio->reserveChannels(3);
    }
    // Hands what the mixer reported to the clock and runs it.
    void frame() {
        audio->update();
        clock.advanceTo(clock.now() + kFrameMs);
    }
    headless::HeadlessPlatform platform{"", enginetest::testAssets(), 1};
    Clock clock;
    std::unique_ptr<Audio> audio;
    std::vector<SoundCompletion> done;
    SoundDone record() {
        return [this](const SoundCompletion& c) { done.push_back(c); };
    }
};

TEST_F(MixerAudioTest, StoppedSoundsAndTheStreamCompleteAsStopped) {
    // Five seconds each, so none ends by itself on the real-time dummy device before it is stopped.
    auto beep = audio->loadSound("long.ogg");
    auto ogg = audio->loadSound("long.ogg");
    auto music = audio->loadStream("long.ogg");
    audio->loadSound("beep.wav");  // a WAV loads too
    EXPECT_TRUE(platform.logLines().empty());
    EXPECT_EQ(audio->play(beep, 0, record()), 4);
    EXPECT_EQ(audio->play(ogg, 0, record()), 5);
    EXPECT_EQ(audio->play(music, 1, record()), 1);
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_EQ(audio->findFreeChannel(), 6);
    audio->stop(4);
    audio->stop(5);
    audio->stop(1);
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_EQ(done.size(), 3u);
    for (const auto& c : done)
        EXPECT_FALSE(c.completed) << c.channel;
    EXPECT_EQ(done[2].file, "long.ogg");
    EXPECT_FALSE(audio->isPlaying(1));
    EXPECT_EQ(audio->findFreeChannel(), 4);
    audio->release(beep);
    audio->release(music);
}

TEST_F(MixerAudioTest, FilesThatCannotLoadCompleteAtOnceAsPlayedToTheirEnd) {
    auto missing = audio->loadSound("missing.wav");
    auto broken = audio->loadStream("broken.png");
    EXPECT_EQ(platform.logLines().size(), 2u);
    audio->play(missing, 0, record());
    audio->play(broken, 1, record());
    frame();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_TRUE(done[0].completed);
    EXPECT_TRUE(done[1].completed);
    EXPECT_FALSE(audio->isPlaying(1));
}

}  // namespace
