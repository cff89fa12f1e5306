// The picture catalogue: its sets, names, stems and button places, and the selection of a set.
#include "catalogue/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace catalogue {
namespace {

// The artwork number PP of a stem "puzzleMenuSS_PP".
int artworkNumber(const PictureRecord& r) {
    // std::stoi drops the leading zero, so "04" gives 4. A stem shorter than two characters or
    // without digits at its end throws, which fails the test.
    return std::stoi(r.fileStem.substr(r.fileStem.size() - 2));
}

TEST(PictureCatalogue, HoldsTheSetsInCatalogueOrderWithTheirPictureCounts) {
    const PictureCatalogue db;
    // One count for each set from 1 to 11; together they make the 128 checked below.
    const std::vector<int> expected = {21, 19, 10, 14, 8, 8, 8, 8, 13, 11, 8};
    std::vector<int> counts(11, 0);
    int previous = 1;
    for (const PictureRecord& r : db.records()) {
        // These two must stop the test: starting from 1, they keep r.index - 1 between 0 and 10,
        // inside counts. They also prove that each set is one unbroken run of records.
        ASSERT_GE(r.index, previous) << r.name;
        ASSERT_LE(r.index, 11);
        previous = r.index;
        ++counts[r.index - 1];
        EXPECT_FALSE(r.completed);
    }
    EXPECT_EQ(db.records().size(), 128u);
    EXPECT_EQ(counts, expected);
}

TEST(PictureCatalogue, EveryStemCarriesTheSetAndArtworkNumber) {
    const PictureCatalogue db;
    std::map<int, std::set<int>> numbers;
    for (const PictureRecord& r : db.records()) {
        // Room for two digits and the terminator; snprintf would cut a longer number short, and
        // the comparison below would then fail.
        char ss[3];
        std::snprintf(ss, sizeof ss, "%02d", r.index);
        // The number is taken from the stem's end and the whole stem is rebuilt from it, so a
        // wrong prefix, set number or separator shows up. Set 3 with artwork 11 must give
        // "puzzleMenu03_11" and "a01_0311".
        const int pp = artworkNumber(r);
        char ppText[3];
        std::snprintf(ppText, sizeof ppText, "%02d", pp);
        EXPECT_EQ(r.fileStem, std::string("puzzleMenu") + ss + "_" + ppText) << r.name;
        EXPECT_EQ(r.soundStem, std::string("a01_") + ss + ppText) << r.name;
        // Numbers may have gaps, as set 2 has no 8, but may not repeat within a set.
        EXPECT_TRUE(numbers[r.index].insert(pp).second) << "artwork number twice in set " << r.index;
    }
}

struct ArtworkOrderCase {
    int set;
    std::vector<int> pp;  // artwork numbers in chooser order
};

// Names the case by its set in test listings.
void PrintTo(const ArtworkOrderCase& c, std::ostream* os) {
    *os << "set " << c.set;
}

class PictureCatalogueArtworkOrder : public testing::TestWithParam<ArtworkOrderCase> {};

// The sets whose artwork numbers are not simply 1, 2, 3, ...
TEST_P(PictureCatalogueArtworkOrder, NumbersFollowTheChooserOrder) {
    // The lists hold pointers into the catalogue, so db has to live as long as they are used.
    PictureCatalogue db;
    std::vector<int> pp;
    for (const PictureRecord* r : db.selectSet(GetParam().set)) {
        pp.push_back(artworkNumber(*r));
    }
    EXPECT_EQ(pp, GetParam().pp);
}

// Sets 2 and 3 leave out a number (8 and 6), set 9 starts at 2, and sets 3, 4 and 10 show a later
// number early, such as 11 in set 3's fourth place. Set 5 is a plain run for contrast.
INSTANTIATE_TEST_SUITE_P(
    Sets, PictureCatalogueArtworkOrder,
    testing::Values(ArtworkOrderCase{2, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                    ArtworkOrderCase{3, {1, 2, 3, 11, 4, 5, 7, 8, 9, 10}},
                    ArtworkOrderCase{4, {1, 2, 3, 4, 5, 6, 7, 8, 12, 9, 10, 11, 13, 14}},
                    ArtworkOrderCase{9, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
                    ArtworkOrderCase{10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10}},
                    ArtworkOrderCase{5, {1, 2, 3, 4, 5, 6, 7, 8}}));

// A row leaves out shown when the bubble's name equals the record's name; the null default stands
// for that.
struct PictureCase {
    int set;
    int position;  // from 1
    const char* name;
    const char* fileStem;
    const char* shown = nullptr;  // the name the bubble shows and the voice says, where not `name`
};

// Names the case by its set, position and picture in test listings.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << "set " << c.set << " position " << c.position << " " << c.name;
}

class PictureCataloguePicture : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureCataloguePicture, StandsAtItsPositionWithItsStem) {
    PictureCatalogue db;
    const PictureList list = db.selectSet(GetParam().set);
    // Stops the test before the index below could run past the list; positions count from 1, so
    // position 11 is index 10.
    ASSERT_GE(list.size(), static_cast<std::size_t>(GetParam().position));
    const PictureRecord& r = *list[GetParam().position - 1];
    EXPECT_EQ(r.name, GetParam().name);
    EXPECT_EQ(r.fileStem, GetParam().fileStem);
    EXPECT_EQ(r.shown, GetParam().shown ? GetParam().shown : GetParam().name);
}

// Several rows sit where position and artwork number part: set 2's 11th picture has artwork 12,
// because 8 is left out. Names such as "PLAY-DOH" and "wizzard" stay as they are in the record,
// since piece counts are looked up by the exact name, and only the shown text differs.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureCataloguePicture,
                         testing::Values(PictureCase{1, 1, "balloon", "puzzleMenu01_01"},
                                         PictureCase{1, 11, "abacus", "puzzleMenu01_11"},
                                         PictureCase{1, 21, "princess", "puzzleMenu01_21"},
                                         PictureCase{2, 11, "PLAY-DOH", "puzzleMenu02_12", "play dough"},
                                         PictureCase{2, 18, "rubik's cube", "puzzleMenu02_19", "magic cube"},
                                         PictureCase{3, 4, "witch", "puzzleMenu03_11"},
                                         PictureCase{3, 7, "wizzard", "puzzleMenu03_07", "wizard"},
                                         PictureCase{4, 9, "wardrobe", "puzzleMenu04_12"},
                                         PictureCase{8, 1, "guinea-pig", "puzzleMenu08_01", "guinea pig"},
                                         PictureCase{9, 1, "cat", "puzzleMenu09_02"},
                                         PictureCase{10, 10, "sea anemone", "puzzleMenu10_11"},
                                         PictureCase{11, 8, "flamingo", "puzzleMenu11_08"}));

// A name alone does not identify a picture: "princess" is in three sets, so a lookup needs the set
// number as well.
TEST(PictureCatalogue, NamesAreUniqueWithinASetAndPrincessIsInThree) {
    const PictureCatalogue db;
    std::set<std::pair<int, std::string>> seen;
    std::set<int> princessSets;
    for (const PictureRecord& r : db.records()) {
        EXPECT_TRUE(seen.insert({r.index, r.name}).second) << r.name << " twice in set " << r.index;
        if (r.name == "princess") {
            princessSets.insert(r.index);
        }
    }
    EXPECT_EQ(princessSets, (std::set<int>{1, 3, 4}));
}

// The hippo stands lower than the artwork had it, below the parrot's post.
TEST(PictureCatalogue, SetElevenButtonsStandWhereItsArtworkHasThem) {
    PictureCatalogue db;
    // Listed in chooser order, because the comparison of the two vectors checks order and number
    // of buttons along with names and places.
    const std::vector<std::tuple<std::string, int, int>> expected = {
        {"giraffe", 139, 107}, {"butterfly", 506, 46}, {"lion", 1026, 230},  {"zebra", 450, 302},
        {"hippo", 762, 510},   {"parrot", 785, 328},   {"snake", 1022, 538}, {"flamingo", 59, 458}};
    std::vector<std::tuple<std::string, int, int>> actual;
    for (const PictureRecord* r : db.selectSet(11)) {
        actual.emplace_back(r->name, r->sX, r->sY);
    }
    EXPECT_EQ(actual, expected);
}

// Buttons are about 150 x 150; the back button takes about 102 x 102 at (1178, 0).
TEST(PictureCatalogue, ButtonsLieInRangeAndApartFromEachOtherAndTheBackButton) {
    constexpr int size = 150;
    // Squares given by their top left corner and side. They overlap only if they do so on both
    // axes, and touching edges do not count: with side 150, buttons at x 0 and x 150 are apart.
    const auto overlaps = [](int ax, int ay, int aw, int bx, int by, int bw) {
        return ax < bx + bw && bx < ax + aw && ay < by + bw && by < ay + aw;
    };
    PictureCatalogue db;
    for (int set = 1; set <= 11; ++set) {
        const PictureList list = db.selectSet(set);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const PictureRecord& a = *list[i];
            // Applies to all eleven sets, unlike the checks after it.
            EXPECT_TRUE(a.sX >= 19 && a.sX <= 1107 && a.sY >= 5 && a.sY <= 695) << a.name;
            if (set == 11) {
                continue;  // placed by hand on its artwork
            }
            // With a height of 150 this allows sY up to 650, tighter than the 695 above.
            EXPECT_LE(a.sY + size, 800) << a.name;
            // Only a button starting right of x 1028 can reach the back button's columns; at x
            // 1107, for instance, it has to start at y 102 or lower.
            EXPECT_FALSE(overlaps(a.sX, a.sY, size, 1178, 0, 102)) << a.name << " under the back button";
            // Overlap works both ways, so each pair is tested once.
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                EXPECT_FALSE(overlaps(a.sX, a.sY, size, list[j]->sX, list[j]->sY, size))
                    << a.name << " and " << list[j]->name << " in set " << set;
            }
        }
    }
}

// The safari's signs (150 x 114) each stand on a post drawn beneath them in the chooser's scene, 18 wide,
// from the sign's middle to 46 units below it: no sign may cover another sign or another sign's post.
TEST(PictureCatalogue, NoSafariSignCoversAnotherSignOrItsPost) {
    constexpr int w = 150, h = 114, postW = 18, postBelow = 46;
    struct Box {
        int x, y, w, h;
        // Edges that only touch do not meet, as in the button test above.
        bool meets(const Box& o) const {
            return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
        }
    };
    PictureCatalogue db;
    const PictureList list = db.selectSet(11);
    for (const PictureRecord* a : list) {
        const Box sign{a->sX, a->sY, w, h};
        // Each pair is visited in both orders, because one sign may cover the other's post without
        // the reverse being true.
        for (const PictureRecord* b : list) {
            if (a == b) {
                // A sign always overlaps the top half of its own post, so it is not tested against
                // itself.
                continue;
            }
            const Box other{b->sX, b->sY, w, h};
            // For a sign at (x, y) the post spans x + 66 to x + 84 and y + 57 to y + 160. The
            // parrot at (785, 328) has its post from y 385 to 488, across columns that the hippo's
            // sign at (762, 510) also takes, so only the hippo's lower place keeps the two apart,
            // by 22 units.
            const Box post{b->sX + (w - postW) / 2, b->sY + h / 2, postW, h / 2 + postBelow};
            EXPECT_FALSE(sign.meets(other)) << a->name << " and " << b->name;
            EXPECT_FALSE(sign.meets(post)) << a->name << " covers the post of " << b->name;
        }
    }
}

// With size 0 the first name is not looked at.
struct SelectCase {
    std::string text;
    std::size_t size;
    const char* first;  // name of the first record, when any
};

// Names the case by its quoted text (spaces matter) in test listings.
void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << "text '" << c.text << "'";
}

class PictureCatalogueSelectText : public testing::TestWithParam<SelectCase> {};

TEST_P(PictureCatalogueSelectText, ConvertsNumericTextAndSelectsNothingOtherwise) {
    PictureCatalogue db;
    const PictureList list = db.selectSet(GetParam().text);
    // The size has to match before the first record is compared.
    ASSERT_EQ(list.size(), GetParam().size);
    if (!list.empty()) {
        EXPECT_EQ(list.front()->name, GetParam().first);
    }
}

// Text counts as a set if, blanks around it aside, all of it is one number with a whole value from
// 1 to 11: "9.0" is 9, "1e1" is 10 and "0x3" is 3. "3x" has something left over and "3.5" is not
// whole. "nan" and "1e300" do parse as numbers but fit no int, so the range has to be checked
// before any conversion to int.
INSTANTIATE_TEST_SUITE_P(Texts, PictureCatalogueSelectText,
                         testing::Values(SelectCase{"3", 10, "princess"}, SelectCase{" 11 ", 8, "giraffe"},
                                         SelectCase{"9.0", 13, "cat"}, SelectCase{"1e1", 11, "platypus"},
                                         SelectCase{"0", 0, ""}, SelectCase{"12", 0, ""},
                                         SelectCase{"3.5", 0, ""}, SelectCase{"three", 0, ""},
                                         SelectCase{"3x", 0, ""}, SelectCase{"", 0, ""},
                                         SelectCase{"nan", 0, ""}, SelectCase{"1e300", 0, ""},
                                         SelectCase{"+3", 10, "princess"}, SelectCase{"0x3", 10, "princess"},
                                         SelectCase{"3\n", 10, "princess"}, SelectCase{"-", 0, ""},
                                         SelectCase{"0x", 0, ""}, SelectCase{"1e400", 0, ""}));

// A number without a set gives an empty list, not an error, so callers can test for empty.
TEST(PictureCatalogue, SelectsBySetNumber) {
    PictureCatalogue db;
    EXPECT_TRUE(db.selectSet(0).empty());
    EXPECT_TRUE(db.selectSet(12).empty());
    EXPECT_TRUE(db.selectSet(-3).empty());
    const PictureList set3 = db.selectSet(3);
    ASSERT_EQ(set3.size(), 10u);
    // Index 3 is the fourth place in the chooser, whose artwork number is 11: places and artwork
    // numbers must not be mixed up.
    EXPECT_EQ(set3[3]->name, "witch");
    EXPECT_EQ(set3[3]->fileStem, "puzzleMenu03_11");
}

TEST(PictureCatalogue, SetListsReferToTheCataloguesOwnRecords) {
    PictureCatalogue db;
    const PictureList first = db.selectSet(4);
    // Writing through one list changes the catalogue's record, which a second selection then
    // shows; with copied records the flag would be lost.
    first[2]->completed = true;
    const PictureList again = db.selectSet(4);
    EXPECT_EQ(again[2], first[2]);
    EXPECT_TRUE(again[2]->completed);
    // Sets 1 to 3 take the first 50 records, so set 4's third picture is record 52. The sum has to
    // follow any change to those sets' sizes.
    const std::size_t set4Start = 21 + 19 + 10;
    EXPECT_EQ(first[2], &db.records()[set4Start + 2]);
    EXPECT_EQ(first[2]->name, "tiara");
    // Selecting through a const catalogue, by number or by text, must reach the same records and
    // not a copy.
    const PictureCatalogue& reader = db;
    EXPECT_EQ(reader.selectSet(4)[2], first[2]);
    EXPECT_EQ(reader.selectSet("4").size(), 14u);
}

}  // namespace
}  // namespace catalogue
