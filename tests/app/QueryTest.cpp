// The headless driver's catalogue queries answer with the records' own field names.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

// Each test sends a query as one string of words and checks the JSON that comes back, so the
// expected values are the game's own records and must change along with them.
class Query : public testing_support::GameFixture {
  protected:
    void SetUp() override { startGame(); }
    nlohmann::json ask(const std::string& words) const { return game_->query(words); }
};

TEST_F(Query, PicturesOfASetInCatalogueOrder) {
    const auto set3 = ask("pictures 3");
    ASSERT_EQ(set3.size(), 10u);
    EXPECT_EQ(set3[3]["nazev"], "witch");
    // Indexes count from 0, so this is the fourth of the ten records.
    EXPECT_EQ(set3[3]["syntax"], "puzzleMenu03_11");
    EXPECT_EQ(set3[3]["zvuk"], "a01_0311");
    EXPECT_EQ(set3[3]["pouzite"], false);
    // A set without pictures and a word that is no number both give an empty list, not an error.
    EXPECT_TRUE(ask("pictures 12").empty());
    EXPECT_TRUE(ask("pictures many").empty());
}

TEST_F(Query, LayoutByExactName) {
    const auto abacus = ask("layout 1 abacus");
    ASSERT_EQ(abacus.size(), 1u);
    EXPECT_EQ(abacus[0]["pocet"], 7);
    EXPECT_EQ(abacus[0]["sourSlozene"][1], (nlohmann::json{{"sX", 688.35}, {"sY", 229.3}}));
    // Index 6 is the last place, as pocet is 7.
    EXPECT_EQ(abacus[0]["sourNeslozene"][6], (nlohmann::json{{"sX", 1012.7}, {"sY", 229.6}}));
    EXPECT_TRUE(ask("layout 1 Abacus").empty());
    EXPECT_TRUE(ask("layout 8 abacus").empty());
}

TEST_F(Query, FinishedRecordOrEmptyObject) {
    const auto cat = ask("finished 9 cat");
    EXPECT_EQ(cat["syntax"], "puzzleHotove09_02");
    EXPECT_EQ(cat["sX"], 326);
    EXPECT_EQ(cat["typOpice"], 1);
    EXPECT_EQ(ask("finished 4 princess")["sY"], 185);
    // A missing record gives an empty object here, where the list queries give an empty list.
    EXPECT_EQ(ask("finished 2 princess"), nlohmann::json::object());
}

TEST_F(Query, MonkeyStepsWithTheirPlaces) {
    EXPECT_EQ(
        ask("monkey 4"),
        (nlohmann::json{
            {"pocet", 3},
            {"snimku", {15, 14, 5}},
            {"steps", {{{"x", 1300}, {"y", 410}}, {{"x", 960}, {"y", 427}}, {{"x", 960}, {"y", 427}}}}}));
    EXPECT_EQ(ask("monkey 8")["snimku"], (nlohmann::json{6, 19}));
    // An unknown kind of query gives null, which tells it apart from a known query that found
    // nothing.
    EXPECT_TRUE(ask("weather 1").is_null());
}

}  // namespace
