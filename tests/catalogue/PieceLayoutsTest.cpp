// The piece layout tables: piece counts, lookups by set and name, the abacus row and the rules every
// layout row obeys.
#include "catalogue/PieceLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "catalogue/PictureCatalogue.h"

namespace catalogue {
namespace {

TEST(SourDB, PieceCountsAddUpByPicture) {
    const PictureCatalogue menu = pictureCatalogue::newData();
    int total = 0;
    std::map<int, int> byCount;
    for (const PictureRecord& p : menu.records()) {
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

class LayoutCount : public testing::TestWithParam<CountCase> {};

TEST_P(LayoutCount, MatchesExactlyTheNameOfTheSet) {
    EXPECT_EQ(pieceCount(GetParam().set, GetParam().name), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Names, LayoutCount,
                         testing::Values(CountCase{1, "princess", 8}, CountCase{3, "princess", 7},
                                         CountCase{4, "princess", 9}, CountCase{9, "cow", 12},
                                         CountCase{11, "lion", 12}, CountCase{11, "parrot", 11},
                                         CountCase{3, "witch", 7}, CountCase{2, "PLAY-DOH", 8},
                                         CountCase{1, "Princess", 0}, CountCase{1, "princess ", 0},
                                         CountCase{8, "cow", 0}, CountCase{2, "play-doh", 0},
                                         CountCase{0, "princess", 0}, CountCase{12, "lion", 0}));

TEST(SourDB, AbacusRowIsExact) {
    const auto result = sourDB::newData1("abacus");
    ASSERT_EQ(result.size(), 1u);
    const LayoutRecord& r = result.front();
    EXPECT_EQ(r.name, "abacus");
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.assembled, (std::vector<Point>{{459.2, 172.8},
                                               {688.35, 229.3},
                                               {437.45, 248.2},
                                               {422.3, 314.05},
                                               {403.05, 360.3},
                                               {383.5, 422},
                                               {640.15, 463.15}}));
    EXPECT_EQ(r.scattered, (std::vector<Point>{{76, 402.65},
                                               {118.15, 49.05},
                                               {920.95, 575.15},
                                               {121.25, 614.95},
                                               {853.15, 49.05},
                                               {844.6, 373.65},
                                               {1012.7, 229.6}}));
}

struct MissCase {
    int set;
    const char* name;
};

void PrintTo(const MissCase& c, std::ostream* os) {
    *os << "set " << c.set << " '" << c.name << "'";
}

class LayoutMiss : public testing::TestWithParam<MissCase> {};

TEST_P(LayoutMiss, GivesAnEmptyList) {
    EXPECT_TRUE(lookupLayout(GetParam().set, GetParam().name).empty());
}

INSTANTIATE_TEST_SUITE_P(Names, LayoutMiss,
                         testing::Values(MissCase{1, "Abacus"}, MissCase{1, "abacus "},
                                         MissCase{1, " abacus"}, MissCase{2, "abacus"}, MissCase{7, "abacus"},
                                         MissCase{3, "Princess"}, MissCase{4, "princess "},
                                         MissCase{8, "cow"}, MissCase{0, "abacus"}, MissCase{12, "abacus"},
                                         MissCase{1, ""}));

TEST(SourDB, EachLookupAnswersForItsOwnSetOnly) {
    using Lookup = std::vector<LayoutRecord> (*)(std::string_view);
    const Lookup lookups[] = {sourDB::newData1,  sourDB::newData2,   sourDB::newData3,  sourDB::newData4,
                              sourDB::newData5,  sourDB::newData6,   sourDB::newData7,  sourDB2::newData8,
                              sourDB2::newData9, sourDB2::newData10, sourDB2::newData11};
    for (const LayoutEntry& e : allLayouts()) {
        for (int set = 1; set <= 11; ++set) {
            const auto result = lookups[set - 1](e.record.name);
            const bool sameNameInSet = pieceCount(set, e.record.name) > 0;
            if (set == e.set) {
                ASSERT_EQ(result.size(), 1u) << e.record.name << " of set " << e.set;
                EXPECT_EQ(result.front(), e.record);
            } else if (!sameNameInSet) {
                EXPECT_TRUE(result.empty()) << e.record.name << " found in set " << set;
            }
        }
    }
}

TEST(SourDB, EveryLookupBuildsItsOwnRecord) {
    auto first = lookupLayout(1, "abacus");
    const auto second = lookupLayout(1, "abacus");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first, second);
    first.front().assembled[0].sX = 0;
    first.front().scattered.pop_back();
    first.front().count = 1;
    EXPECT_EQ(second.front().assembled[0].sX, 459.2);
    EXPECT_EQ(lookupLayout(1, "abacus"), second);
}

// What every row present must satisfy; rows are generated with the artwork, so these bind as they land.
TEST(SourDB, EveryRowPresentKeepsTheLayoutRules) {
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

TEST(SourDB, BothSailboatsShareOneLayout) {
    const auto first = sourDB::newData1("sailboat");
    const auto seventh = sourDB::newData7("sailboat");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(seventh.size(), 1u);
    EXPECT_EQ(first, seventh);
}

}  // namespace
}  // namespace catalogue
