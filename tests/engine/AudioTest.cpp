// Virtual audio: true lengths, completions that tell an end from a stop, channel search, bad files.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "RigFixture.h"
#include "engine/desktop/VirtualAudio.h"

using namespace engine;
using enginetest::RigTest;

namespace {

// Checks simulated sound playback against a clock that the tests move themselves, so that the end
// of a sound can be compared to a fraction of a millisecond. The length tests hand files to the
// decoder and look at the milliseconds it reports. The playback tests start sounds through
// audio(), move time with the rig or the engine, and then read done, which record() fills in the
// order of delivery. Completions arrive while time moves, so a test must advance before it counts
// them.
class AudioTest : public RigTest {
  protected:
    Audio& audio() { return rig.audio(); }
    // The callback copies the completion, which it gets by reference, and stamps it with the
    // clock's time at delivery. It captures the fixture, so it must not run after the test ends.
    SoundDone record() {
        return [this](const SoundCompletion& c) { done.push_back({c, clock().now()}); };
    }
    struct Done {
        SoundCompletion c;
        double at;
    };
    std::vector<Done> done;
};

// A failure shows as a negative length, both for a file that is not audio and for one that does
// not exist. The playback tests below rely on these 250 and 500 ms.
TEST(DecodedLength, IsTheTrueLengthOfWavAndOgg) {
    std::string err;
    const auto dir = enginetest::testAssets();
    EXPECT_NEAR(VirtualAudio::decodedLengthMs(dir / "beep.wav", err), 250, 0.5);
    EXPECT_NEAR(VirtualAudio::decodedLengthMs(dir / "tone.ogg", err), 500, 0.5);
    EXPECT_LT(VirtualAudio::decodedLengthMs(dir / "broken.png", err), 0);
    EXPECT_LT(VirtualAudio::decodedLengthMs(dir / "none.wav", err), 0);
}

// A WAVE file built chunk by chunk: 8000 frames a second, 2 bytes a frame unless the format says else.
struct Wave {
    const char* name;
    std::uint16_t format;
    std::vector<std::pair<std::string, std::uint32_t>> chunks;  // id and the size its header states
    // May be less than the size the data header states: "cut short" states 3200 bytes but holds
    // 1600, and the length must follow the 1600.
    std::uint32_t dataBytesWritten;
    double wantMs;  // negative: cannot be read
};
void PrintTo(const Wave& w, std::ostream* os) {
    *os << w.name;
}

class WaveLength : public ::testing::TestWithParam<Wave> {};

TEST_P(WaveLength, ComesFromTheHeaderAndTheSamplesThatAreThere) {
    const Wave& w = GetParam();
    const auto dir = enginetest::freshDir("wave");
    std::filesystem::create_directories(dir);
    // The explicit count of 12 keeps the four zero bytes; without it the string would end after
    // "RIFF". The RIFF size stays 0, so a reader that trusted it would find no chunks.
    std::string bytes("RIFF\0\0\0\0WAVE", 12);
    // Appends the n lowest bytes of v, low byte first as WAVE wants them: put(8000, 4) gives 40 1F
    // 00 00.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    for (const auto& [id, size] : w.chunks) {
        bytes += id;
        put(size, 4);
        if (id == "fmt ") {
            // One channel, 8000 frames and 16000 bytes a second, 2 bytes a frame, 16 bits a
            // sample. The fields add up to the 16 bytes stated in the header.
            put(w.format, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
        } else if (id == "fact") {
            // 800 frames at 8000 a second are 100 ms, which the 100 data bytes of a compressed
            // file could not tell.
            put(800, 4);
        } else if (id == "data") {
            bytes += std::string(w.dataBytesWritten, '\0');
        } else {
            // RIFF pads a chunk of odd size with one byte that its size leaves out: LIST states 5
            // and takes 6. A reader that skips 5 misses the next chunk.
            bytes += std::string(size + (size & 1), 'x');
        }
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // measured.
    std::ofstream(dir / "w.wav", std::ios::binary) << bytes;
    std::string err;
    const double ms = VirtualAudio::decodedLengthMs(dir / "w.wav", err);
    if (w.wantMs < 0) {
        EXPECT_LT(ms, 0);
        EXPECT_FALSE(err.empty());
    } else {
        EXPECT_NEAR(ms, w.wantMs, 1e-9) << err;
    }
}

// The readable cases all come to 800 frames, as in 1600 bytes / 2 = 800 and 800 / 8000 s = 100 ms.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveLength,
    ::testing::Values(
        Wave{"pcm", 1, {{"fmt ", 16}, {"data", 1600}}, 1600, 100},
        Wave{"other chunks first", 1, {{"LIST", 5}, {"fmt ", 16}, {"junk", 2}, {"data", 1600}}, 1600, 100},
        Wave{"cut short", 1, {{"fmt ", 16}, {"data", 3200}}, 1600, 100},
        Wave{"compressed, counted by fact", 2, {{"fmt ", 16}, {"fact", 4}, {"data", 100}}, 100, 100},
        Wave{"compressed without a count", 2, {{"fmt ", 16}, {"data", 100}}, 100, -1},
        Wave{"no data", 1, {{"fmt ", 16}}, 0, -1}, Wave{"no format", 1, {{"data", 1600}}, 1600, -1}));

TEST_F(AudioTest, ASoundEndsAfterItsLengthAndAStoppedOneSaysSo) {
    auto beep = audio().loadSound("beep.wav");
    auto tone = audio().loadStream("tone.ogg");
    EXPECT_EQ(audio().play(beep, 5, record()), 5);
    EXPECT_EQ(audio().play(tone, 1, record()), 1);
    EXPECT_TRUE(audio().isPlaying(1));
    rig.advance(100);
    audio().stop(1);
    audio().stop(1);  // idle now: nothing
    EXPECT_FALSE(audio().isPlaying(1));
    rig.advance(1000);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_FALSE(done[0].c.completed);
    EXPECT_EQ(done[0].c.channel, 1);
    EXPECT_EQ(done[0].c.file, "tone.ogg");
    EXPECT_TRUE(done[1].c.completed);
    EXPECT_EQ(done[1].c.channel, 5);
    EXPECT_NEAR(done[1].at, 250, 1e-6);  // at its exact end, not at the frame's end

    std::vector<std::string> events;
    for (const auto& e : rig.soundEvents())
        events.push_back(e.event + " " + std::to_string(e.channel) + " " + e.file);
    // The second stop of channel 1 left no event, just as it left no second completion.
    EXPECT_EQ(events, (std::vector<std::string>{"play 5 beep.wav", "play 1 tone.ogg", "stop 1 tone.ogg",
                                                "end 5 beep.wav"}));
}

TEST_F(AudioTest, PlayingOnABusyChannelStopsWhatPlayedThere) {
    auto tone = audio().loadSound("tone.ogg");
    audio().play(tone, 4, record());
    rig.advance(50);
    audio().play(tone, 4, record());
    rig.advance(600);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_FALSE(done[0].c.completed);
    EXPECT_TRUE(done[1].c.completed);
    // The restart came at 50 ms, three whole frames in, and the full 500 ms count from there.
    EXPECT_NEAR(done[1].at, 550, 1e-6);
}

TEST_F(AudioTest, FreeChannelSearchSkipsReservedAndPlayingChannels) {
    audio().reserveChannels(3);
    auto beep = audio().loadSound("beep.wav");
    EXPECT_EQ(audio().findFreeChannel(), 4);
    EXPECT_EQ(audio().play(beep, 0), 4);
    EXPECT_EQ(audio().play(beep, 5), 5);
    EXPECT_EQ(audio().play(beep, 2), 2);  // a reserved channel played on by number
    EXPECT_EQ(audio().findFreeChannel(), 6);
    EXPECT_EQ(audio().play(beep, 0), 6);
    rig.advance(300);
    EXPECT_EQ(audio().findFreeChannel(), 4);
}

TEST_F(AudioTest, WithNoFreeChannelNothingPlaysAndTheSoundCompletesAtOnceAsPlayedToItsEnd) {
    audio().reserveChannels(3);
    auto tone = audio().loadSound("tone.ogg");
    for (int c = 4; c <= Audio::kChannels; ++c)
        ASSERT_EQ(audio().play(tone, 0), c);
    EXPECT_EQ(audio().findFreeChannel(), 0);
    // Taken with the channels full, to show that the refused play neither joins the list nor
    // pushes a sound out.
    const auto playingBefore = audio().playing().size();
    EXPECT_EQ(audio().play(tone, 0, record()), 0);
    EXPECT_EQ(audio().playing().size(), playingBefore);
    eng().advanceFrame();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].c.completed);
    // The completion was due when play was called, so it carries time 0 although the frame that
    // delivers it ends later.
    EXPECT_EQ(done[0].at, 0);
    EXPECT_NE(rig.platform().logLines().back().find("no free channel"), std::string::npos);
}

TEST_F(AudioTest, SoundsThatCannotLoadOrAreReleasedCompleteAtOnceAndNeverCrash) {
    auto missing = audio().loadSound("missing.wav");
    auto broken = audio().loadStream("broken.png");
    EXPECT_EQ(rig.platform().logLines().size(), 2u);
    auto beep = audio().loadSound("beep.wav");
    audio().play(beep, 6, record());
    audio().release(beep);  // stops it first
    EXPECT_FALSE(audio().isPlaying(6));
    audio().play(missing, 7, record());
    audio().play(broken, 1, record());
    audio().play(beep, 8, record());  // released handle
    audio().play(SoundRef{}, 9, record());
    rig.advance(kFrameMs);
    ASSERT_EQ(done.size(), 5u);
    // The release stopped a sound that was playing, so its completion comes first and says so. The
    // four that follow never started and count as played to their end, which keeps a game waiting
    // on them going.
    EXPECT_FALSE(done[0].c.completed);
    for (std::size_t i = 1; i < done.size(); ++i)
        EXPECT_TRUE(done[i].c.completed) << i;
    EXPECT_EQ(done[1].c.file, "missing.wav");
    EXPECT_TRUE(audio().playing().empty());
}

TEST_F(AudioTest, AMusicLoopOnAMissingTrackGoesOnOncePerFrameWithoutHangingTheFrame) {
    auto track = audio().loadStream("missing.ogg");
    int plays = 0;
    // Held in a named variable so that the callback can pass itself on. If play ran the completion
    // before returning, this would recurse without end.
    std::function<void(const SoundCompletion&)> again = [&](const SoundCompletion& c) {
        if (c.completed) {
            ++plays;
            audio().play(track, 1, again);
        }
    };
    audio().play(track, 1, again);
    for (int i = 0; i < 4; ++i)
        eng().advanceFrame();
    EXPECT_EQ(plays, 4);
}

TEST_F(AudioTest, OneStreamAtATimeAndPlayingListsWhatSounds) {
    auto a = audio().loadStream("tone.ogg");
    auto b = audio().loadStream("tone.ogg");
    auto beep = audio().loadSound("beep.wav");
    audio().play(a, 1, record());
    audio().play(beep, 10);
    audio().play(b, 2, record());
    EXPECT_FALSE(audio().isPlaying(1));
    // Starting the second stream ended the first although their channels differ, while the beep,
    // loaded as a sound, plays on. The list runs by channel, 2 before 10.
    ASSERT_EQ(audio().playing().size(), 2u);
    EXPECT_EQ(audio().playing()[0].channel, 2);
    EXPECT_EQ(audio().playing()[1].file, "beep.wav");
    rig.advance(kFrameMs);  // the next frame delivers the completion
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].c.completed);
}

}  // namespace
