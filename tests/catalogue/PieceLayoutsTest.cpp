// The piece layout table: piece counts, the lookup by set and name and the rules every layout row obeys.
#include "catalogue/PieceLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "catalogue/PictureCatalogue.h"
#include "catalogue/PictureTable.h"

namespace catalogue {
namespace {

TEST(PieceLayouts, PieceCountsAddUpByPicture) {
    const PictureCatalogue pictures;
    int total = 0;
    std::map<int, int> byCount;
    for (const PictureRecord& p : pictures.records()) {
        const int n = pieceCount(p.index, p.name);
        total += n;
        ++byCount[n];
    }
    EXPECT_EQ(total, 947);
    EXPECT_EQ(byCount,
              (std::map<int, int>{{5, 5}, {6, 31}, {7, 35}, {8, 35}, {9, 14}, {10, 5}, {11, 1}, {12, 2}}));
}

struct CountCase {
    int set;
    const char* name;
    int pieces;  // 0: no such picture
};

// Names the case by its set and quoted name (spaces matter) in test listings.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << "set " << c.set << " '" << c.name << "'";
}

class PieceCount : public testing::TestWithParam<CountCase> {};

TEST_P(PieceCount, MatchesExactlyTheNameOfTheSet) {
    EXPECT_EQ(pieceCount(GetParam().set, GetParam().name), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Names, PieceCount,
                         testing::Values(CountCase{1, "princess", 8}, CountCase{3, "princess", 7},
                                         CountCase{4, "princess", 9}, CountCase{9, "cow", 12},
                                         CountCase{11, "lion", 12}, CountCase{11, "parrot", 11},
                                         CountCase{3, "witch", 7}, CountCase{2, "PLAY-DOH", 8},
                                         CountCase{1, "Princess", 0}, CountCase{1, "princess ", 0},
                                         CountCase{8, "cow", 0}, CountCase{2, "play-doh", 0},
                                         CountCase{0, "princess", 0}, CountCase{12, "lion", 0}));

struct MissCase {
    int set;
    const char* name;
};

void PrintTo(const MissCase& c, std::ostream* os) {
    *os << "set " << c.set << " '" << c.name << "'";
}

class LayoutMiss : public testing::TestWithParam<MissCase> {};

TEST_P(LayoutMiss, FindsNothing) {
    EXPECT_EQ(lookupLayout(GetParam().set, GetParam().name), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, LayoutMiss,
                         testing::Values(MissCase{1, "Abacus"}, MissCase{1, "abacus "},
                                         MissCase{1, " abacus"}, MissCase{2, "abacus"}, MissCase{7, "abacus"},
                                         MissCase{3, "Princess"}, MissCase{4, "princess "},
                                         MissCase{8, "cow"}, MissCase{0, "abacus"}, MissCase{12, "abacus"},
                                         MissCase{1, ""}));

// A name found in several sets (princess, sailboat, flower...) gives each set its own row.
TEST(PieceLayouts, LookupAnswersWithTheRowOfTheAskedSetOnly) {
    for (const LayoutEntry& e : allLayouts()) {
        for (int set = 1; set <= setCount; ++set) {
            const LayoutRecord* found = lookupLayout(set, e.record.name);
            if (set == e.set) {
                EXPECT_EQ(found, &e.record) << e.record.name << " of set " << e.set;
            } else if (pieceCount(set, e.record.name) == 0) {
                EXPECT_EQ(found, nullptr) << e.record.name << " found in set " << set;
            } else {
                EXPECT_NE(found, &e.record) << e.record.name << " of set " << e.set << " for set " << set;
            }
        }
    }
}

// What every row present must satisfy; rows are generated with the artwork, so these bind as they land.
TEST(PieceLayouts, EveryRowPresentKeepsTheLayoutRules) {
    const auto entries = allLayouts();
    ASSERT_FALSE(entries.empty());
    std::set<std::pair<int, std::string>> seen;
    const auto hasTwoDecimals = [](double v) { return std::fabs(v * 100 - std::round(v * 100)) < 1e-6; };
    for (const LayoutEntry& e : entries) {
        const LayoutRecord& r = e.record;
        SCOPED_TRACE(r.name + " of set " + std::to_string(e.set));
        EXPECT_TRUE(seen.insert({e.set, r.name}).second) << "row twice";
        EXPECT_EQ(r.count, pieceCount(e.set, r.name)) << "a row of a picture with that piece count";
        ASSERT_EQ(r.assembled.size(), static_cast<std::size_t>(r.count));
        ASSERT_EQ(r.scattered.size(), static_cast<std::size_t>(r.count));
        for (int i = 0; i < r.count; ++i) {
            const Point& a = r.assembled[i];
            const Point& s = r.scattered[i];
            SCOPED_TRACE("piece " + std::to_string(i + 1));
            EXPECT_TRUE(a.sX >= 292.85 && a.sX <= 916 && a.sY >= 87.15 && a.sY <= 694.15);
            EXPECT_TRUE(s.sX >= 21.6 && s.sX <= 1176.85 && s.sY >= 5 && s.sY <= 697.7);
            EXPECT_TRUE(hasTwoDecimals(a.sX) && hasTwoDecimals(a.sY) && hasTwoDecimals(s.sX) &&
                        hasTwoDecimals(s.sY));
            // The board snaps a piece to its assembled place less 2; a missed drop puts it at its
            // scattered place less 2. Neither may be within 110 units of the target on both axes.
            const Point target{a.sX - 2, a.sY - 2};
            for (const Point start : {s, Point{s.sX - 2, s.sY - 2}}) {
                EXPECT_TRUE(std::fabs(start.sX - target.sX) > 110 || std::fabs(start.sY - target.sY) > 110);
            }
        }
    }
}

// Set 7's sailboat is cut from set 1's artwork.
TEST(PieceLayouts, BothSailboatsShareOneLayout) {
    const LayoutRecord* first = lookupLayout(1, "sailboat");
    const LayoutRecord* seventh = lookupLayout(7, "sailboat");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(*first, *seventh);
}

}  // namespace
}  // namespace catalogue
