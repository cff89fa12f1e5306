// The completion screen through the script driver: its objects, completionTimer, the finished object's touch,
// sound and movements, and leaving while anything of it runs.
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"

namespace {

using testing_support::BoardFixture;

// SetUp only prepares the picture; each test calls complete() itself, so it can change a setting
// before the screen is built, as Replay does with the sound.
class Completion : public BoardFixture {
  protected:
    void SetUp() override {
        startBoardGame();
        preparePicture(1, "blocks");
    }
    // Completes "blocks" of set 1 (five pieces) and waits for the last "ok.wav".
    void complete() {
        openBoard(1, "blocks");
        for (int id = 1; id <= 5; ++id) {
            snap(id);
        }
        run("wait 450");
        // A failed ASSERT returns from complete() alone, so the calling test runs on and its later
        // failures may follow from this one.
        ASSERT_EQ(dump()["screen"], "completion");
        // Emptying the events drops the sounds of solving the board, so the tests' counts start
        // from zero at the completion screen.
        rig_->soundEvents().clear();
    }
    const catalogue::FinishedRecord& record() const { return *board().finishedRecord(); }
    // The JSON comes back by value, a snapshot of the moment: call object() again after each run()
    // to see the new state.
    nlohmann::json object() const { return layer("piecesGroup").at(0); }
    // The monkeyShow's final step, which starts completionTimer.
    void finalStep() { monkey_->finalStep(); }
    // What completionTimer's firing does, without touching the timer.
    void playFinishedSoundAndMove() { board().replayFinished(); }
    int objectSounds() const { return count("play", "a01_0113a.ogg"); }
    void tapObject() {
        // Half of the object's width of 300 is 150, so the tap falls midway across it while it
        // rests with its top left corner at (sX, sY).
        run("tap " + testing_support::num(record().sX + 150.0) + " " +
            testing_support::num(record().sY + 100.0));
    }
    // Rest is more than the place: a movement shifts the reference point to the centre for spin
    // and pulse and takes the touch listener away, so both must be back. The comparisons are
    // exact, so a small drift left by a movement fails.
    void expectAtRest() const {
        const auto o = object();
        EXPECT_EQ(o["ref"], "topLeft");
        EXPECT_EQ(o["x"], record().sX);
        EXPECT_EQ(o["y"], record().sY);
        EXPECT_EQ(o["rotation"], 0);
        EXPECT_EQ(o["xScale"], 1);
        EXPECT_EQ(o["yScale"], 1);
        EXPECT_EQ(o["listeners"], nlohmann::json{"puzzleZvireHotovoTouch"});
    }
};

TEST_F(Completion, BuildsTheFinishedPictureInTheBoardsLayers) {
    complete();
    const auto d = dump();
    EXPECT_EQ(d["state"]["puzzleDone"], true);
    expectScreen("puzzleHotove01_13a.jpg", "globalBack1.png");
    ASSERT_EQ(layer("piecesGroup").size(), 1u);
    EXPECT_EQ(object()["file"], "puzzleHotove01_13b.png");
    EXPECT_EQ(object()["pohyb"], 0);
    EXPECT_EQ(object()["w"], 300);
    // Addresses are compared, so the board must point at the very record the game's table finds
    // for this name and set, not at an equal one.
    EXPECT_EQ(&record(), game_->finishedPictures.find("blocks", 1));
    expectAtRest();
    EXPECT_EQ(d["keyListeners"], nlohmann::json{"puzzleKeyBackTouch"});
    EXPECT_TRUE(rig_->audio().playing().empty()) << "nothing is played when the screen is built";
}

TEST_F(Completion, TheSetsOwnRecordForANameInSeveralSets) {
    preparePicture(4, "princess");
    openBoard(4, "princess");
    for (int id = 1; id <= 9; ++id) {
        snap(id);
    }
    run("wait 450");
    ASSERT_EQ(dump()["screen"], "completion");
    EXPECT_EQ(object()["file"], "puzzleHotove04_01b.png");
    EXPECT_EQ(object()["x"], 402);
    EXPECT_EQ(object()["y"], 185);
    // One letter for each picture of the set, separated by newlines with none at the end; only the
    // first, just completed, is "T".
    EXPECT_EQ(readDocument("puzzleMenu4.dat"), "T\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF");
}

TEST_F(Completion, TheBackButtonShowsItsPressedFrameAndLeads) {
    complete();
    run("down 1230 50");
    EXPECT_EQ(layer("puzzleButtonsGroup").at(0)["file"], "globalBack2.png");
    run("cancel 1230 50");
    EXPECT_EQ(layer("puzzleButtonsGroup").at(0)["file"], "globalBack1.png");
    EXPECT_EQ(dump()["screen"], "completion");
    run("tap 1230 50");
    EXPECT_EQ(dump()["screen"], "chooser");
    expectPuzzleGone();
}

// completionTimer, 2000 ms after the monkeyShow's final step: the sound on effectChannel only with the sound
// setting on, the movement always.
class Replay : public Completion, public testing::WithParamInterface<bool> {};

TEST_P(Replay, TwoSecondsAfterTheFinalStep) {
    game_->settings.set(app::Setting::Sound, GetParam());
    complete();
    finalStep();
    nlohmann::json finish;
    const auto timers = dump()["timers"];
    for (const auto& t : timers) {
        // A null finish means no such timer has been met yet, so a second one is caught here and a
        // missing one by the assertion after the loop.
        if (t["name"] == "hotovoTimer") {
            EXPECT_TRUE(finish.is_null()) << "one hotovoTimer";
            finish = t;
        }
    }
    ASSERT_FALSE(finish.is_null());
    // No run() comes between finalStep() and the dump, so the clock still stands at the timer's
    // start and the due time is that plus 2000.
    EXPECT_NEAR(finish["due"].get<double>(), rig_->engine().clock().now() + 2000, 1e-5);
    // The two waits bracket the firing at 2000: the first check comes at 1990 ms, the second at
    // 2020 ms.
    run("wait 1990");
    EXPECT_TRUE(object()["listeners"].size() == 1u) << "not yet";
    run("wait 30");  // within a frame
    EXPECT_TRUE(object()["listeners"].empty()) << "moving";
    EXPECT_EQ(objectSounds(), GetParam() ? 1 : 0);
    for (const auto& ev : rig_->soundEvents()) {
        if (ev.event == "play") {
            EXPECT_EQ(ev.channel, app::Sounds::effectChannel);
        }
    }
    run("wait 1000");
    expectAtRest();
}

INSTANTIATE_TEST_SUITE_P(SoundSetting, Replay, testing::Bool());

TEST_F(Completion, ATouchOnTheObjectCancelsAPendingReplay) {
    complete();
    finalStep();
    run("wait 500");
    tapObject();
    EXPECT_EQ(objectSounds(), 1);
    // The clock reaches 3500 ms after the final step, well past the 2000 at which the cancelled
    // timer was due.
    run("wait 3000");
    EXPECT_EQ(objectSounds(), 1) << "no replay after the touch";
    expectAtRest();
}

TEST_F(Completion, ATouchBeforeTheTimerStartsDoesNotPreventIt) {
    complete();
    tapObject();
    run("wait 1000");
    finalStep();
    run("wait 2000");
    // One sound is the touch's and one the replay's: a touch made before finalStep() leaves
    // nothing behind that would stop the later timer.
    EXPECT_EQ(objectSounds(), 2);
}

TEST_F(Completion, ATouchEndingBesideTheObjectStillCountsAndOneWhileItMovesDoesNothing) {
    complete();
    run("down " + testing_support::num(record().sX + 10.0) + " " + testing_support::num(record().sY + 10.0));
    // The finger leaves the object before it is lifted, yet the touch begun on it still plays its
    // sound.
    run("move 5 790");
    run("up 5 790");
    EXPECT_EQ(objectSounds(), 1);
    run("wait 100");
    // This tap and the next come 100 and 200 ms after the release, while the movement has the
    // listener removed, so the count stays at 1.
    tapObject();
    run("wait 100");
    tapObject();
    EXPECT_EQ(objectSounds(), 1);
    run("wait 1000");
    tapObject();
    EXPECT_EQ(objectSounds(), 2);
}

// Each movement row chooses among its movements; every movement leaves its object as it found it.
struct MovementCase {
    // The row number handed to startMovement(); the set below names exactly the movements that row
    // may choose.
    int movement;
    std::set<std::string> movements;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MovementCase; failures then show the row's number.
void PrintTo(const MovementCase& c, std::ostream* os) {
    *os << "pohyb " << c.movement;
}
class Movements : public Completion, public testing::WithParamInterface<MovementCase> {};

TEST_P(Movements, ChoicesAndTheReferencePoint) {
    complete();
    std::set<std::string> seen;
    // Repeating lets each choice of a row turn up. Were three equally likely, a given one would be
    // missed in all 40 with chance (2/3)^40, about 1 in 11 million.
    for (int i = 0; i < 40; ++i) {
        board().startMovement(GetParam().movement);
        // At 150 ms a movement is under way, before the hop's top at 200 and the pulse's at 300,
        // so the property that differs from rest tells which one was chosen.
        run("wait 150");
        const auto o = object();
        EXPECT_TRUE(o["listeners"].empty());
        if (o["rotation"] != 0) {
            seen.insert("spin");
            EXPECT_EQ(o["ref"], "center");
        } else if (o["xScale"] != 1) {
            seen.insert("pulse");
            EXPECT_EQ(o["ref"], "center");
            EXPECT_EQ(o["xScale"], o["yScale"]);
        } else if (o["y"] < record().sY) {
            seen.insert("hop");
            EXPECT_EQ(o["ref"], "topLeft");
            EXPECT_EQ(o["x"], record().sX);
        }
        run("wait 600");
        expectAtRest();
    }
    // Set equality fails both for a movement the row must not choose and for one that never
    // appeared.
    EXPECT_EQ(seen, GetParam().movements);
}

// Row -1 lies outside 0 to 6 and is expected to choose as row 6 does, spin or hop.
INSTANTIATE_TEST_SUITE_P(Movement, Movements,
                         testing::Values(MovementCase{0, {"spin", "pulse", "hop"}},
                                         MovementCase{1, {"pulse"}}, MovementCase{2, {"spin"}},
                                         MovementCase{3, {"hop"}}, MovementCase{4, {"pulse", "hop"}},
                                         MovementCase{5, {"spin", "pulse"}}, MovementCase{6, {"spin", "hop"}},
                                         MovementCase{-1, {"spin", "hop"}}));

// The pulse's top: 1.2 after 300 ms, about the centre; the hop's top: 40 up after 200 ms.
TEST_F(Completion, PulseAndHopReachTheirPeaks) {
    complete();
    board().startMovement(1);
    run("wait 300");
    EXPECT_NEAR(object()["xScale"].get<double>(), 1.2, 0.01);
    // During the pulse x is that of the centre, half the width of 300 to the right of sX.
    EXPECT_EQ(object()["x"], record().sX + 150) << "the centre, which does not move";
    // At 700 ms the pulse is over, so the hop starts from rest and its height is measured from sY.
    run("wait 400");
    board().startMovement(3);
    run("wait 200");
    EXPECT_NEAR(object()["y"].get<double>(), record().sY - 40, 0.5);
    run("wait 100");
    EXPECT_NEAR(object()["y"].get<double>(), record().sY - 40, 0.5) << "the pause before the way down";
    run("wait 300");
    expectAtRest();
}

// completionTimer firing while a touch's movement runs: the new movement starts from the rest, and the object
// still ends at its place, rotation 0 and scale 1.
TEST_F(Completion, AReplayDuringAMovementStillEndsAtRest) {
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The board is solved once; later rounds reuse the screen, so anything a round left
        // displaced would carry into the next.
        if (round == 0) {
            complete();
        }
        tapObject();
        // The interruption moves from 50 ms in the first round to 490 in the last, in steps of 40,
        // to meet the movement at different points.
        run("wait " + std::to_string(50 + 40 * round));
        playFinishedSoundAndMove();
        run("wait 1000");
        expectAtRest();
    }
}

// Leaving while the object moves and completionTimer waits: nothing of the screen acts after its clean-up.
TEST_F(Completion, LeavingEndsTheMovementAndTheReplay) {
    complete();
    finalStep();
    run("wait 1000");
    // Started by hand, the movement runs while the real timer still waits; at the key press it is
    // 100 ms old and the timer has 900 ms left.
    playFinishedSoundAndMove();
    run("wait 100");
    run("key back");
    EXPECT_EQ(dump()["screen"], "chooser");
    expectPuzzleGone();
    // Counts events of any kind outside the music channel, stops as well as plays, so music may go
    // on without affecting the comparison.
    const auto effects = [this] {
        int n = 0;
        for (const auto& ev : rig_->soundEvents()) {
            n += ev.channel != app::Sounds::musicChannel;
        }
        return n;
    };
    // Taken after the key press, so the stop made by the clean-up is already in it and only later
    // events would raise the count.
    const int atLeaving = effects();
    EXPECT_EQ(count("stop", "a01_0113a.ogg"), 1) << "the object's own sound stopped";
    run("wait 3000");
    EXPECT_EQ(effects(), atLeaving) << "no replay, no sound of the screen after its clean-up";
    expectPuzzleGone();
}

}  // namespace
