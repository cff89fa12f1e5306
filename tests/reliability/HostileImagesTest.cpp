// Image files in the built game's own process, as an install could hold them: header bombs (a few bytes
// stating 30000 x 30000 pixels) of each kind the game decodes and of kinds the image loader would also
// have taken by their content are refused before anything is allocated for them, and libpng's messages on a
// broken PNG become log lines on standard output, never raw lines on standard error, which the driver leaves
// to the game's own output.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "Harness.h"
#include "support/StatedImages.h"

namespace reliability {
namespace {

// The main menu's start button replaced by `bytes` (the loader goes by a file's content, not its name).
struct Install {
    ScratchDir copy{"rely-images"};
    explicit Install(const std::string& bytes) {
        fs::create_directories(copy.path() / "assets");
        linkCopy(KIDSAW_TEST_ASSETS, copy.path() / "assets");
        fs::remove(copy.path() / "assets" / "mainStart1.png");
        std::ofstream(copy.path() / "assets" / "mainStart1.png", std::ios::binary) << bytes;
    }
};

struct Played {
    std::vector<std::string> lines;  // standard output up to a dump after half a second of play
    std::string stderrText;
    long peakKilobytes = 0;  // the game's peak resident memory then
    int status = -1;
};

Played playMainMenu(const Install& install) {
    Played p;
    const fs::path err = install.copy.path() / "stderr.log";
    GameProcess game(install.copy.path() / "assets", install.copy.path() / "docs", 1, err);
    p.lines = game.exchange({"wait 500"}).value_or(std::vector<std::string>{});
    p.peakKilobytes = game.peakKilobytes();
    p.status = game.finish();
    p.stderrText = readAll(err);
    return p;
}

bool logged(const Played& p, const std::string& start) {
    for (const std::string& line : p.lines) {
        const json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.value("kind", "") == "log" && j.value("text", "").rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

std::string mainBackStating(std::uint16_t w, std::uint16_t h) {
    return testsupport::jpegStating(readAll(fs::path(KIDSAW_TEST_ASSETS) / "mainBack.jpg"), w, h);
}

struct Bomb {
    const char* kind;
    std::function<std::string()> bytes;
};
void PrintTo(const Bomb& b, std::ostream* os) {
    *os << b.kind;
}

class HeaderBomb : public ::testing::TestWithParam<Bomb> {};

// Decoded, each would take gigabytes (the loader clears what it allocates); refused, the game stays near
// its usual 32 MB.
TEST_P(HeaderBomb, IsRefusedAndTheGamePlaysUnder200Megabytes) {
    const Played p = playMainMenu(Install(GetParam().bytes()));
    ASSERT_FALSE(p.lines.empty()) << "the game did not answer";
    EXPECT_EQ(json::parse(p.lines.back()).value("screen", ""), "main");
    EXPECT_TRUE(logged(p, "cannot load image mainStart1.png: "));
    EXPECT_EQ(p.status, 0);
    EXPECT_LT(p.peakKilobytes, 200 * 1024) << "peak resident memory in KB";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeaderBomb,
                         ::testing::Values(Bomb{"png", [] { return testsupport::pngStating(30000, 30000); }},
                                           Bomb{"jpeg", [] { return mainBackStating(30000, 30000); }},
                                           Bomb{"bmp", [] { return testsupport::bmpStating(30000, 30000); }},
                                           Bomb{"gif", [] { return testsupport::gifStating(30000, 30000); }},
                                           Bomb{"pnm", [] { return testsupport::pnmStating(30000, 30000); }},
                                           Bomb{"svg", [] { return testsupport::svgStating(30000, 30000); }}),
                         [](const auto& info) { return std::string(info.param.kind); });

// The start button with one byte of a chunk's data changed: in the transparency chunk libpng warns of its
// checksum and reads on, in the image data the compressed stream breaks and it gives up.
std::string withChunkBroken(const std::string& chunk) {
    std::string png = readAll(fs::path(KIDSAW_TEST_ASSETS) / "mainStart1.png");
    const auto at = png.find(chunk);
    EXPECT_NE(at, std::string::npos) << "the start button has no " << chunk << " chunk";
    if (at != std::string::npos) {
        png[at + 5] = static_cast<char>(png[at + 5] ^ 0x55);
    }
    return png;
}

TEST(LibpngMessages, AreTheGamesLogLinesNeverItsStandardError) {
    const std::pair<const char*, const char*> cases[] = {
        {"tRNS", "libpng: tRNS: CRC error (mainStart1.png)"},
        {"IDAT", "cannot load image mainStart1.png: libpng: IDAT: "},
    };
    for (const auto& [chunk, line] : cases) {
        const Played p = playMainMenu(Install(withChunkBroken(chunk)));
        EXPECT_TRUE(logged(p, line)) << chunk;
        EXPECT_EQ(p.stderrText.find("libpng"), std::string::npos) << chunk << ": " << p.stderrText;
        EXPECT_EQ(p.status, 0) << chunk;
    }
}

}  // namespace
}  // namespace reliability
