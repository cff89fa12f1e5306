// The asset manifest: every file the game loads, once, with its size and family.
#include "catalogue/Assets.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace catalogue {
namespace {

// Checks the list from requiredAssets() against names and numbers written out by hand: no file
// twice, sampled files present with their family and size, near-miss names absent, and the totals
// of each family. The lookup is a linear scan that hands back a copy in an optional, so a caller
// may pass a temporary list and keep the result. The last test leaves the list aside and checks
// the functions that build the numbered file names.
std::optional<RequiredAsset> find(const std::vector<RequiredAsset>& list, const std::string& file) {
    for (const RequiredAsset& a : list) {
        if (a.file == file) {
            return a;
        }
    }
    return std::nullopt;
}

TEST(Assets, ListsEveryFileOnce) {
    std::set<std::string> seen;
    for (const RequiredAsset& a : requiredAssets()) {
        // insert reports false in second when the name is already in the set, and the message then
        // names the repeated file.
        EXPECT_TRUE(seen.insert(a.file).second) << a.file;
    }
}

struct AssetCase {
    const char* file;
    AssetFamily family;
    // Compared exactly, zeros included: a 0 expects the list itself to hold 0 and does not skip
    // the check. The set card, for example, expects width 545 and height 0.
    int width, height;
};

// Names the case by its file in test listings.
void PrintTo(const AssetCase& c, std::ostream* os) {
    *os << c.file;
}

class AssetsListed : public testing::TestWithParam<AssetCase> {};

TEST_P(AssetsListed, WithItsFamilyAndSize) {
    const auto a = find(requiredAssets(), GetParam().file);
    // Ends the case when the file is not listed, since the lines below read through the optional.
    ASSERT_TRUE(a.has_value()) << GetParam().file;
    // Both sides go through familyName so that a failure prints the families as text.
    EXPECT_EQ(familyName(a->family), familyName(GetParam().family));
    EXPECT_EQ(a->width, GetParam().width);
    EXPECT_EQ(a->height, GetParam().height);
}

using F = AssetFamily;
// Several samples are the last of a numbered run, such as mainStart12, ok8 and hvezda6. The next
// test asks for the number after each of them, so together they pin where the run ends.
INSTANTIATE_TEST_SUITE_P(
    Files, AssetsListed,
    testing::Values(
        AssetCase{"mainBack.jpg", F::Menus, 1280, 800}, AssetCase{"mainStart12.png", F::Menus, 0, 0},
        AssetCase{"globalBack2.png", F::Menus, 0, 0}, AssetCase{"puzzleMenuBack.jpg", F::Menus, 1280, 800},
        AssetCase{"tryIt05.png", F::Menus, 0, 0}, AssetCase{"settRyba3.png", F::Menus, 0, 0},
        AssetCase{"infoPozadi2.jpg", F::Menus, 1280, 800}, AssetCase{"moreGames2.png", F::Menus, 0, 0},
        AssetCase{"puzzleMenu11Back.jpg", F::Pictures, 1280, 800},
        AssetCase{"puzzleMenuVyber7.png", F::Pictures, 545, 0},
        AssetCase{"puzzleMenu09_02a.png", F::Pictures, 0, 0},
        AssetCase{"puzzleMenu03_11b.png", F::Pictures, 0, 0},
        AssetCase{"puzzleMenu01_11Back.jpg", F::Pictures, 1280, 800},
        AssetCase{"puzzleMenu01_11_07.png", F::Pictures, 0, 0},
        AssetCase{"puzzleMenu09_08_12.png", F::Pictures, 0, 0},
        AssetCase{"puzzleHotove01_11a.jpg", F::Pictures, 1280, 800},
        AssetCase{"puzzleHotove10_11b.png", F::Pictures, 0, 0},
        AssetCase{"puzzleMenuBack11.ogg", F::Audio, 0, 0}, AssetCase{"ok.wav", F::Audio, 0, 0},
        AssetCase{"ok8.wav", F::Audio, 0, 0}, AssetCase{"zonglovani.wav", F::Audio, 0, 0},
        AssetCase{"a01_0111.ogg", F::Audio, 0, 0}, AssetCase{"a01_0902a.ogg", F::Audio, 0, 0},
        AssetCase{"opice01_01_01.png", F::MonkeyShow, 0, 0},
        AssetCase{"opice04_02_14.png", F::MonkeyShow, 0, 0},
        AssetCase{"opice07_02_19.png", F::MonkeyShow, 0, 0}, AssetCase{"bublina1.png", F::MonkeyShow, 0, 0},
        AssetCase{"hvezda6.png", F::MonkeyShow, 70, 70},
        AssetCase{"fonts/Comfortaa-Bold.ttf", F::MonkeyShow, 0, 0}));

// Many of these names are one step outside a run: the abacus has pieces 01 to 07, so both 00 and
// 08 must be absent.
TEST(Assets, ListsNothingTheGameNeverAsksFor) {
    const auto list = requiredAssets();
    for (const char* file : {"puzzleMenu02_08a.png", "puzzleHotove03_06a.jpg", "puzzleMenu09_01Back.jpg",
                             "a01_0901.ogg", "puzzleMenu01_11_08.png", "puzzleMenu01_11_00.png",
                             "opice01_01_02.png", "opice08_01_01.png", "opice02_03_01.png", "mainStart13.png",
                             "ok9.wav", "puzzleMenu12Back.jpg", "puzzleMenuBack0.ogg", "hvezda7.png"}) {
        EXPECT_FALSE(find(list, file).has_value()) << file;
    }
}

TEST(Assets, CountsPerFamilyFollowTheTables) {
    std::map<std::string, int> perFamily;
    int pieces = 0, frames = 0;
    for (const RequiredAsset& a : requiredAssets()) {
        ++perFamily[std::string(familyName(a.family))];
        // Piece images are told apart by length: the pattern has 22 characters, while a picture's
        // background such as puzzleMenu01_11Back.jpg has 23 and a set card at most 21. The
        // condition adds 1 or 0. A new puzzleMenu file with a 22-character name would be counted
        // as a piece.
        pieces +=
            a.file.starts_with("puzzleMenu") && a.file.size() == std::string("puzzleMenu01_01_01.png").size();
        frames += a.file.starts_with("opice");
    }
    EXPECT_EQ(pieces, 947);
    EXPECT_EQ(frames, 156);
    // Main menu 1 + 12 + 3 buttons of 2; two back buttons of 2; carousel 1 + 9 and the own pictures' card;
    // settings 1 + 2 + 2 + 3;
    // info 2 pages + 3 buttons of 2; the grown-ups' gate: veil, panel, 10 keys of 2, 2 dots, the cancel
    // button of 2; the own pictures' badge, "+" and remove buttons of 2.
    EXPECT_EQ(perFamily["menus"],
              (1 + 12 + 6) + 4 + (1 + 9 + 1) + (1 + 2 + 2 + 3) + (2 + 6) + (1 + 1 + 20 + 2 + 2) + 3 * 2);
    // Two files for each of the 11 sets, and five for each picture besides its pieces: 22 + 384 +
    // 947 + 256 = 1609.
    EXPECT_EQ(perFamily["pictures"], 11 * 2 + 128 * 3 + 947 + 128 * 2);
    // 27 shared sounds and two for each picture: 27 + 256 = 283.
    EXPECT_EQ(perFamily["audio"], 11 + 8 + 8 + 128 * 2);
    // The 156 frames counted above and eight other files make 164.
    EXPECT_EQ(perFamily["monkey"], 156 + 1 + 6 + 1);
}

TEST(Assets, PatternedNamesWriteSetsWithoutAndStepsWithLeadingZeros) {
    EXPECT_EQ(files::setBackground(7), "puzzleMenu7Back.jpg");
    EXPECT_EQ(files::setCard(11), "puzzleMenuVyber11.png");
    EXPECT_EQ(files::setTrack(3), "puzzleMenuBack3.ogg");
    // The stem brings its own two-digit numbers, so only the piece number is padded here, 7 to 07.
    EXPECT_EQ(files::pieceImage("puzzleMenu01_11", 7), "puzzleMenu01_11_07.png");
    // All three numbers are padded to two digits, unlike the set number in setBackground or the
    // number in bubbleImage.
    EXPECT_EQ(files::monkeyFrame(4, 2, 14), "opice04_02_14.png");
    EXPECT_EQ(files::bubbleImage(3), "bublina3.png");
}

}  // namespace
}  // namespace catalogue
