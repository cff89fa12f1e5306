// The clock: firing order, exact due times, handles, repeating timers, tweens and frame listeners.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "RigFixture.h"

using namespace engine;
using enginetest::RigTest;

namespace {

// Checks a clock that runs timers, posted calls, tweens and frame listeners when it is told to
// move forward. A test schedules work, often with callbacks from note(), which append a name and
// the clock's time to log. Then advanceTo() runs what has come due, and the test compares log with
// the list it expects. The last tests move the same clock through the rig instead, which turns
// waits into whole frames.
struct Fired {
    std::string what;
    double at;
    // Compares the times as exact doubles, so an expected list also demands that a callback sees
    // its due time and not one close to it.
    bool operator==(const Fired&) const = default;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Fired. A failed
// comparison then prints entries such as A@50.
void PrintTo(const Fired& f, std::ostream* os) {
    *os << f.what << "@" << f.at;
}

class ClockTest : public RigTest {
  protected:
    // The object goes on a layer because a tween ends once its object has been removed, as a test
    // below shows.
    std::shared_ptr<Image> onStage(double x = 0) {
        auto img = eng().newImage("red.png");
        img->x = x;
        layer()->insert(img);
        return img;
    }
    std::vector<Fired> log;
    // Copies the name, since the string passed in may be gone when the callback runs. The time is
    // read at the call, not here.
    std::function<void()> note(const std::string& what) {
        return [this, what] { log.push_back({what, clock().now()}); };
    }
};

TEST_F(ClockTest, OneFrameRunsEverythingInDueOrderThenCreationOrderAtExactTimes) {
    auto img = onStage();
    clock().timer(50, "A", note("A"));
    clock().timer(20, "B", [this] {
        note("B")();
        clock().timer(10, "G", note("G"));  // due inside this same frame
    });
    clock().post(50, "C", note("C"));
    clock().timer(50, "D", note("D"));
    // Ends at 20 like B but was created after it, so E follows B. G then comes at 30, because the
    // clock reads 20 while B runs although it is on its way to 100.
    clock().tweenTo(img, {.x = 10}, {.time = 20, .onComplete = note("E")});
    clock().timer(0, "F", note("F"));
    clock().addFrameListener("frame", [this](double now) { log.push_back({"frame", now}); });

    clock().advanceTo(100);

    const std::vector<Fired> want = {{"F", 0},  {"B", 20}, {"E", 20}, {"G", 30},
                                     {"A", 50}, {"C", 50}, {"D", 50}, {"frame", 100}};
    EXPECT_EQ(log, want);
    EXPECT_EQ(img->x, 10);
}

TEST_F(ClockTest, TiesFollowCreationEvenWhenALaterTimerReusesAnEarlierSlot) {
    clock().timer(5, "early", note("early"));
    clock().timer(40, "second", note("second"));
    clock().advanceTo(10);                      // "early" fires and frees its slot
    clock().timer(30, "third", note("third"));  // due at 40 as well, in the freed slot
    clock().advanceTo(50);
    // Breaking the tie by slot would put "third" first, as it sits in the slot that "early" gave
    // up.
    const std::vector<Fired> want = {{"early", 5}, {"second", 40}, {"third", 40}};
    EXPECT_EQ(log, want);
}

TEST_F(ClockTest, CancelOfFiredCancelledUnsetOrStaleHandlesSaysNoAndTouchesNothing) {
    Handle fired = clock().timer(10, "fired", note("fired"));
    Handle twice = clock().timer(500, "twice", note("twice"));
    Handle tween = clock().tweenTo(onStage(), {.x = 5}, {.time = 10});
    clock().advanceTo(20);
    EXPECT_TRUE(clock().cancel(twice));
    // The freed slot is reused: the stale handle must not reach the new timer.
    Handle reuser = clock().timer(100, "reuser", note("reuser"));
    // The rest of the test proves something only if the slot really is reused. A handle must
    // therefore hold more than its slot to be told from the new one.
    ASSERT_EQ(reuser.slot, twice.slot);

    for (Handle h : {fired, twice, tween, Handle{}}) {
        EXPECT_FALSE(clock().cancel(h));
        EXPECT_FALSE(clock().pending(h));
    }
    EXPECT_TRUE(clock().pending(reuser));
    clock().advanceTo(1000);
    // The new timer was set at 20, so it fires at 20 + 100 = 120. It would be missing if a stale
    // handle had cancelled it.
    const std::vector<Fired> want = {{"fired", 10}, {"reuser", 120}};
    EXPECT_EQ(log, want);  // the cancelled timer never fired
}

TEST_F(ClockTest, RepeatingTimersFireEachPeriodUntilCountOrCancel) {
    // The last argument is the number of calls. A count of 0, as used below, repeats until the
    // timer is cancelled.
    clock().timer(100, "three", note("three"), 3);
    Handle forever;
    int n = 0;
    // The callback reads the handle by reference, as it is assigned only after timer() returns and
    // the first call comes later.
    forever = clock().timer(
        150, "forever",
        [&] {
            if (++n == 2) {
                // A repeating timer still counts as pending during its own call, so cancel says
                // yes here, unlike for a one-shot timer that has fired. The calls at 150 and 300
                // make n 2, and none follows at 450.
                EXPECT_TRUE(clock().cancel(forever));  // from inside its own call
            }
        },
        0);
    for (int t = 50; t <= 1000; t += 50)
        clock().advanceTo(t);
    const std::vector<Fired> want = {{"three", 100}, {"three", 200}, {"three", 300}};
    EXPECT_EQ(log, want);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(clock().pendingTimers().empty());
}

TEST_F(ClockTest, PendingTimersListNameAndDueTime) {
    clock().timer(300, "late", [] {});
    clock().timer(100, "soon", [] {});
    clock().post(50, "a sound", [] {});  // not a timer
    const auto p = clock().pendingTimers();
    ASSERT_EQ(p.size(), 2u);
    // Sorted by due time: "soon" was created second but is listed first.
    EXPECT_EQ(p[0].name, "soon");
    EXPECT_EQ(p[0].due, 100);
    EXPECT_EQ(p[1].name, "late");
}

// One moment in a tween of x from 0 to 100 that lasts 100 ms: the x expected at the time at, and
// how many completions have come by then.
struct TweenCase {
    Ease ease;
    double delay, at, wantX;
    int wantDone;
};

// Names the case by its ease, delay and time in test listings.
void PrintTo(const TweenCase& c, std::ostream* os) {
    *os << (c.ease == Ease::Linear ? "linear" : "in-out quad") << " delay " << c.delay << " at " << c.at;
}

class TweenAt : public ClockTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenAt, ValueAndCompletionAtAGivenTime) {
    const auto c = GetParam();
    auto img = onStage(0);
    int done = 0;
    clock().tweenTo(img, {.x = 100},
                    {.time = 100, .delay = c.delay, .ease = c.ease, .onComplete = [&] { ++done; }});
    clock().advanceTo(c.at);
    EXPECT_DOUBLE_EQ(img->x, c.wantX);
    EXPECT_EQ(done, c.wantDone);
    // Goes far past the end to show that x rests on its target and that the completion is not
    // delivered twice.
    clock().advanceTo(c.at + 500);
    EXPECT_EQ(img->x, 100);
    EXPECT_EQ(done, 1);
}

// In-out quad is 2t² up to the middle and mirrors that after it: t = 0.25 gives 0.125, so x is
// 12.5, and t = 0.75 gives 1 - 0.125, so 87.5. With a delay of 50, time 100 is (100 - 50) / 100,
// half way.
INSTANTIATE_TEST_SUITE_P(Cases, TweenAt,
                         ::testing::Values(TweenCase{Ease::Linear, 0, 99, 99, 0},       // just before the end
                                           TweenCase{Ease::Linear, 0, 100, 100, 1},     // at the end
                                           TweenCase{Ease::Linear, 0, 101, 100, 1},     // just after
                                           TweenCase{Ease::InOutQuad, 0, 50, 50, 0},    // eased midpoint
                                           TweenCase{Ease::InOutQuad, 0, 25, 12.5, 0},  // slow start
                                           TweenCase{Ease::InOutQuad, 0, 75, 87.5, 0},  // slow finish
                                           TweenCase{Ease::Linear, 50, 40, 0, 0},       // still waiting
                                           TweenCase{Ease::Linear, 50, 100, 50, 0}));  // half way after delay

TEST_F(ClockTest, TweenFromJumpsAtOnceAndComesBackToThePresentValues) {
    auto img = onStage(100);
    img->alpha = 1;
    clock().tweenFrom(img, {.x = 0, .alpha = 0}, {.time = 100});
    EXPECT_EQ(img->x, 0);
    EXPECT_EQ(img->alpha, 0);
    clock().advanceTo(50);
    EXPECT_DOUBLE_EQ(img->x, 50);
    EXPECT_DOUBLE_EQ(img->alpha, 0.5);
    clock().advanceTo(100);
    EXPECT_EQ(img->x, 100);
    EXPECT_EQ(img->alpha, 1);
}

TEST_F(ClockTest, TweenOfARemovedObjectNeitherStepsNorCompletes) {
    auto img = onStage(0);
    int done = 0;
    Handle h = clock().tweenTo(img, {.x = 100}, {.time = 100, .onComplete = [&] { ++done; }});
    clock().advanceTo(50);
    // The test still holds the image, so the tween ends because of the removal and not because the
    // object died. The advance to 60 runs while it is off its parent.
    img->parent()->remove(img.get());
    clock().advanceTo(60);
    layer()->insert(img);  // back on stage: the tween stays over
    clock().advanceTo(500);
    EXPECT_DOUBLE_EQ(img->x, 50);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(clock().cancel(h));
}

TEST_F(ClockTest, CancelTweensStopsEveryTweenOfOneObject) {
    auto a = onStage(0), b = onStage(0);
    clock().tweenTo(a, {.x = 100}, {.time = 100});
    clock().tweenTo(a, {.y = 100}, {.time = 100});
    clock().tweenTo(b, {.x = 100}, {.time = 100});
    // Counts the tweens ended, here one of x and one of y. The tween of the other object must run
    // on.
    EXPECT_EQ(clock().cancelTweens(a.get()), 2);
    clock().advanceTo(100);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(b->x, 100);
}

TEST_F(ClockTest, FrameListenersInstallOnceRemoveAbsentAndRunOncePerFrame) {
    int calls = 0;
    EXPECT_TRUE(clock().addFrameListener("f", [&](double) { ++calls; }));
    // A name already in use is refused and the first listener stays. Adding 100 would show if the
    // second one ever ran.
    EXPECT_FALSE(clock().addFrameListener("f", [&](double) { calls += 100; }));
    EXPECT_FALSE(clock().removeFrameListener("absent"));
    clock().advanceTo(10);
    clock().advanceTo(20);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(clock().removeFrameListener("f"));
    clock().advanceTo(30);
    EXPECT_EQ(calls, 2);
}

TEST_F(ClockTest, SomethingReplayingItselfAtOnceRunsOncePerFrameInsteadOfSpinning) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // Work that falls due within the span being advanced runs in that same advance, as G does
        // above. Putting it off to the next frame keeps this from looping inside one call.
        clock().postNextFrame("again", again);
    };
    clock().postNextFrame("again", again);
    for (int i = 1; i <= 5; ++i)
        clock().advanceTo(i * 10.0);
    EXPECT_EQ(runs, 5);
}

// The headless rig runs whole frames: however a span of time is split into waits, the same frames run
// and a timer due at the span's end fires in its last frame.
struct Split {
    const char* name;
    std::vector<double> waits;
    std::uint64_t frames;  // whole frames in the span
    double now;            // the clock after the last frame
};
void PrintTo(const Split& c, std::ostream* os) {
    *os << c.name;
}
class RigWaits : public RigTest, public ::testing::WithParamInterface<Split> {};

TEST_P(RigWaits, RunWholeFramesWhateverTheSplit) {
    int fired = 0;
    clock().timer(1000, "atOneSecond", [&] { ++fired; });
    for (double ms : GetParam().waits)
        rig.advance(ms);
    EXPECT_EQ(eng().frameCount(), GetParam().frames);
    EXPECT_NEAR(clock().now(), GetParam().now, 1e-9);
    // The expectation comes from the clock itself: after one 30 ms wait it stands at one frame and
    // the timer must still be waiting.
    EXPECT_EQ(fired, clock().now() >= 1000 ? 1 : 0);
}

// Time short of a frame is carried over. 999 ms run 59 frames, up to 983.33, and leave 15.67; the
// next 1 ms makes that 16.67, the 60th frame.
INSTANTIATE_TEST_SUITE_P(
    Splits, RigWaits,
    ::testing::Values(Split{"one wait of 30 ms", {30}, 1, kFrameMs},
                      Split{"three waits of 10 ms", {10, 10, 10}, 1, kFrameMs},
                      Split{"less than a frame", {16}, 0, 0}, Split{"one second at once", {1000}, 60, 1000},
                      Split{"999 ms then 1 ms", {999, 1}, 60, 1000},
                      Split{"a thousand waits of 1 ms", std::vector<double>(1000, 1.0), 60, 1000}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "less than a
        // frame" becomes less_than_a_frame.
        std::string n = info.param.name;
        for (char& c : n)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

// A timer started on any frame and due on a later frame's end fires in that frame, however the frame
// lengths and its delay round.
TEST_F(RigTest, TimersDueOnAFrameEndFireInThatFrameFromAnyStart) {
    for (const double delay : {100.0, 300.0, 500.0, 1000.0, 2000.0}) {
        for (int start = 0; start < 300; ++start) {
            int fired = 0;
            clock().timer(delay, "due", [&] { ++fired; });
            // The two waits together end one frame short of the due time and leave the rig a part
            // of a frame to carry. For 100 ms, 76.33 runs four frames, the 7 completes the fifth,
            // and the timer must wait for the sixth.
            rig.advance(delay - kFrameMs - 7);
            rig.advance(7);
            ASSERT_EQ(fired, 0) << delay << " ms from frame " << start;
            rig.advance(kFrameMs);
            ASSERT_EQ(fired, 1) << delay << " ms from frame " << start;
            rig.advance(kFrameMs);  // the next start is one frame further on
        }
    }
}

}  // namespace
