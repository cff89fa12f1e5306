// The puzzle board through the script driver: its objects, the snap distances, dragging and dropping,
// stacking, the completion check and its order, leaving, and the cases nothing in the tables should reach.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "engine/Particles.h"

#include "BoardFixture.h"

namespace {

using testing_support::BoardFixture;
using testing_support::num;

class Board : public BoardFixture {
  protected:
    void SetUp() override {
        startBoardGame();
        for (const char* name : {"watering can", "blocks", "abacus"}) {
            preparePicture(1, name);
        }
    }
    std::string progress() const { return readDocument("puzzleMenu1.dat"); }
    // Set 1's progress file with only picture `completed` (1 to 21; 0 for none) completed.
    static std::string set1Progress(int completed) {
        std::string text;
        for (int i = 1; i <= 21; ++i) {
            text += std::string(i > 1 ? "\n" : "") + (i == completed ? "T" : "F");
        }
        return text;
    }
    // Snaps pieces 1 to n - 1 one after the other, each "ok.wav" played out.
    void snapAllBut(int last) {
        for (int id = 1; id < last; ++id) {
            snap(id);
            run("wait 500");
        }
    }
};

TEST_F(Board, OpensWithThePiecesScatteredAndStackedByNumber) {
    openBoard(1, "abacus");
    const auto d = dump();
    EXPECT_EQ(d["screen"], "board");
    EXPECT_EQ(d["state"]["puzzleDone"], false);
    expectScreen("puzzleMenu01_11Back.jpg", "globalMenu1.png");
    const auto pieces = layer("piecesGroup");
    ASSERT_EQ(pieces.size(), 7u);
    for (int i = 1; i <= 7; ++i) {
        const auto& p = pieces[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(p["ID"], i);
        EXPECT_EQ(p["sedi"], 0);
        EXPECT_EQ(p["file"], "puzzleMenu01_11_0" + std::to_string(i) + ".png");
        EXPECT_EQ(p["x"], layout().scattered[static_cast<std::size_t>(i - 1)].sX);
        EXPECT_EQ(p["y"], layout().scattered[static_cast<std::size_t>(i - 1)].sY);
        EXPECT_EQ(p["listeners"], nlohmann::json{"puzzleDilekTouch"});
    }
    EXPECT_EQ(pieces[0]["x"], 76);
    EXPECT_EQ(pieces[0]["y"], 402.65);
    EXPECT_EQ(d["keyListeners"], nlohmann::json{"puzzleKeyBackTouch"});
    ASSERT_EQ(d["timers"].size(), 1u);
    EXPECT_EQ(d["timers"][0]["name"], "keyBackTimer");
    EXPECT_TRUE(layer("opiceGroup").empty());
}

// Piece 2 of "watering can" lies at (950.25, 118) and snaps at (564, 189): every sum below is exact, so
// the bounds are tested to the unit.
struct Distance {
    bool easy;
    double dx, dy;
    bool snaps;
};
void PrintTo(const Distance& c, std::ostream* os) {
    *os << (c.easy ? "easy" : "hard") << " by (" << c.dx << ", " << c.dy << ")";
}
class SnapDistance : public Board, public testing::WithParamInterface<Distance> {};

TEST_P(SnapDistance, StrictBoundsByTheDifficulty) {
    const Distance c = GetParam();
    game_->settings.set(app::Setting::Difficulty, c.easy);
    openBoard(1, "watering can");
    ASSERT_EQ(piece(2)["x"], 950.25);
    touch("down", 960.25, 128);
    touch("move", 574 + c.dx, 199 + c.dy);
    touch("up", 574 + c.dx, 199 + c.dy);
    const auto p = piece(2);
    if (c.snaps) {
        EXPECT_EQ(p["x"], 564);
        EXPECT_EQ(p["y"], 189);
        EXPECT_EQ(p["sedi"], 2);
        EXPECT_TRUE(p["listeners"].empty());
        EXPECT_EQ(count("play", "ok.wav"), 1);
        EXPECT_EQ(count("play", "ko.wav"), 0);
    } else {
        EXPECT_EQ(p["x"], 948.25);
        EXPECT_EQ(p["y"], 116);
        EXPECT_EQ(p["sedi"], 0);
        EXPECT_EQ(count("play", "ok.wav"), 0);
        EXPECT_EQ(count("play", "ko.wav"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Board, SnapDistance,
                         testing::Values(Distance{false, 39, 0, true}, Distance{false, 40, 0, false},
                                         Distance{false, -39, 0, true}, Distance{false, -40, 0, false},
                                         Distance{false, 0, 39, true}, Distance{false, 0, -40, false},
                                         Distance{false, 39, 39, true}, Distance{false, 69, 0, false},
                                         Distance{true, 69, 0, true}, Distance{true, 70, 0, false},
                                         Distance{true, -69, 69, true}, Distance{true, 0, -70, false}));

// The distance is read at every test: a change of the setting while the board is open counts at once.
TEST_F(Board, DifficultyIsReadAtEveryTest) {
    openBoard(1, "watering can");
    game_->settings.set(app::Setting::Difficulty, false);
    touch("down", 960.25, 128);
    touch("move", 624, 199);  // 50 right of its target
    game_->settings.set(app::Setting::Difficulty, true);
    touch("up", 624, 199);
    EXPECT_EQ(piece(2)["sedi"], 2);
}

TEST_F(Board, ATapOnALoosePieceSendsItToItsStartLessTwo) {
    openBoard(1, "watering can");
    for (int tap = 1; tap <= 2; ++tap) {
        const auto g = grab(2);
        ASSERT_TRUE(g);
        run("tap " + num(g->x) + " " + num(g->y));
        EXPECT_EQ(piece(2)["x"], 948.25);
        EXPECT_EQ(piece(2)["y"], 116);
        EXPECT_EQ(count("play", "ko.wav"), tap);
    }
    EXPECT_EQ(stacking(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Board, APieceSnappedDuringADragStaysPutAndBurstsWhereTheFingerLeaves) {
    openBoard(1, "watering can");
    const int before = dump()["state"]["emitterCount"];
    touch("down", 960.25, 128);
    touch("move", 574 + 10, 199 + 10);  // into the square: the next test snaps it
    EXPECT_EQ(piece(2)["sedi"], 0);
    EXPECT_EQ(stacking().back(), 2) << "the held piece is on top";
    touch("move", 900, 700);
    EXPECT_EQ(piece(2)["sedi"], 2);
    EXPECT_EQ(piece(2)["x"], 564);
    touch("move", 100, 50);
    touch("up", 1200, 760);
    EXPECT_EQ(piece(2)["x"], 564);
    EXPECT_EQ(piece(2)["y"], 189);
    EXPECT_EQ(count("play", "ok.wav"), 1);
    EXPECT_EQ(stacking(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dump()["state"]["emitterCount"], before + 1);
    // The burst's stars are born within 5 units of the finger and fly at most 0.3 units a millisecond.
    run("wait 150");
    int ours = 0;
    std::string emitter = "E";  // appended: GCC 12 warns falsely (-Wrestrict) on "E" + std::to_string(...)
    emitter += std::to_string(before);
    for (const auto& star : rig_->engine().particles().particles()) {
        if (star.emitter == emitter) {
            ++ours;
            EXPECT_LE(std::hypot(star.x - 1200, star.y - 760), 5 + 0.3 * star.ageMs + 1e-6);
        }
    }
    EXPECT_GT(ours, 0);
}

TEST_F(Board, ACancelLeavesThePieceWhereItIsWithoutASound) {
    openBoard(1, "watering can");
    touch("down", 960.25, 128);
    touch("move", 700, 500);
    touch("move", 710, 505);
    touch("cancel", 710, 505);
    const auto p = piece(2);
    EXPECT_EQ(p["x"], 700);
    EXPECT_EQ(p["y"], 495);
    EXPECT_EQ(p["sedi"], 0);
    EXPECT_EQ(p["listeners"], nlohmann::json{"puzzleDilekTouch"});
    EXPECT_EQ(count("play", "ok.wav") + count("play", "ko.wav"), 0);
    EXPECT_EQ(stacking(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // A piece snapped in a cancelled drag stays placed and touchable; releasing it again plays "ok.wav".
    touch("down", 710, 505);
    touch("move", 574, 199);
    touch("move", 574, 199);
    touch("cancel", 574, 199);
    EXPECT_EQ(piece(2)["sedi"], 2);
    EXPECT_EQ(piece(2)["listeners"], nlohmann::json{"puzzleDilekTouch"});
    run("tap 570 195");
    EXPECT_EQ(count("play", "ok.wav"), 1);
    EXPECT_TRUE(piece(2)["listeners"].empty());
}

TEST_F(Board, AMissedPieceGoesBackBeneathHigherNumbers) {
    openBoard(1, "watering can");
    const auto over = piece(5);
    const auto g = grab(2);
    touch("down", g->x, g->y);
    touch("move", over["x"].get<double>() + 5, over["y"].get<double>() + 5);
    EXPECT_EQ(stacking(), (std::vector<int>{1, 3, 4, 5, 6, 2}));
    touch("up", over["x"].get<double>() + 5, over["y"].get<double>() + 5);
    EXPECT_EQ(stacking(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(piece(2)["x"], 948.25);
}

// The last snap records the picture at once (the flag and the progress file); the completion screen
// comes when its "ok.wav" ends.
TEST_F(Board, CompletionWhenTheLastOkEnds) {
    openBoard(1, "blocks");
    snapAllBut(5);
    EXPECT_EQ(progress(), set1Progress(0)) << "nothing before the last snap";
    snap(5);
    EXPECT_EQ(dump()["screen"], "board");
    EXPECT_EQ(progress(), set1Progress(13));
    EXPECT_TRUE(game_->setPictures[12]->completed);
    run("wait 400");
    EXPECT_EQ(dump()["screen"], "board") << "the sound lasts 420 ms";
    run("wait 40");
    const auto d = dump();
    EXPECT_EQ(d["screen"], "completion");
    EXPECT_EQ(d["state"]["puzzleDone"], true);
    EXPECT_EQ(progress(), set1Progress(13));
    EXPECT_TRUE(game_->setPictures[12]->completed);
    EXPECT_EQ(monkey_->calls, 1);
    EXPECT_EQ(monkey_->name, "blocks");
    EXPECT_EQ(monkey_->scope_, &board().scope());
}

TEST_F(Board, TwoSnapsWithinOneOkCompleteOnceAtTheFirstEnd) {
    openBoard(1, "blocks");
    snapAllBut(4);
    snap(4);
    snap(5);  // one frame later, while piece 4's sound plays
    run("wait 420");
    EXPECT_EQ(dump()["screen"], "completion") << "the first check already sees piece 5 placed";
    run("wait 1000");
    EXPECT_EQ(dump()["screen"], "completion");
    EXPECT_EQ(layer("piecesGroup").size(), 1u);
    EXPECT_EQ(monkey_->calls, 1) << "the second sound's check does nothing";
}

TEST_F(Board, TheLastPieceStillHeldCompletesWithTheEarlierOkAndTheTouchEnds) {
    openBoard(1, "blocks");
    snapAllBut(4);
    snap(4);
    const auto p = piece(5);
    const auto g = grab(5);
    const double dx = targetX(5) - p["x"].get<double>(), dy = targetY(5) - p["y"].get<double>();
    touch("down", g->x, g->y);
    touch("move", g->x + dx, g->y + dy);
    touch("move", g->x + dx + 200, g->y + dy);
    EXPECT_EQ(piece(5)["sedi"], 5);
    run("wait 450");
    EXPECT_EQ(dump()["screen"], "completion");
    const auto finished = layer("piecesGroup");
    touch("move", 640, 400);
    touch("up", 640, 400);
    EXPECT_EQ(layer("piecesGroup"), finished);
    EXPECT_EQ(count("play", "ok.wav"), 4) << "the rest of that touch plays nothing";
    EXPECT_EQ(count("play", "ko.wav"), 0);
}

// An "ok.wav" that cannot be played ends at once, so the check still runs.
TEST_F(Board, AnOkThatCannotPlayStillCompletes) {
    std::filesystem::remove(assets_.path() / "ok.wav");
    openBoard(1, "blocks");
    for (int id = 1; id <= 5; ++id) {
        snap(id);
    }
    run("wait 50");
    EXPECT_EQ(dump()["screen"], "completion");
}

// A child who leaves at once after the last snap, by the Back key or the back button, keeps the picture
// solved, though the completion screen never comes.
class LeavingAtTheLastSnap : public Board, public testing::WithParamInterface<const char*> {};

TEST_P(LeavingAtTheLastSnap, StillRecordsThePicture) {
    openBoard(1, "blocks");
    snapAllBut(5);
    snap(5);
    run(GetParam());
    EXPECT_EQ(dump()["screen"], "chooser");
    EXPECT_EQ(progress(), set1Progress(13));
    run("wait 2000");
    EXPECT_EQ(dump()["screen"], "chooser");
    EXPECT_EQ(progress(), set1Progress(13));
    EXPECT_EQ(monkey_->calls, 0);
    EXPECT_EQ(layer("selectionGroup").at(12)["file"], "puzzleMenu01_13b.png") << "shown as solved";
}

INSTANTIATE_TEST_SUITE_P(Board, LeavingAtTheLastSnap, testing::Values("key back", "tap 1230 50"));

// The clean-up in its order leaves nothing: no objects, listeners, timers, sounds or stars.
TEST_F(Board, TheBackButtonCleansUpEverything) {
    openBoard(1, "abacus");
    snap(3);
    run("wait 500");
    snap(7);  // its "ok.wav" still sounds on the free channel
    ASSERT_FALSE(rig_->audio().playing().empty());
    const int chooserBefore = chooserStarts(1);
    run("tap 1230 50");
    const auto d = dump();
    EXPECT_EQ(d["screen"], "chooser");
    expectPuzzleGone();
    EXPECT_EQ(d["state"]["emitterCount"], 0);
    EXPECT_EQ(d["stars"]["count"], 0) << "every star cleared at once";
    EXPECT_TRUE(d["stars"]["emitters"].empty());
    // The next board's first burst is E0 again, and defines the star type again.
    openBoard(1, "abacus");
    snap(3);
    EXPECT_EQ(dump()["stars"]["emitters"], nlohmann::json{"E0"});
    EXPECT_EQ(dump()["stars"]["types"], nlohmann::json{"Test1"});
    EXPECT_EQ(chooserStarts(1), chooserBefore + 1);
}

// A piece whose image is broken draws nothing and cannot be touched: it starts in its place, seated, so the
// picture is still finished by the pieces that can be dragged, and with every piece broken at once.
TEST_F(Board, BrokenPieceImagesStartInTheirPlacesAndThePictureCanBeFinished) {
    const catalogue::PictureCatalogue db;
    std::string stem;
    for (const catalogue::PictureRecord* r : db.selectSet(1)) {
        if (r->name == "blocks") {
            stem = r->fileStem;
        }
    }
    auto breakPiece = [&](int id) {
        std::ofstream(assets_.path() / catalogue::files::pieceImage(stem, id), std::ios::binary) << "garbage";
    };
    breakPiece(3);
    openBoard(1, "blocks");
    const auto broken = piece(3);
    EXPECT_EQ(broken["sedi"], 3);
    EXPECT_EQ(broken["x"], targetX(3));
    EXPECT_EQ(broken["y"], targetY(3));
    EXPECT_EQ(broken["w"], 0);
    EXPECT_EQ(piece(2)["sedi"], 0);
    for (const int id : {1, 2, 4, 5}) {
        snap(id);
        run("wait 500");
    }
    EXPECT_EQ(dump()["screen"], "completion");
    EXPECT_EQ(progress(), set1Progress(13));

    game_->moveTo(app::ScreenId::Chooser);
    for (int id = 1; id <= 5; ++id) {
        breakPiece(id);
    }
    openBoard(1, "blocks");
    run("wait 20");
    EXPECT_EQ(dump()["screen"], "completion") << "with no piece to drag the picture is finished at once";
}

// A picture without a layout row is never laid out: the chooser is built again and one line logged.
TEST_F(Board, APictureWithoutALayoutStaysOnTheChooser) {
    auto list = game_->pictures.selectSet(1);
    list[10]->name = "unicorn";
    openBoard(1, "unicorn");
    EXPECT_EQ(dump()["screen"], "chooser");
    EXPECT_EQ(logLinesWith("unicorn"), 1);
    expectPuzzleGone();
    EXPECT_EQ(dump()["state"]["emitterCount"], 1) << "a board that never opened is not left: no clearing";
    list[10]->name = "abacus";
}

// A picture without a finished record is recorded completed, then the game goes back to its chooser.
TEST_F(Board, APictureWithoutAFinishedRecordIsRecordedThenBackToTheChooser) {
    openBoard(1, "blocks");
    game_->setPictures[12]->name = "blocks ";  // the layout is already read; the finished lookup fails
    for (int id = 1; id <= 5; ++id) {
        snap(id);
    }
    run("wait 500");
    EXPECT_EQ(dump()["screen"], "chooser");
    EXPECT_EQ(logLinesWith("no finished picture"), 1);
    EXPECT_EQ(progress(), set1Progress(13));
    expectPuzzleGone();
    EXPECT_EQ(monkey_->calls, 0);
    game_->setPictures[12]->name = "blocks";
}

// Touches with two ids at once and bursts of random phases: pieces end stacked by number, nothing
// completes twice, and completion still comes once every piece is in.
TEST_F(Board, TouchStormsAndSecondFingers) {
    openBoard(1, "watering can");
    // A second finger takes another piece while the first holds one; each keeps its own.
    const auto g2 = grab(2);
    const auto g4 = grab(4);
    touch("down", g2->x, g2->y, 1);
    touch("down", g4->x, g4->y, 2);
    EXPECT_EQ(stacking(), (std::vector<int>{1, 3, 5, 6, 2, 4}));
    touch("down", g4->x, g4->y, 3);  // on the held piece: it stays with its finger
    touch("move", g2->x + 30, g2->y, 1);
    touch("move", g4->x, g4->y + 30, 2);
    EXPECT_EQ(piece(2)["x"], 950.25 + 30);
    EXPECT_EQ(piece(4)["y"], 182 + 30);
    touch("up", g2->x + 30, g2->y, 1);
    EXPECT_EQ(stacking(), (std::vector<int>{1, 2, 3, 5, 6, 4})) << "the held piece stays on top";
    touch("up", g4->x, g4->y + 30, 2);
    EXPECT_EQ(stacking(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    std::mt19937 rng(7);
    const char* phases[] = {"down", "move", "move", "move", "up", "cancel"};
    for (int i = 0; i < 3000; ++i) {
        const int id = 1 + static_cast<int>(rng() % 3);
        // Anywhere but on the back button.
        touch(phases[rng() % 6], static_cast<double>(rng() % 1170), static_cast<double>(rng() % 800), id);
        if (i % 50 == 0) {
            run("wait 100");
        }
    }
    for (int id = 1; id <= 3; ++id) {
        touch("up", 5, 795, id);
    }
    if (dump()["screen"] == "board") {
        EXPECT_EQ(stacking(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        for (int id = 1; id <= 6; ++id) {
            if (piece(id)["sedi"] == 0) {
                snap(id);
            } else if (!piece(id)["listeners"].empty()) {
                run("tap " + num(targetX(id) + 3) + " " + num(targetY(id) + 3));
            }
        }
    }
    run("wait 500");
    EXPECT_EQ(dump()["screen"], "completion");
    EXPECT_EQ(monkey_->calls, 1);
}

// An unwritable documents folder: the completion is kept in memory for the run and logged once.
class UnwritableBoard : public BoardFixture {
  protected:
    void SetUp() override {
        writeDocument("file", "x");
        documentsDir_ = documents_.path() / "file" / "docs";
        startBoardGame();
        preparePicture(1, "blocks");
    }
};

TEST_F(UnwritableBoard, TheCompletionIsKeptForTheRun) {
    openBoard(1, "blocks");
    for (int id = 1; id <= 5; ++id) {
        snap(id);
    }
    run("wait 500");
    EXPECT_EQ(dump()["screen"], "completion");
    run("key back");
    ASSERT_EQ(dump()["screen"], "chooser");
    const auto buttons = layer("selectionGroup");
    EXPECT_EQ(buttons.at(12)["file"], "puzzleMenu01_13b.png");
    EXPECT_EQ(buttons.at(11)["file"], "puzzleMenu01_12a.png");
    // Chosen again, it is not completed any more, in memory too.
    run("tap " + num(buttons.at(12)["x"].get<double>() + 20) + " " +
        num(buttons.at(12)["y"].get<double>() + 20));
    EXPECT_EQ(dump()["screen"], "board");
    EXPECT_EQ(game_->currentPicture, 13);
    run("key back");
    EXPECT_EQ(layer("selectionGroup").at(12)["file"], "puzzleMenu01_13a.png");
    EXPECT_EQ(logLinesWith("puzzleMenu1.dat"), 1);
}

}  // namespace
