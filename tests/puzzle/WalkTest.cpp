// Every picture can be completed through the script driver on the generated assets: each piece dragged
// onto its place, then the completion screen and "T" on the picture's line of its set's progress file.
// Under the sanitizers a bounded share is walked (every eighth picture); KIDSAW_WALK_ALL=1 walks all
// (scripts/walk-all.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "BoardFixture.h"

namespace {

using testing_support::BoardFixture;
using testing_support::num;

#ifdef KIDSAW_SANITIZED
constexpr int kDefaultStride = 8;
#else
constexpr int kDefaultStride = 1;
#endif

int stride() {
    const char* all = std::getenv("KIDSAW_WALK_ALL");
    return all != nullptr && std::string(all) == "1" ? 1 : kDefaultStride;
}

class Walk : public BoardFixture {
  protected:
    void SetUp() override { startOnGeneratedAssets(); }
    // Drags every piece onto its place, the topmost first, so the piece taken is never beneath another
    // loose one.
    void solve() {
        const int n = layout().count;
        for (int id = n; id >= 1; --id) {
            const auto p = piece(id);
            const auto g = grab(id);
            ASSERT_TRUE(g) << "piece " << id << " cannot be reached";
            const double toX = g->x + targetX(id) - p["x"].get<double>();
            const double toY = g->y + targetY(id) - p["y"].get<double>();
            run("drag " + num(g->x) + " " + num(g->y) + " " + num(toX) + " " + num(toY) + " 10");
            ASSERT_EQ(piece(id)["sedi"], id) << "piece " << id;
        }
    }
};

TEST_F(Walk, EveryPictureCompletesAndIsRecorded) {
    int walked = 0;
    int index = 0;
    for (int set = 1; set <= 11; ++set) {
        const auto list = game_->pictures.selectSet(set);
        for (std::size_t k = 0; k < list.size(); ++k, ++index) {
            if (index % stride() != 0) {
                continue;
            }
            const std::string name = list[k]->name;
            SCOPED_TRACE("set " + std::to_string(set) + " \"" + name + "\"");
            openBoard(set, static_cast<int>(k) + 1);
            ASSERT_EQ(dump()["screen"], "board");
            solve();
            if (HasFatalFailure()) {
                return;
            }
            run("wait 500");
            ASSERT_EQ(dump()["screen"], "completion");
            const std::string file = readDocument(catalogue::progressFileName(set));
            ASSERT_EQ(file.size(), 2 * list.size() - 1);
            EXPECT_EQ(file[2 * k], 'T');
            ++walked;
        }
    }
    EXPECT_EQ(index, 128);
    EXPECT_EQ(walked, (128 + stride() - 1) / stride());
    EXPECT_EQ(logLinesWith(""), 0) << "no missing file, no error";
}

// A whole play through the driver: main menu, carousel, chooser, board, completion, back to the chooser,
// which shows the picture completed; chosen again, it is not completed any more.
TEST_F(Walk, AFullPlayFromTheMainMenuAndBack) {
    run("wait 500");
    run("tap 640 470");
    run("wait 500");
    run("tap 640 300");
    ASSERT_EQ(dump()["screen"], "chooser");
    const int set = *game_->currentSet;
    const auto first = layer("selectionGroup").at(0);
    const std::string tapFirst =
        "tap " + num(first["x"].get<double>() + 40) + " " + num(first["y"].get<double>() + 40);
    run(tapFirst);
    ASSERT_EQ(dump()["screen"], "board");
    EXPECT_EQ(game_->currentPicture, 1);
    solve();
    run("wait 500");
    ASSERT_EQ(dump()["screen"], "completion");
    run("key back");
    ASSERT_EQ(dump()["screen"], "chooser");
    EXPECT_EQ(dump()["state"]["currentSet"], set);
    const std::string stem = game_->setPictures[0]->fileStem;
    EXPECT_EQ(layer("selectionGroup").at(0)["file"], stem + "b.png");
    EXPECT_EQ(readDocument(catalogue::progressFileName(set)).substr(0, 1), "T");
    run(tapFirst);
    EXPECT_EQ(dump()["screen"], "board");
    EXPECT_EQ(readDocument(catalogue::progressFileName(set)).substr(0, 1), "F");
    run("key back");
    EXPECT_EQ(layer("selectionGroup").at(0)["file"], stem + "a.png");
    EXPECT_EQ(out_.str().find("\"kind\":\"error\""), std::string::npos);
    EXPECT_EQ(logLinesWith(""), 0);
}

// With the game's own monkeyShow, one picture of each of its seven sequences: completed, the monkeyShow's
// final step, the object's replay two seconds later, back to the chooser; no error and no log line on the
// way.
class WalkWithTheMonkey : public Walk {
  protected:
    void SetUp() override {
        recordMonkey_ = false;
        Walk::SetUp();
    }
};

TEST_F(WalkWithTheMonkey, OnePictureOfEachSequence) {
    std::set<int> types;
    for (const catalogue::FinishedRecord& r : game_->finishedPictures.records()) {
        if (!types.insert(r.monkeyType).second) {
            continue;
        }
        SCOPED_TRACE("sequence " + std::to_string(r.monkeyType) + ": \"" + r.name + "\" of set " +
                     std::to_string(r.index));
        openBoard(r.index, r.name);
        solve();
        run("wait 500");
        ASSERT_EQ(dump()["screen"], "completion");
        EXPECT_FALSE(layer("opiceGroup").empty());
        const std::string own =
            game_->setPictures[static_cast<std::size_t>(*game_->currentPicture - 1)]->soundStem + "a.ogg";
        const int before = count("play", own);
        run("wait 15000");
        EXPECT_EQ(count("play", own), before + 1) << "the replay after the final step";
        run("key back");
        ASSERT_EQ(dump()["screen"], "chooser");
        expectPuzzleGone();
    }
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(out_.str().find("\"kind\":\"error\""), std::string::npos);
    EXPECT_EQ(logLinesWith(""), 0);
}

}  // namespace
