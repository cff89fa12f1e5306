// The platform session: when a loop wakes, the start-up and exit order every platform keeps, the frame
// stepper's stall clamp and drawing, and the touch ids of fingers and the mouse.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "RigFixture.h"
#include "engine/Session.h"
#include "engine/TouchIds.h"
#include "engine/Wake.h"
#include "engine/headless/RunHeadless.h"

using namespace engine;

namespace {

// ---- When a host's loop wakes.

struct WakeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(WakeState&);  // what waits, on a clock standing at 100 ms
    // Empty means that no time is set and only input wakes the loop.
    std::optional<double> wake;
};
void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class Wake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(Wake, IsNowForWorkEveryFrameTheEarliestDueTimeElseUntilInput) {
    WakeState s;
    // Set before the case's own changes; an expected wake of 100 in the table therefore means "at
    // once".
    s.now = 100;
    GetParam().set(s);
    EXPECT_EQ(nextWake(s), GetParam().wake);
}

// The earliest due time is returned as it stands, even when past: 50 stays 50 and is not raised to
// 100. Work under way wins over a later timer, so a running tween with a timer at 600 gives 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wake,
    ::testing::Values(
        WakeCase{"nothing waits: asleep until input", [](WakeState&) {}, std::nullopt},
        WakeCase{"a timer due later", [](WakeState& s) { s.nextDue = 600; }, 600},
        WakeCase{"a due time already past", [](WakeState& s) { s.nextDue = 50; }, 50},
        WakeCase{"a tween under way, whatever is due later",
                 [](WakeState& s) {
                     s.nextDue = 600;
                     s.tweensRunning = true;
                 },
                 100},
        WakeCase{"a frame listener", [](WakeState& s) { s.frameListeners = true; }, 100},
        WakeCase{"an item posted for the next frame", [](WakeState& s) { s.postedForNextFrame = true; }, 100},
        WakeCase{"an animation playing on stage", [](WakeState& s) { s.animationsPlaying = true; }, 100},
        WakeCase{"a sound ended, not yet handed over", [](WakeState& s) { s.audioPending = true; }, 100},
        WakeCase{"input came or the picture was lost", [](WakeState& s) { s.drawPending = true; }, 100}));

using OnARig = enginetest::RigTest;

// The engine's state, as the window asks it, for a screen at rest and for each kind of work on it.
TEST_F(OnARig, AScreenAtRestSleepsUntilInputAndEachKindOfWorkWakesIt) {
    auto l = layer();
    auto img = eng().newImage("red.png");
    l->insert(img);
    auto anim = eng().newAnimation({"f1.png", "f2.png"});
    l->insert(anim);
    // Lets the work raised by building the screen run out first. The animation is on stage but not
    // playing, so it does not keep the loop awake.
    rig.advance(1000);
    EXPECT_EQ(nextWake(eng().wakeState()), std::nullopt) << "at rest";

    clock().timer(500, "later", [] {});
    EXPECT_EQ(nextWake(eng().wakeState()), clock().now() + 500);
    anim->playLoop();
    // The flag is read directly because `nextWake` would give the same answer for several kinds of
    // work.
    EXPECT_TRUE(eng().wakeState().animationsPlaying);
    // A looping animation has no end of its own; unless stopped, it would keep the last check from
    // finding the screen at rest.
    anim->stopAt(1);
    clock().tweenTo(img, {.x = 10}, {.time = 100});
    EXPECT_TRUE(eng().wakeState().tweensRunning);
    // 700 ms is past both the timer at 500 and the tween's 100.
    rig.advance(700);
    EXPECT_EQ(nextWake(eng().wakeState()), std::nullopt) << "at rest again once the work is done";
}

// ---- The application's life.

// An application that notes when it is made, started and let go, and every system event it hears.
struct Noter : Application {
    Noter(Engine& e, std::vector<std::string>& notes) : engine(e), notes(notes) { notes.push_back("made"); }
    ~Noter() override {
        // The listener holds `this`, so it has to go before the object does.
        engine.removeSystemListener("note");
        notes.push_back("let go");
    }
    void start() override {
        // Noted ahead of the registration, so `start` comes before any system event in the list.
        notes.push_back("start");
        engine.addSystemListener("note", [this](const SystemEvent& s) { notes.push_back(s.type); });
    }
    // This and `query` give answers that differ from the empty object and the null which the
    // session returns when it has no application.
    nlohmann::json dumpState() const override { return {{"screen", "noter"}}; }
    nlohmann::json query(const std::string& words) const override { return words; }
    // Both references belong to the caller and must outlive the application, whose destructor
    // still uses them.
    Engine& engine;
    std::vector<std::string>& notes;
};

TEST(Session, HeadlessStartsAndEndsInTheOrderEveryPlatformKeeps) {
    std::vector<std::string> notes;
    const RunOptions opt = enginetest::scriptedRun("session", "suspend\nresume\nwait 100\n");
    // Keeps the run's own output out of the test's; the matching `GetCapturedStdout` below ends
    // the capture.
    testing::internal::CaptureStdout();
    const int code = runHeadless(opt, enginetest::testAssets(), [&](Engine& e) {
        notes.push_back("factory");
        return std::make_unique<Noter>(e, notes);
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // `applicationExit` ahead of `let go` shows that the application is still alive and listening
    // when the exit is announced.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"factory", "made", "start", "applicationStart", "applicationSuspend",
                                        "applicationResume", "applicationExit", "let go"}));
}

TEST_F(OnARig, TheSessionStandsInForTheApplicationBeforeAndAfterItAndEndsOnce) {
    std::vector<std::string> notes;
    {
        Session session(eng());
        // Taken before the start and used after the end: the reference stays valid for the
        // session's whole life and passes calls on to the application while there is one.
        Application& app = session.application();
        EXPECT_EQ(app.dumpState(), nlohmann::json::object()) << "before the application is made";
        EXPECT_EQ(app.query("x"), nullptr);
        session.start([&](Engine& e) { return std::make_unique<Noter>(e, notes); });
        EXPECT_EQ(app.dumpState()["screen"], "noter");
        EXPECT_EQ(app.query("x"), "x");
        session.end();
        // The second call must do nothing, and so must the session's destructor at the closing
        // brace.
        session.end();
        EXPECT_EQ(app.dumpState(), nlohmann::json::object()) << "after it is let go";
    }
    EXPECT_EQ(notes,
              (std::vector<std::string>{"made", "start", "applicationStart", "applicationExit", "let go"}))
        << "once, however often it is ended";

    notes.clear();
    {
        Session session(eng());
        session.start([&](Engine& e) { return std::make_unique<Noter>(e, notes); });
    }
    EXPECT_EQ(notes.back(), "let go") << "a session that goes out of use ends its application";
    // With no call to `end`, the destructor alone has to announce the exit and then let the
    // application go, in that order.
    EXPECT_EQ(notes[notes.size() - 2], "applicationExit");
}

// ---- A frame on a real clock.

struct StallCase {
    const char* name;
    // The wall time since the last frame, the wait the host had planned, and how far the engine's
    // clock should move, in milliseconds.
    double elapsedMs, plannedMs, advancedMs;
};
void PrintTo(const StallCase& c, std::ostream* os) {
    *os << c.name;
}

class Stall : public enginetest::RigTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(Stall, TheClockMovesByTheWallTimeAStallClampedBeyondThePlannedWait) {
    const auto& c = GetParam();
    // The stepper starts at wall time 1000, while the engine's clock has its own count; only
    // differences are compared.
    FrameStepper stepper(eng(), 1000);
    const double before = clock().now();
    stepper.step(1000 + c.elapsedMs, c.plannedMs);
    EXPECT_DOUBLE_EQ(clock().now() - before, c.advancedMs);
    EXPECT_DOUBLE_EQ(stepper.clockAt(), 1000 + c.elapsedMs) << "the next frame counts from the wall time";
}

// Stands for a sleep with no due time; an infinite plan leaves the clamp nothing to cut.
constexpr double kNoWait = std::numeric_limits<double>::infinity();

// The clock moves by at most the planned wait plus 250 ms and never backwards. A 5000 ms stall on
// a 16 ms plan gives 266, while 3000 on a plan of 2990 stays under 3240 and counts in full. An
// elapsed time of -5 gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, Stall,
                         ::testing::Values(StallCase{"a frame on time", 16, 16, 16},
                                           StallCase{"a late frame within the clamp", 200, 16, 200},
                                           StallCase{"a stall", 5000, 16, 266},
                                           StallCase{"a browser's frames plan no wait", 5000, 0, 250},
                                           StallCase{"a long wait planned", 3000, 2990, 3000},
                                           StallCase{"asleep with nothing due", 60000, kNoWait, 60000},
                                           StallCase{"a clock that went back", -5, 16, 0}));

TEST_F(OnARig, AFrameIsDrawnOnlyWhenItsDrawListChangedOrThePictureWasLost) {
    auto img = eng().newImage("red.png");
    layer()->insert(img);
    FrameStepper stepper(eng(), 0);
    // `toDraw` offers a list when the screen needs one, and `drawn` then confirms it as the
    // picture now showing, against which the next call compares.
    ASSERT_NE(stepper.toDraw(false), nullptr) << "the first frame";
    stepper.drawn();
    EXPECT_EQ(stepper.toDraw(false), nullptr) << "nothing changed";
    EXPECT_NE(stepper.toDraw(true), nullptr) << "the picture was lost";
    stepper.drawn();
    img->x = 5;
    const DrawList* moved = stepper.toDraw(false);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->size(), 1u);
    stepper.drawn();
    // Assigning an equal value leaves the draw list the same, and it is the list that decides, not
    // the assignment.
    img->x = 5;
    EXPECT_EQ(stepper.toDraw(false), nullptr) << "set to what it was";
}

TEST_F(OnARig, CatchingUpAfterASleepMovesTheClockInFull) {
    FrameStepper stepper(eng(), 1000);
    // `step` with no planned wait would cut these 60000 ms to 250; `catchUp` applies them whole.
    stepper.catchUp(61000);
    EXPECT_DOUBLE_EQ(clock().now(), 60000);
    EXPECT_DOUBLE_EQ(stepper.clockAt(), 61000);
}

// ---- Touch ids.

TEST(TouchIds, EachFingerHasAnIdOfItsOwnUntilItLiftsAndTheMouseIsTouchOne) {
    TouchIds ids;
    // A finger is known by two numbers, device and finger, so `a` and `other` are different
    // although both are finger 1.
    const TouchIds::Finger a{7, 1}, b{7, 2}, other{8, 1};
    EXPECT_EQ(ids.finger(a, TouchPhase::Moved), std::nullopt) << "first seen moving";
    // Finger ids begin at 2, because 1 is the mouse's.
    EXPECT_EQ(ids.finger(a, TouchPhase::Began), 2);
    EXPECT_EQ(ids.finger(b, TouchPhase::Began), 3);
    EXPECT_EQ(ids.finger(other, TouchPhase::Began), 4) << "the same finger number on another device";
    EXPECT_EQ(ids.finger(a, TouchPhase::Moved), 2);
    EXPECT_EQ(ids.finger(a, TouchPhase::Ended), 2);
    EXPECT_EQ(ids.finger(a, TouchPhase::Ended), std::nullopt) << "forgotten once lifted";
    EXPECT_EQ(ids.finger(b, TouchPhase::Cancelled), 3);
    // Ids are not handed out again: 2 is free by now, yet the new touch gets 5.
    EXPECT_EQ(ids.finger(a, TouchPhase::Began), 5) << "a finger down again is a new touch";

    // The mouse counts as a touch only while its button is down, so moves before the press and
    // after the release give nothing.
    EXPECT_EQ(ids.mouseMove(), std::nullopt);
    EXPECT_EQ(ids.mouseButton(false), std::nullopt) << "a release without its press";
    EXPECT_EQ(ids.mouseButton(true), TouchPhase::Began);
    EXPECT_EQ(ids.mouseMove(), TouchPhase::Moved);
    EXPECT_EQ(ids.mouseButton(false), TouchPhase::Ended);
    EXPECT_EQ(ids.mouseMove(), std::nullopt);
}

TEST(TouchIds, PixelsStretchToTheLogicalScreenOnEachAxis) {
    // The logical screen is 1280 by 800 and each axis scales by itself: 320 of 640 gives 640, and
    // 100 of 400 gives 200.
    EXPECT_DOUBLE_EQ(toLogical(320, 100, 640, 400).x, 640);
    EXPECT_DOUBLE_EQ(toLogical(320, 100, 640, 400).y, 200);
    EXPECT_DOUBLE_EQ(toLogical(0.5, 0.25, 1, 1).x, 640) << "coordinates normalised to the surface";
    EXPECT_DOUBLE_EQ(toLogical(0.5, 0.25, 1, 1).y, 200);
    EXPECT_DOUBLE_EQ(toLogical(3, 3, 0, 0).x, 3 * 1280) << "a surface of no size counts as one pixel";
}

}  // namespace
