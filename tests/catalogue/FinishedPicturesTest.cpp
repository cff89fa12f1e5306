// The finished-picture catalogue: one record per picture, its monkeyShow sequences and the lookup.
#include "catalogue/FinishedPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "catalogue/PictureCatalogue.h"
#include "catalogue/PieceLayouts.h"

namespace catalogue {
namespace {

// Checks the finished-picture records against the picture catalogue, against values written out
// here and against the piece layouts. A picture is identified by set number and name together,
// because a name such as princess occurs in more than one set. Each test builds its own
// FinishedPictures, and find returns a pointer into that object's records, so the object has to
// outlive the pointer.
TEST(FinishedPictures, HasOneRecordPerPictureWithTheFinishedStem) {
    const FinishedPictures finished;
    const PictureCatalogue pictures;
    ASSERT_EQ(finished.records().size(), 128u);
    for (const PictureRecord& p : pictures.records()) {
        // Counting shows a doubled record as well as a missing one; find returns a single pointer
        // and could not reveal a second match.
        const auto matches =
            std::count_if(finished.records().begin(), finished.records().end(),
                          [&](const FinishedRecord& r) { return r.index == p.index && r.name == p.name; });
        EXPECT_EQ(matches, 1) << p.name << " of set " << p.index;
        const FinishedRecord* r = finished.find(p.name, p.index);
        ASSERT_NE(r, nullptr) << p.name;
        // Cuts off the 10 characters of puzzleMenu and keeps the numbers, so puzzleMenu01_11 must
        // pair with puzzleHotove01_11.
        EXPECT_EQ(r->fileStem, "puzzleHotove" + p.fileStem.substr(std::string("puzzleMenu").size()))
            << p.name;
    }
}

TEST(FinishedPictures, StandsBySetThenArtworkNumberWithTheSameExtrasEverywhere) {
    const FinishedPictures finished;
    const auto& records = finished.records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].monkeyX, 10);
        EXPECT_EQ(records[i].bubbleType, 1);
        EXPECT_EQ(records[i].movement, 0);
        if (i > 0) {
            // Comparing the stems as text gives number order because both numbers have two digits:
            // 09_14 comes before 10_10, while an unpadded 9 would sort after 10. The strict
            // comparison also rules out two records with the same stem.
            EXPECT_LT(records[i - 1].fileStem, records[i].fileStem) << "out of order at " << records[i].name;
        }
    }
}

TEST(FinishedPictures, UsesEachMonkeySequenceAsOftenAsPlanned) {
    const FinishedPictures finished;
    std::map<int, int> perType;
    std::vector<int> set4;
    for (const FinishedRecord& r : finished.records()) {
        ++perType[r.monkeyType];
        if (r.index == 4) {
            // Collected in record order, so the sequence expected below also depends on the order
            // the previous test checks.
            set4.push_back(r.monkeyType);
        }
    }
    // The counts add up to 128, one sequence for each record. Comparing whole maps also fails on a
    // type outside 1 to 7, which would appear as an extra key.
    EXPECT_EQ(perType, (std::map<int, int>{{1, 25}, {2, 22}, {3, 18}, {4, 17}, {5, 17}, {6, 14}, {7, 15}}));
    // The 14 pictures of set 4 run through the seven sequences twice in order.
    EXPECT_EQ(set4, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7}));
}

// One expected record: index and name are what the lookup is given, the rest is what it must
// return.
struct RecordCase {
    int index;
    const char* name;
    int sX, sY, monkeyType;
    const char* fileStem;
};

// Names the case by its set and picture in test listings.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << "set " << c.index << " " << c.name;
}

class FinishedPicturesRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(FinishedPicturesRecord, IsFoundWithItsValues) {
    const FinishedPictures finished;
    const RecordCase& c = GetParam();
    const FinishedRecord* r = finished.find(c.name, c.index);
    // Stops before the pointer is read when the pair is not found.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, c.name);
    EXPECT_EQ(r->index, c.index);
    // The sign of sX alone decides for both coordinates, so the 0 given as sY in those rows is a
    // filler and not an expected value.
    if (c.sX >= 0) {
        EXPECT_EQ(r->sX, c.sX);
        EXPECT_EQ(r->sY, c.sY);
    }
    EXPECT_EQ(r->monkeyType, c.monkeyType);
    EXPECT_EQ(r->fileStem, c.fileStem);
    // With the next line this shows that the pointer lies within the vector's own storage, from
    // its first element up to but not including its end, and so is not a pointer to a copy.
    EXPECT_GE(r, finished.records().data());
    EXPECT_LT(r, finished.records().data() + finished.records().size()) << "the catalogue's own record";
}

// The six records whose object places go with their artwork, and pictures out of number order (sX < 0:
// placed over their pieces, not checked here).
INSTANTIATE_TEST_SUITE_P(Records, FinishedPicturesRecord,
                         testing::Values(RecordCase{1, "balloon", 414, 87, 5, "puzzleHotove01_01"},
                                         RecordCase{1, "abacus", 383, 172, 7, "puzzleHotove01_11"},
                                         RecordCase{3, "princess", 451, 123, 1, "puzzleHotove03_01"},
                                         RecordCase{4, "princess", 402, 185, 1, "puzzleHotove04_01"},
                                         RecordCase{9, "cat", 326, 147, 1, "puzzleHotove09_02"},
                                         RecordCase{11, "parrot", 476, 362, 4, "puzzleHotove11_06"},
                                         RecordCase{3, "witch", -1, 0, 4, "puzzleHotove03_11"},
                                         RecordCase{4, "wardrobe", -1, 0, 5, "puzzleHotove04_12"},
                                         RecordCase{10, "crab", -1, 0, 2, "puzzleHotove10_10"},
                                         RecordCase{10, "sea anemone", -1, 0, 1, "puzzleHotove10_11"},
                                         RecordCase{9, "goat", -1, 0, 2, "puzzleHotove09_14"}));

// A miss gives nullptr, so callers must test the result before using it. The match is exact in
// letter case and spaces, and the set must fit the name: princess is in sets 3 and 4, so asking
// for it in set 2 fails.
TEST(FinishedPictures, AnUnknownPairGivesTheEmptyRecord) {
    const FinishedPictures finished;
    EXPECT_EQ(finished.find("princess", 2), nullptr);
    EXPECT_EQ(finished.find("Princess", 3), nullptr);
    EXPECT_EQ(finished.find("princess ", 3), nullptr);
    EXPECT_EQ(finished.find("cat", 0), nullptr);
    EXPECT_EQ(finished.find("", 1), nullptr);
}

// The finished object is drawn where the pieces were assembled: at the floored least corner of the
// assembled positions, wherever the layout is present, except the six placed by their artwork.
TEST(FinishedPictures, ObjectsLieOverTheAssembledPieces) {
    const FinishedPictures finished;
    // Keyed by set and name like the lookup, since both princesses are among the six.
    const std::set<std::pair<int, std::string>> byArtwork = {{1, "balloon"},  {1, "abacus"}, {3, "princess"},
                                                             {4, "princess"}, {9, "cat"},    {11, "parrot"}};
    for (const LayoutEntry& e : allLayouts()) {
        const FinishedRecord* r = finished.find(e.record.name, e.set);
        ASSERT_NE(r, nullptr) << e.record.name;
        // Starts far beyond the board so that the first point replaces it. A layout with no
        // assembled points would keep 1e9 and fail the comparison below.
        double minX = 1e9, minY = 1e9;
        for (const Point& p : e.record.assembled) {
            // The two minima are taken separately, so the corner need not be any one piece's
            // position: points (414.5, 120) and (500, 87.3) give the corner (414.5, 87.3).
            minX = std::min(minX, p.sX);
            minY = std::min(minY, p.sY);
        }
        if (byArtwork.count({e.set, e.record.name})) {
            // Their corners are given; the art is placed so that the assembled corner lies within a unit.
            EXPECT_LE(std::fabs(r->sX - minX), 1) << e.record.name;
            EXPECT_LE(std::fabs(r->sY - minY), 1) << e.record.name;
        } else {
            // floor comes before the cast because a cast alone cuts toward zero: -0.5 would become
            // 0 and not -1. For a corner of 414.5 the record must hold 414.
            EXPECT_EQ(r->sX, static_cast<int>(std::floor(minX))) << e.record.name;
            EXPECT_EQ(r->sY, static_cast<int>(std::floor(minY))) << e.record.name;
        }
    }
}

}  // namespace
}  // namespace catalogue
