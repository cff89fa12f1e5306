// The sound family: effect lengths fit their moments, files decode back to their length, music tracks
// loop without a jump, every picture gets both of its sounds, and output is the same on every run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "audio/Dsp.h"
#include "audio/Effects.h"
#include "audio/ObjectSounds.h"
#include "audio/SoundFile.h"
#include "audio_support.h"
#include "catalogue/Assets.h"
#include "catalogue/PictureTable.h"
#include "core/Job.h"
#include "pictures_support.h"

namespace artgen::audio {
// Names an effect by its file in test listings.
void PrintTo(const EffectBounds& e, std::ostream* os) {
    *os << e.file;
}
}  // namespace artgen::audio

namespace {

using namespace artgen;
using namespace artgen::audio;

constexpr double kMinusOneDb = 0.8913;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator's own job for one output file into `dir`.
void runJob(const std::string& output, const fs::path& dir) {
    Context ctx;
    ctx.out = dir;
    JobList jobs;
    addAudioJobs(jobs, ctx);
    const auto job =
        std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.outputs.front() == output; });
    ASSERT_NE(job, jobs.end()) << output;
    job->make(ctx);
}

class EffectLength : public ::testing::TestWithParam<EffectBounds> {};

TEST_P(EffectLength, FitsItsMomentAndIsAudible) {
    const EffectBounds bounds = GetParam();
    TempDir dir;
    runJob(std::string(bounds.file), dir.path);
    Sound back;
    ASSERT_TRUE(readWav(dir.path / bounds.file, back));
    EXPECT_EQ(back.rate, kEffectRate);
    EXPECT_GE(back.seconds(), bounds.minSeconds);
    EXPECT_LE(back.seconds(), bounds.maxSeconds);
    EXPECT_LE(peakOf(back), kMinusOneDb);
    EXPECT_GT(rmsOf(back), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectLength,
                         ::testing::ValuesIn(effectBounds().begin(), effectBounds().end()),
                         [](const auto& info) {
                             std::string n(info.param.file);
                             return n.substr(0, n.find('.'));
                         });

TEST(SoundFiles, OggDecodesBackToItsExactLength) {
    TempDir dir;
    Sound tone{22050, std::vector<float>(27225)};  // 1.2347 s: not a whole number of encoder blocks
    for (size_t i = 0; i < tone.s.size(); ++i) {
        tone.s[i] = float(0.5 * std::sin(kTwoPi * 440.0 * double(i) / 22050.0));
    }
    const fs::path file = dir.path / "tone.ogg";
    writeOgg(tone, file, 0.3, 7);
    double seconds = 0;
    ASSERT_TRUE(decodeSound(file, seconds));
    EXPECT_DOUBLE_EQ(seconds, tone.seconds());
    Sound back;
    ASSERT_TRUE(readOgg(file, back));
    EXPECT_NEAR(rmsOf(back), rmsOf(tone), 0.02);

    // A file cut short or missing does not decode.
    const std::string whole = bytesOf(file);
    std::ofstream(dir.path / "cut.ogg", std::ios::binary) << whole.substr(0, whole.size() / 2);
    EXPECT_FALSE(decodeSound(dir.path / "cut.ogg", seconds));
    EXPECT_FALSE(decodeSound(dir.path / "missing.ogg", seconds));
}

// A track is one period of a loop: across the loop point the wave moves no more than it does between
// neighbouring samples anywhere inside the track.
class MusicLoop : public ::testing::TestWithParam<int> {};

TEST_P(MusicLoop, JoinsEndToStartWithoutAJump) {
    TempDir dir;
    const std::string file = catalogue::files::setTrack(GetParam());
    runJob(file, dir.path);
    Sound t;
    ASSERT_TRUE(readOgg(dir.path / file, t));
    EXPECT_GE(t.seconds(), 30.0);
    EXPECT_LE(t.seconds(), 60.0);
    EXPECT_LE(peakOf(t), kMinusOneDb);
    EXPECT_GT(rmsOf(t), 0.05);
    std::vector<float> steps(t.s.size() - 1);
    for (size_t i = 0; i + 1 < t.s.size(); ++i) {
        steps[i] = std::fabs(t.s[i + 1] - t.s[i]);
    }
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 0.99), steps.end());
    const float typical = steps[size_t(steps.size() * 0.99)];
    EXPECT_LE(std::fabs(t.s.front() - t.s.back()), typical);
    // The end is not silence (which would join trivially): the tune's tail runs into the beginning.
    const Sound lastTenth{t.rate, std::vector<float>(t.s.end() - t.rate / 10, t.s.end())};
    EXPECT_GT(rmsOf(lastTenth), 0.005);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicLoop, ::testing::Values(3, 8));

TEST(AudioJobs, WriteEveryAudioFileTheGameAsksFor) {
    Context ctx;
    JobList jobs;
    addAudioJobs(jobs, ctx);
    std::set<std::string> made;
    for (const Job& j : jobs) {
        made.insert(j.outputs.begin(), j.outputs.end());
    }
    for (const catalogue::RequiredAsset& a : catalogue::requiredAssets()) {
        if (a.family == catalogue::AssetFamily::Audio) {
            EXPECT_TRUE(made.count(a.file)) << a.file;
        }
    }
}

TEST(ObjectSounds, EveryPictureHasOneOfOneToThreeSeconds) {
    for (const catalogue::PictureRow& row : catalogue::pictureRows()) {
        if (!artgen::pictures::allPictures() && !artgen::pictures::inSample(row)) {
            continue;  // CI's share: every eighth picture of each set (KIDSAW_ALL_PICTURES=1 runs them all)
        }
        SCOPED_TRACE(std::to_string(row.set) + " " + std::string(row.name));
        ASSERT_TRUE(hasObjectSound(row.set, row.name));
        const Sound s = objectSound(row.set, row.name);
        EXPECT_GE(s.seconds(), 1.0);
        EXPECT_LE(s.seconds(), 3.0);
        EXPECT_LE(peakOf(s), kMinusOneDb);
        EXPECT_GT(rmsOf(s), 0.03);
    }
}

// Two runs write the same bytes: a synthesised effect, a track and a spoken name.
TEST(AudioJobs, AreDeterministic) {
    for (const std::string file :
         {"zonglovani.wav", "puzzleMenuBack1.ogg", "a01_0111.ogg", "a01_0111a.ogg"}) {
        TempDir a, b;
        runJob(file, a.path);
        runJob(file, b.path);
        const std::string first = bytesOf(a.path / file);
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_EQ(first, bytesOf(b.path / file)) << file;
    }
}

}  // namespace
