// What the window's loop decides by: whether a frame would draw anything new (the draw list), when the
// engine next has work (so the loop may sleep until then) and the pacing of frames on a real clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RigFixture.h"
#include "engine/DrawList.h"
#include "engine/FramePacer.h"
#include "engine/desktop/VirtualAudio.h"

using namespace engine;
using enginetest::RigTest;

namespace {

// A small screen: a picture, a stopped animation and a text, and above the layer a group that receives
// objects later (as the star bursts do).
struct Screen {
    Screen() : rig(enginetest::testAssets(), enginetest::freshDir("docs"), 7) {
        auto& e = rig.engine();
        auto l = e.newGroup("sceneGroup");
        e.root().insert(l);
        pic = e.newImageRect("red.png", 100, 50);
        pic->x = 10;
        l->insert(pic);
        anim = e.newAnimation({"f1.png", "f2.png", "f3.png"});
        anim->x = 300;
        l->insert(anim);
        text = e.newText("Hi", "Any Font", 20);
        l->insert(text);
        above = e.newGroup("above");
        e.root().insert(above);
    }
    Engine& eng() { return rig.engine(); }
    DrawList now() {
        DrawList out;
        collectDrawList(eng().root(), out);
        return out;
    }
    headless::Rig rig;
    std::shared_ptr<Image> pic;
    std::shared_ptr<Animation> anim;
    std::shared_ptr<Text> text;
    std::shared_ptr<Group> above;
};

struct Change {
    const char* name;
    std::function<void(Screen&)> act;
    bool looksDifferent;
};
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class DrawListChange : public ::testing::TestWithParam<Change> {};

TEST_P(DrawListChange, DiffersWhenAndOnlyWhenTheFrameLooksDifferent) {
    Screen s;
    const DrawList before = s.now();
    ASSERT_EQ(before.size(), 3u);
    GetParam().act(s);
    EXPECT_EQ(s.now() != before, GetParam().looksDifferent);
}

const Change kChanges[] = {
    {"nothing", [](Screen&) {}, false},
    {"a frame with nothing due", [](Screen& s) { s.rig.advance(100); }, false},
    {"moved", [](Screen& s) { s.pic->x += 1; }, true},
    {"turned", [](Screen& s) { s.pic->rotation = 5; }, true},
    {"scaled", [](Screen& s) { s.pic->yScale = 2; }, true},
    {"faded", [](Screen& s) { s.pic->alpha = 0.5; }, true},
    {"hidden", [](Screen& s) { s.pic->visible = false; }, true},
    {"its layer moved", [](Screen& s) { s.pic->parent()->y = 3; }, true},
    {"another picture of the animation", [](Screen& s) { s.anim->stopAt(2); }, true},
    {"the same picture shown again", [](Screen& s) { s.anim->stopAt(1); }, false},
    {"an animation playing for three frames",
     [](Screen& s) {
         s.anim->playLoop();
         s.rig.advance(3 * kFrameMs);
     },
     true},
    {"an animation playing for two frames",
     [](Screen& s) {
         s.anim->playLoop();
         s.rig.advance(2 * kFrameMs);
     },
     false},
    {"new text", [](Screen& s) { s.text->setText("Ho"); }, true},
    {"text tinted",
     [](Screen& s) {
         s.text->color = {1, 0, 0, 1};
     },
     true},
    {"a tween's step",
     [](Screen& s) {
         s.eng().clock().tweenTo(s.pic, {.x = 500}, {.time = 1000});
         s.rig.advance(kFrameMs);
     },
     true},
    {"a star inserted above the layers", [](Screen& s) { s.above->insert(s.eng().newImage("f1.png")); },
     true},
    {"a picture that failed to load inserted",
     [](Screen& s) { s.above->insert(s.eng().newImage("missing.png")); }, false},
    {"an object removed", [](Screen& s) { s.pic->parent()->remove(s.pic.get()); }, true},
    {"stacking order changed", [](Screen& s) { s.pic->parent()->toFront(s.pic.get()); }, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, DrawListChange, ::testing::ValuesIn(kChanges));

TEST(DrawList, WhatIsNotDrawnDoesNotCount) {
    Screen s;
    s.pic->visible = false;
    s.text->alpha = 0;
    const DrawList before = s.now();
    ASSERT_EQ(before.size(), 1u);
    s.pic->x = 500;
    s.text->setText("Ho");
    s.above->visible = false;
    s.above->insert(s.eng().newImage("f1.png"));
    EXPECT_EQ(s.now(), before);
}

TEST(DrawList, ADrawnFrameKeepsItsTexturesSoNoNewOneTakesTheirPlace) {
    Screen s;
    auto& text = s.text;
    const DrawList shown = s.now();
    const Texture* old = shown[2].texture.get();
    text->setText("Ho");
    text->setText("Hi");  // the same words in a texture of its own
    const DrawList again = s.now();
    EXPECT_NE(again[2].texture.get(), old);
    EXPECT_NE(again, shown);
}

// ---- When the engine next has work.

using NextWork = RigTest;

TEST_F(NextWork, NothingWhenQuietElseTheEarliestDueTimeOrNowForWorkEveryFrame) {
    EXPECT_EQ(eng().nextWork(), std::nullopt);
    auto h = clock().timer(500, "t", [] {});
    EXPECT_EQ(eng().nextWork(), 500);
    clock().timer(200, "u", [] {});
    EXPECT_EQ(eng().nextWork(), 200);
    rig.advance(250);
    EXPECT_EQ(eng().nextWork(), 500);
    clock().cancel(h);
    EXPECT_EQ(eng().nextWork(), std::nullopt) << "a cancelled timer is no work";

    auto l = layer();
    auto img = eng().newImage("red.png");
    l->insert(img);
    clock().tweenTo(img, {.x = 100}, {.time = 300, .delay = 1000});
    EXPECT_EQ(eng().nextWork(), 1250) << "a tween waiting for its start";
    rig.advance(1000);
    EXPECT_EQ(eng().nextWork(), clock().now()) << "a tween under way steps every frame";
    rig.advance(400);
    EXPECT_EQ(eng().nextWork(), std::nullopt);

    auto anim = eng().newAnimation({"f1.png", "f2.png"});
    anim->playLoop();
    EXPECT_EQ(eng().nextWork(), std::nullopt) << "an animation off stage does not play";
    l->insert(anim);
    EXPECT_EQ(eng().nextWork(), clock().now());
    anim->stopAt(1);
    EXPECT_EQ(eng().nextWork(), std::nullopt);
    anim->playOnce();
    rig.advance(3 * kFrameMs);
    EXPECT_EQ(anim->playState(), PlayState::Stopped);
    EXPECT_EQ(eng().nextWork(), std::nullopt) << "played once to its end";

    clock().addFrameListener("perFrame", [](double) {});
    EXPECT_EQ(eng().nextWork(), clock().now());
    clock().removeFrameListener("perFrame");
    clock().postNextFrame("soon", [] {});
    EXPECT_EQ(eng().nextWork(), clock().now());
    rig.advance(kFrameMs);
    EXPECT_EQ(eng().nextWork(), std::nullopt);
}

TEST_F(NextWork, ASoundPlayingIsDueAtItsEnd) {
    const double at = clock().now();
    eng().audio().play(eng().audio().loadSound("beep.wav"), 0);
    std::string err;
    const double ms = VirtualAudio::decodedLengthMs(enginetest::testAssets() / "beep.wav", err);
    ASSERT_GT(ms, 0) << err;
    ASSERT_TRUE(eng().nextWork());
    EXPECT_DOUBLE_EQ(*eng().nextWork(), at + ms);
}

// ---- Frame pacing on a simulated clock.

struct Display {
    int refreshHz;     // 0: unknown
    double presentMs;  // how long a present takes
    bool everyFramePresents;
};

// Runs `frames` frames the way the window's loop does: each waits, in whole milliseconds rounded up,
// until the pacer lets it start, draws for 3 ms and presents. Returns the frames' start times.
std::vector<double> simulate(const Display& d, int frames) {
    FramePacer pacer(kFrameMs);
    pacer.setRefreshRate(d.refreshHz);
    std::vector<double> starts;
    double now = 1000.25;
    const double vblank = d.refreshHz > 0 ? 1000.0 / d.refreshHz : 0;
    for (int i = 0; i < frames; ++i) {
        const double at = pacer.nextFrameAt();
        if (now < at)
            now += std::ceil(at - now);
        starts.push_back(now);
        now += 3;  // drawing
        double present = -1;
        if (d.everyFramePresents || i % 3 == 0) {
            const double before = now;
            if (d.presentMs > 0 && vblank > 0)
                now = std::ceil(now / vblank) * vblank;  // waits for the next refresh
            else
                now += d.presentMs;
            present = now - before;
        }
        pacer.frameDone(starts.back(), present);
    }
    return starts;
}

class Pacing : public ::testing::TestWithParam<Display> {};

TEST_P(Pacing, NeverMoreThanSixtyFramesASecond) {
    const auto starts = simulate(GetParam(), 600);
    const double span = starts.back() - starts.front();
    EXPECT_GE(span, 599 * kFrameMs - 1) << "600 frames take at least ten seconds";
    EXPECT_LE(span, 599 * kFrameMs * 1.02) << "and not much more: the frames keep to the rate";
    for (std::size_t i = 1; i < starts.size(); ++i)
        ASSERT_GE(starts[i] - starts[i - 1], kFrameMs - 1.0 - 1e-9) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Displays, Pacing,
                         ::testing::Values(Display{0, 0.1, true},    // vsync not honoured
                                           Display{60, 0.1, true},   // asked for, not honoured
                                           Display{60, 1, true},     // a display that waits, 60 Hz
                                           Display{144, 1, true},    // a fast display that waits
                                           Display{60, 1, false}));  // only every third frame presents

TEST(Pacing, ADisplayThatWaitsAtSixtyHertzPacesTheFramesItself) {
    FramePacer pacer(kFrameMs);
    pacer.setRefreshRate(60);
    double t = 0;
    for (int i = 0; i < 5; ++i, t += kFrameMs)
        pacer.frameDone(t, 12);  // each present waited 12 ms for the refresh
    EXPECT_TRUE(pacer.displayPaces());
    // The next refresh may come a little before the schedule's time: the frame may start then.
    EXPECT_LT(pacer.nextFrameAt(), t - kFrameMs + kFrameMs - 1);
    pacer.frameDone(t, -1);  // a frame that drew nothing did not wait for the display
    EXPECT_FALSE(pacer.displayPaces());
    EXPECT_GE(pacer.nextFrameAt(), t + kFrameMs - 1);
}

TEST(Pacing, AFrameAfterALongSleepStartsAtOnceAndTheScheduleFollowsIt) {
    FramePacer pacer(kFrameMs);
    pacer.frameDone(0, 0.1);
    EXPECT_NEAR(pacer.nextFrameAt(), kFrameMs - 1, 1e-9);
    pacer.frameDone(16, 0.1);
    EXPECT_NEAR(pacer.nextFrameAt(), 2 * kFrameMs - 1, 1e-9) << "on the schedule";
    pacer.frameDone(5000, 0.1);  // woken by a timer five seconds later
    EXPECT_NEAR(pacer.nextFrameAt(), 5000 + kFrameMs - 1, 1e-9);
}

}  // namespace
