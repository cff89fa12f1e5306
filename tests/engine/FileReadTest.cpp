// The one reader of files: what it accepts and refuses, and the engine's assets read through it: named
// pipes that must not block, image headers stating sizes too large to decode, a JPEG cut short and sounds
// longer than their kind may last, each refused with one log line and drawn as nothing or ended at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "RigFixture.h"
#include "engine/FileRead.h"
#include "engine/ImageFile.h"
#include "engine/desktop/VirtualAudio.h"
#include "support/StatedImages.h"
#include "support/Unprivileged.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are on disk when this
// returns. A folder that does not exist makes the write fail silently, so callers create the
// folder first.
void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string rather than an error, so a caller that
// depends on the content has to check its size.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A failed ASSERT returns from this helper alone: the test is marked failed, but its caller
// carries on without the pipe.
void makePipe(const fs::path& file) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
}

// The name doubles as the suffix of the generated test's name, so it may hold only characters that
// GoogleTest accepts there, with no spaces.
struct ReadCase {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts something at the path
    ReadStatus want;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadFile : public ::testing::TestWithParam<ReadCase> {};

// The limit is 10 bytes and the good content is exactly 10 long, so the regular case sits on the
// limit and the 11 bytes of overTheLimit are the first size refused.
TEST_P(ReadFile, TakesOnlyARegularFileWithinItsLimit) {
    const auto dir = enginetest::freshDir("read");
    fs::create_directories(dir);
    const fs::path path = dir / "file";
    GetParam().make(path);
    // A pipe with no writer would block an ordinary open for ever; this one must return.
    const FileBytes got = readFile(path, 10);
    EXPECT_EQ(got.status, GetParam().want) << describe(got.status, 10);
    // A refused file hands out no bytes at all, not even the part that would have fitted.
    EXPECT_EQ(got.bytes, got.ok() ? "0123456789" : "");
}

// The links check that the kind is judged by what a link leads to, not by the link itself. The
// device never reaches an end, so it has to be refused for its kind, not for its size.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadFile,
    ::testing::Values(
        ReadCase{"regular", [](const fs::path& p) { write(p, "0123456789"); }, ReadStatus::Ok},
        ReadCase{"linkToRegular",
                 [](const fs::path& p) {
                     write(p.string() + ".real", "0123456789");
                     fs::create_symlink(p.string() + ".real", p);
                 },
                 ReadStatus::Ok},
        ReadCase{"missing", [](const fs::path&) {}, ReadStatus::Missing},
        ReadCase{"danglingLink", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
                 ReadStatus::Missing},
        ReadCase{"folder", [](const fs::path& p) { fs::create_directories(p); }, ReadStatus::NotRegular},
        ReadCase{"namedPipe", [](const fs::path& p) { makePipe(p); }, ReadStatus::NotRegular},
        ReadCase{"linkToPipe",
                 [](const fs::path& p) {
                     makePipe(p.string() + ".fifo");
                     fs::create_symlink(p.string() + ".fifo", p);
                 },
                 ReadStatus::NotRegular},
        ReadCase{"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 ReadStatus::NotRegular},
        ReadCase{"overTheLimit", [](const fs::path& p) { write(p, "0123456789A"); }, ReadStatus::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// Root may read a file whatever its permission bits say, so the read runs as an unprivileged user.
// Its status comes back as an exit code, hence the casts to int and back.
TEST(ReadFile, AFileThatCannotBeOpenedIsUnreadableNotMissing) {
    const auto dir = enginetest::freshDir("locked");
    fs::create_directories(dir);
    write(dir / "file", "T\nT\n");
    fs::permissions(dir / "file", fs::perms::none);
    const auto status = testsupport::exitCodeAsUnprivilegedUser(
        [&dir] { return static_cast<int>(readFile(dir / "file", 100).status); });
    // Empty means that the privileges could not be dropped, in which case the read would prove
    // nothing.
    if (!status)
        GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(*status, static_cast<int>(ReadStatus::Unreadable))
        << describe(static_cast<ReadStatus>(*status), 100);
}

using testsupport::pngStating;

// The test JPEG stating w x h.
std::string jpegStating(std::uint16_t w, std::uint16_t h) {
    return testsupport::jpegStating(readWhole(enginetest::testAssets() / "green.jpg"), w, h);
}

// The limit holds for each side and includes 4096: 4096 x 4096 passes, while 4097 x 1 is refused
// although it has few pixels. imageRefusal gives a reason, or nothing for an image that may be
// decoded.
TEST(ImageHeader, StatesTheSizeOfPngAndJpegAndOnlyThose) {
    const auto png = engine::statedSize(pngStating(30000, 20000));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 30000);
    EXPECT_EQ(png->h, 20000);
    const auto jpeg = engine::statedSize(jpegStating(30000, 20000));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->w, 30000);
    EXPECT_EQ(jpeg->h, 20000);
    // The right two letters at the start are not enough without a header behind them.
    EXPECT_FALSE(engine::statedSize("BM a bitmap"));
    const auto bmp = engine::statedSize(testsupport::bmpStating(30000, 20000));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->w, 30000);
    EXPECT_EQ(bmp->h, 20000);
    EXPECT_EQ(engine::imageRefusal(testsupport::gifStating(1, 1)), "not a PNG, JPEG or BMP image");
    // A PNG's first 20 bytes are the signature (8), the chunk's length and type (8) and the width
    // (4), so the cut falls just before the height.
    EXPECT_FALSE(engine::statedSize(pngStating(1, 1).substr(0, 20)));
    EXPECT_FALSE(engine::imageRefusal(pngStating(4096, 4096)));
    EXPECT_FALSE(engine::imageRefusal(readWhole(enginetest::testAssets() / "green.jpg")));
    EXPECT_TRUE(engine::imageRefusal(pngStating(4097, 1)));
    EXPECT_TRUE(engine::imageRefusal(jpegStating(1, 4097)));
}

TEST(JpegCutShort, OnlyAJpegWithItsEndMarkerPasses) {
    const std::string whole = readWhole(enginetest::testAssets() / "green.jpg");
    // Also stops the test if the asset is missing: the size would be 0, and size() - 1 below would
    // wrap around.
    ASSERT_GT(whole.size(), 100u);
    EXPECT_FALSE(engine::jpegCutShort(whole));
    // Cut inside its headers, its scan, or just before the end marker's last byte.
    for (const std::size_t n : {std::size_t{4}, whole.size() / 4, whole.size() / 2, whole.size() - 1}) {
        EXPECT_TRUE(engine::jpegCutShort(whole.substr(0, n))) << n << " of " << whole.size();
    }
    // Data that is not a JPEG is not reported as cut short, so this check cannot stand in for one
    // of the format.
    EXPECT_FALSE(engine::jpegCutShort(pngStating(1, 1)));
}

// A WAVE file of 8-bit mono at `rate` frames a second holding `frames` frames.
std::string wave(std::uint32_t rate, std::uint32_t frames) {
    // The length is given because the literal holds NUL bytes, which would otherwise end the
    // string after "RIFF".
    std::string b("RIFF\0\0\0\0WAVEfmt ", 16);
    // Appends the n low bytes of v, lowest first, as WAVE wants them: put(16, 4) adds 10 00 00 00
    // in hex.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    // The format chunk: 16 bytes long, PCM, one channel, frames a second, bytes a second, bytes a
    // frame, bits a sample. A frame is one byte, so the two rates are equal and the data's length
    // below is simply the number of frames.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate, 4), put(1, 2), put(8, 2);
    b += "data";
    put(frames, 4);
    // Samples of 8 bits are unsigned, with silence at the middle value 0x80.
    b += std::string(frames, '\x80');
    return b;
}

// The stream flag picks the limit: 31 seconds is too long for an effect, while 599 seconds of
// music still passes.
struct SoundCase {
    const char* name;
    std::uint32_t seconds;
    bool stream;
    bool accepted;
};
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundLength : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundLength, IsHeldToTheLimitOfItsKind) {
    const auto dir = enginetest::freshDir("length");
    fs::create_directories(dir);
    // One frame a second: a sound of many seconds in a few bytes.
    write(dir / "s.wav", wave(1, GetParam().seconds));
    std::string bytes, error;
    // Returns the length in milliseconds, or a negative number with the reason in error.
    const double ms = VirtualAudio::readSound(dir / "s.wav", GetParam().stream, bytes, error);
    if (GetParam().accepted) {
        EXPECT_NEAR(ms, GetParam().seconds * 1000.0, 1e-6) << error;
        // What comes back is the file as it stands, header included, not decoded samples.
        EXPECT_EQ(bytes.size(), fs::file_size(dir / "s.wav"));
    } else {
        EXPECT_LT(ms, 0);
        EXPECT_NE(error.find("over the"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundLength,
                         ::testing::Values(SoundCase{"effectAtItsLimit", 30, false, true},
                                           SoundCase{"effectTooLong", 31, false, false},
                                           SoundCase{"musicOfMinutes", 599, true, true},
                                           SoundCase{"musicTooLong", 601, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine over a folder of hostile files: each is refused with one line naming it, and the run goes
// on (the opens return at once: a pipe that blocked would stop the test here).
class HostileAssets : public ::testing::Test {
  protected:
    // Each test gets a fixture of its own, so its log counts start with a new engine. The files
    // are laid out before the engine is built over the folder.
    HostileAssets() : dir(enginetest::freshDir("hostile")) {
        fs::create_directories(dir / "fonts");
        makePipe(dir / "pipe.png");
        makePipe(dir / "pipe.wav");
        makePipe(dir / "pipe.ogg");
        makePipe(dir / "fonts" / "pipe.ttf");
        write(dir / "bomb.png", pngStating(30000, 30000));
        write(dir / "bomb.jpg", jpegStating(30000, 30000));
        write(dir / "bomb.bmp", testsupport::bmpStating(30000, 30000));
        write(dir / "bomb.svg", testsupport::svgStating(30000, 30000));
        const std::string jpeg = readWhole(enginetest::testAssets() / "green.jpg");
        write(dir / "cut.jpg", jpeg.substr(0, jpeg.size() * 3 / 4));
        // At one frame a second this lasts 40 seconds: too long for an effect, though not for
        // music, so the test loads it as an effect.
        write(dir / "long.wav", wave(1, 40));
        rig = std::make_unique<headless::Rig>(dir, dir / "docs", 7);
    }
    // How many log lines begin with `start`.
    std::size_t logged(const std::string& start) const {
        std::size_t n = 0;
        for (const std::string& line : rig->platform().logLines()) {
            // rfind with position 0 looks only at the start of the line; a match adds 1, anything
            // else 0.
            n += line.rfind(start, 0) == 0;
        }
        return n;
    }
    fs::path dir;
    std::unique_ptr<headless::Rig> rig;
};

TEST_F(HostileAssets, ImagesThatMustNotBeDecodedDrawNothingWithOneLineEach) {
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.png", "not a regular file"},
        {"bomb.png", "its header states 30000 x 30000"},
        {"bomb.jpg", "its header states 30000 x 30000"},
        {"bomb.bmp", "its header states 30000 x 30000"},
        {"bomb.svg", "not a PNG, JPEG or BMP image"},
        {"cut.jpg", "the file is cut short"},
    };
    for (const auto& [file, why] : cases) {
        // A refused image is still an object that callers can use, with no texture and a size of 0
        // x 0.
        const auto image = rig->engine().newImage(file);
        EXPECT_EQ(image->texture(), nullptr) << file;
        EXPECT_EQ(image->width(), 0) << file;
        EXPECT_EQ(image->height(), 0) << file;
        EXPECT_EQ(logged("cannot load image " + std::string(file) + ": " + why), 1u) << file;
    }
}

TEST_F(HostileAssets, SoundsThatMustNotBeDecodedEndAtOnce) {
    auto& audio = rig->audio();
    int ended = 0;
    for (const auto& [file, stream] :
         {std::pair{"pipe.wav", false}, {"long.wav", false}, {"pipe.ogg", true}}) {
        const SoundRef sound = stream ? audio.loadStream(file) : audio.loadSound(file);
        // Counts only endings reported as completed, so a refused sound must look to its caller
        // like one that played to its end.
        audio.play(sound, 1, [&ended](const SoundCompletion& c) { ended += c.completed; });
        EXPECT_EQ(logged("cannot load sound " + std::string(file) + ": "), 1u) << file;
    }
    // Only 20 ms pass, far less than the 40 seconds of long.wav, so a count of 3 shows that none
    // of the sounds was really played.
    rig->advance(20);
    EXPECT_EQ(ended, 3);
}

TEST_F(HostileAssets, AFontThatIsAPipeFallsBackOnTheSystemsCopy) {
    rig->engine().mapFont("bubble", "fonts/pipe.ttf");
    const auto text = rig->engine().newText("ahoj", "bubble", 40);
    EXPECT_EQ(logged("cannot open font "), 1u);
    // A width above 0 shows that another font measured the text after the mapped one was refused.
    EXPECT_GT(text->width(), 0) << "the text is still drawn";
}

}  // namespace
