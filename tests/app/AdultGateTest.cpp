// The grown-ups' gate on its own: what a child tapping at random achieves, what a child copying a
// grown-up's taps achieves, and that the gate goes with the screen it was shown over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/AdultGate.h"
#include "app/GameFixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::generatedAssets;

class AdultGateTest : public GameFixture {
  protected:
    AdultGateTest() { assetsDir_ = generatedAssets(); }
    app::AdultGate& gate() { return game_->gate; }
    app::ScreenScope& mainScope() { return game_->screen(app::ScreenId::Main)->scope(); }
    // Opens the gate over the main menu; `passes` counts the grown-up's answers.
    void openGate() {
        gate().ask(mainScope(), "link", [this] { ++passes; });
        ASSERT_TRUE(gate().open());
    }
    std::vector<std::pair<int, std::pair<double, double>>> keys() { return shownGateKeys(); }
    int passes = 0;
};

TEST_F(AdultGateTest, TheLineNamesTheDigitsInWordsInTheLanguage) {
    const engine::Translations english;
    EXPECT_EQ(app::gateLine({4, 1, 8}, english), "Tap the numbers four, one, eight");
    EXPECT_EQ(app::gateLine({0, 9, 7}, english), "Tap the numbers zero, nine, seven");
    // German from its texts: the line's own order, and a digit without a translation stays English.
    testing_support::TempDir assets("gate-de");
    std::filesystem::create_directories(assets.path() / "de");
    std::ofstream(assets.path() / "de" / "index.txt") << "index.txt\ntexts.tsv\n";
    std::ofstream(assets.path() / "de" / "texts.tsv") << "\tTap the numbers {numbers}\tTippe {numbers} an\n"
                                                         "digit\tfour\tvier\ndigit\tone\teins\n"
                                                         "\tfour\tVIER?\n";
    const auto german = engine::Translations::load(assets.path(), "de", [](const std::string&) {});
    EXPECT_EQ(app::gateLine({4, 1, 8}, german), "Tippe vier, eins, eight an");
}

// A child who taps only the keys, at random (the worst case: taps elsewhere close the gate at once),
// passes about one opening in a thousand with three digits out of ten; the bound leaves room for chance
// and still fails a gate of two digits (one in a hundred, some 20 passes here).
// A count of chance, not of memory: the sanitizer build, where its 2000 openings take minutes, leaves it
// to the default build (the gate's other tests run there too).
TEST_F(AdultGateTest, ARandomTapperOnTheKeysPassesAboutOnceInAThousandOpenings) {
#ifdef KIDSAW_SANITIZED
    GTEST_SKIP() << "a count of chance: run in the default build";
#endif
    startGame(21, true);
    std::mt19937 child(77);
    constexpr int openings = 2000;
    for (int i = 0; i < openings; ++i) {
        openGate();
        const auto shown = keys();
        ASSERT_EQ(shown.size(), 10u);
        while (gate().open()) {
            const auto& k = shown[std::uniform_int_distribution<std::size_t>(0, 9)(child)];
            tap(k.second.first, k.second.second);
        }
    }
    EXPECT_GT(passes, 0) << "a right answer passes";
    EXPECT_LE(passes, 5 * openings / 1000) << passes << " of " << openings;
    RecordProperty("passes", passes);
}

// What a child could copy changes at every opening: the digits asked for and where each key is.
TEST_F(AdultGateTest, TheDigitsAndTheKeysPlacesChangeAtEveryOpening) {
    startGame(21, true);
    std::set<std::string> codes;
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        openGate();
        codes.insert(gate().dump()["code"].dump());
        std::vector<int> order;
        for (const auto& k : keys()) {
            order.push_back(k.first);
        }
        orders.insert(order);
        gate().close();
    }
    EXPECT_GE(codes.size(), 45u);
    EXPECT_EQ(orders.size(), 50u);
}

TEST_F(AdultGateTest, TheGateEndsWithTheScreenItWasShownOver) {
    startGame(21, true);
    openGate();
    game_->moveTo(app::ScreenId::Info);
    EXPECT_FALSE(gate().open());
    EXPECT_TRUE(dump()["overlay"].empty());
    EXPECT_EQ(dump()["keyListeners"], nlohmann::json::array({"infoKeyBackTouch"}));
    // A new gate over the next screen is not closed by the old screen's end, and answers on its own.
    gate().ask(game_->screen(app::ScreenId::Info)->scope(), "link", [this] { ++passes; });
    const auto now = keys();
    const nlohmann::json asked = gate().dump()["code"];
    for (const auto& d : asked) {
        for (const auto& [digit, at] : now) {
            if (digit == d.get<int>()) {
                tap(at.first, at.second);
            }
        }
    }
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate().open());
}

TEST_F(AdultGateTest, WithoutTheLockTheActionRunsAtOnceAndNothingIsShown) {
    startGame(21);
    gate().ask(mainScope(), "link", [this] { ++passes; });
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate().open());
    EXPECT_TRUE(dump()["overlay"].empty());
}

// The gate is the host's overlay, not a part of any layer: star bursts born and monkey objects added after
// it opened are drawn beneath it, and its keys still answer.
TEST_F(AdultGateTest, WhatTheGameAddsAfterTheGateOpenedStaysBeneathIt) {
    startGame(21, true);
    openGate();
    game_->stars->burstAt(640, 400);
    game_->layers.monkeyGroup->insert(game_->engine.newImage("bublina1.png"));
    rig_->advance(3 * engine::kFrameMs);
    EXPECT_EQ(game_->engine.root().children().back().get(), &game_->engine.overlayGroup());
    const auto d = dump();
    ASSERT_EQ(d["overlay"].size(), 1u);
    EXPECT_EQ(d["overlay"][0]["name"], "adultGate");
    for (const auto& l : d["layers"]) {
        for (const auto& o : l["objects"]) {
            EXPECT_NE(o.value("name", ""), "adultGate") << "the gate is drawn in " << l["name"];
        }
    }
    const nlohmann::json code = gate().dump()["code"];
    for (const auto& asked : code) {
        for (const auto& [digit, at] : keys()) {
            if (digit == asked.get<int>()) {
                tap(at.first, at.second);
            }
        }
    }
    EXPECT_EQ(passes, 1);
}

}  // namespace
