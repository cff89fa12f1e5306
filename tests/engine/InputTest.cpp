// Touch routing (hit testing by boxes and by shapes, consuming handlers, focus), key listeners and
// life-cycle events.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RigFixture.h"

using namespace engine;
using enginetest::RigTest;

namespace {

// The fixture for most tests here: a test stacks buttons on the rig's layers, injects a touch at a
// point and compares the whole log with what it expects. No frame is advanced between the two,
// because handlers run inside injectTouch. Later inserts lie on top, so the order of the button()
// calls decides which object is asked first.
class InputTest : public RigTest {
  protected:
    // A 40 x 20 image at (x, y) that records the touches it gets and consumes them when told to.
    std::shared_ptr<Image> button(const std::string& n, double x, double y, bool consume,
                                  std::shared_ptr<Group> into = nullptr) {
        auto img = eng().newImage("red.png");
        img->name = n;
        img->x = x;
        img->y = y;
        // The handler outlives this call, so it keeps its own copies of the name and the answer;
        // only the log is reached through the fixture. Its listener name is the button's name plus
        // "Touch", which tests use to remove it or to clash with it.
        img->addTouchListener(n + "Touch", [this, n, consume](TouchEvent& e) {
            got.push_back(n + ":" + toString(e.phase));
            return consume;
        });
        (into ? into : layer())->insert(img);
        // The caller's pointer keeps the image alive even after a test takes it off its parent.
        return img;
    }
    // Entries read "name:phase" in the order the handlers ran, so one comparison checks who was
    // called, how often and in what order.
    std::vector<std::string> got;
};

// One run of the stacking test: the answer of the top button's handler and the complete log that
// must follow from it.
struct Shield {
    bool topConsumes;
    std::vector<std::string> want;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Shield& s, std::ostream* os) {
    *os << (s.topConsumes ? "top consumes" : "top passes on");
}

// InputTest is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test base.
class Consuming : public InputTest, public ::testing::WithParamInterface<Shield> {};

TEST_P(Consuming, TopmostFirstAndAConsumingHandlerShieldsWhatLiesBeneath) {
    // Covers x 0..40, y 0..20. The top button covers x 10..50, y 5..25, so the touch at (20, 10)
    // is inside both, and inside the plain image between them.
    button("bottom", 0, 0, true);
    auto plain = eng().newImage("red.png");  // no listener: does not block
    layer()->insert(plain);
    button("top", 10, 5, GetParam().topConsumes);
    eng().injectTouch(TouchPhase::Began, 20, 10);
    // Bottom would consume too, but when top consumes it must not even be asked, hence a log of
    // one entry.
    EXPECT_EQ(got, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Consuming,
                         ::testing::Values(Shield{true, {"top:began"}},
                                           Shield{false, {"top:began", "bottom:began"}}));

TEST_F(InputTest, HiddenTransparentAndRemovedObjectsAreNotHit) {
    // The others are put over this one at the same place and would consume the touch. If one of
    // them were hit by mistake, its name would be logged and "bottom" would be missing.
    auto bottom = button("bottom", 0, 0, true);
    auto hidden = button("hidden", 0, 0, true);
    hidden->visible = false;
    auto clear = button("clear", 0, 0, true);
    clear->alpha = 0;
    // The child put in this group stays visible itself, which checks that a hidden parent takes
    // its children out of hit testing.
    auto g = layer("g");
    g->visible = false;
    button("inHidden", 0, 0, true, g);
    auto gone = button("gone", 0, 0, true);
    // The shared pointer still holds the image and its listener, so being off the stage is the
    // sole reason it is not hit.
    gone->parent()->remove(gone.get());
    eng().injectTouch(TouchPhase::Began, 5, 5);
    EXPECT_EQ(got, std::vector<std::string>{"bottom:began"});
}

TEST_F(InputTest, HitTestingFollowsNestedGroupTransformsAndRotation) {
    auto outer = layer("outer");
    // The two offsets are split over two groups, x on the outer and y on the inner, so a hit test
    // that skipped either level would look in the wrong place.
    outer->x = 100;
    auto inner = eng().newGroup("inner");
    inner->y = 50;
    outer->insert(inner);
    auto img = button("nested", 0, 0, true, inner);  // 40 x 20 at (100, 50) on screen
    // With y pointing down, a quarter turn sends a local point (x, y) to (-y, x). The far corner
    // (40, 20) becomes (-20, 40), which is (80, 90) on screen.
    img->rotation = 90;  // about its top-left corner: now covers x 80..100, y 50..90
    bool groupGot = false;
    // Listens on the group, which has no picture of its own; the flag shows whether a touch got as
    // far as the outermost level.
    outer->addTouchListener("outerTouch", [&](TouchEvent&) { return groupGot = true; });

    eng().injectTouch(TouchPhase::Began, 120, 55);  // where it was before turning
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(groupGot);
    // Undoing the transforms gives the local point (35, 10), inside 40 x 20. The unturned box
    // ended at y 70, so this touch can land only if the rotation is followed.
    eng().injectTouch(TouchPhase::Began, 90, 85);
    EXPECT_EQ(got, std::vector<std::string>{"nested:began"});
    // With its listener gone the image no longer takes the touch, so the same point now reaches
    // the group above it in the tree.
    img->removeTouchListener("nestedTouch");
    eng().injectTouch(TouchPhase::Began, 90, 85);
    EXPECT_TRUE(groupGot) << "a group is hit where its children are";
}

// Images touched by their shape, on pictures of a 10 x 40 opaque bar at the left of a 40 x 40 box (the
// rest clear): "under" at x 100 (bar 100..110), "over" above it at x 85 (bar 85..95, its clear part over
// the other's bar), "wide" at x 300 stretched twice (bar 300..320), and "plain" at x 200 by its box; and
// "solid" at x 400, a 40 x 40 picture opaque all over. All from y 100 to 140.
struct ShapeCase {
    // The touch point in screen units, in the same coordinates as the pictures' places.
    double x, y;
    const char* takes;  // "" for nothing
    const char* why;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.why;
}

// Needs pictures with a known clear part, so it builds its own rig over a fresh asset folder and
// does not use the shared one.
class ShapeTouches : public ::testing::TestWithParam<ShapeCase> {
  protected:
    ShapeTouches() : assets(enginetest::freshDir("assets")), docs(enginetest::freshDir("docs")) {
        std::filesystem::create_directories(assets);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
        // Clear and opaque pixels get the same colour and differ in alpha alone, so a shape can be
        // told from the box by alpha only.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 0));
        // Pixel columns 0 to 9 over the full height; the remaining 30 columns stay clear.
        const SDL_Rect bar{0, 0, 10, 40};
        SDL_FillRect(s, &bar, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        IMG_SavePNG(s, (assets / "bar.png").c_str());
        // The same surface is filled again for the second picture, so bar.png has to be saved
        // before this line.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        IMG_SavePNG(s, (assets / "solid.png").c_str());
        SDL_FreeSurface(s);
        rig = std::make_unique<headless::Rig>(assets, docs, 7);
    }
    // Puts one picture on the stage at y 100. Each call goes on top of the earlier ones, so the
    // order of the calls decides ties between shapes.
    void place(const std::string& n, double x, TouchArea area, double xScale = 1,
               const std::string& file = "bar.png") {
        auto img = rig->engine().newImage(file, area);
        img->name = n;
        img->x = x;
        img->y = 100;
        // A scale of 2 widens the 10 unit bar to 20, so a bar placed at x 300 ends at 320.
        img->xScale = xScale;
        // Adds the bare name and consumes. An empty string then means that nobody took the touch,
        // and two names run together would mean that it went on to a second picture.
        img->addTouchListener(n + "Touch", [this, n](TouchEvent&) {
            got += n;
            return true;
        });
        rig->engine().root().insert(img);
    }
    std::filesystem::path assets, docs;
    std::unique_ptr<headless::Rig> rig;
    std::string got;
};

// The pictures are the same in each case and just the touch point changes, so a case also checks
// that none of the other pictures takes the touch.
TEST_P(ShapeTouches, TheOpaqueImageUnderTheFingerElseTheNearestWithinReach) {
    place("plain", 200, TouchArea::Box);  // loaded first for its box: the shapes share its texture
    place("under", 100, TouchArea::Shape);
    place("over", 85, TouchArea::Shape);
    place("wide", 300, TouchArea::Shape, 2);
    place("solid", 400, TouchArea::Shape, 1, "solid.png");
    rig->engine().injectTouch(TouchPhase::Began, GetParam().x, GetParam().y);
    EXPECT_EQ(got, GetParam().takes);
}

// The distances bracket the reach: 118 is 8 from the lower bar's edge at 110 and hits, 123 is 13
// away and misses. At 105 the upper bar is 10 away, but the lower is opaque under the finger,
// which wins. At 96 the gaps are 1 and 4, at 99 they are 4 and 1, and at 97.5 both are 2.5, so
// stacking decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeTouches,
    ::testing::Values(ShapeCase{105, 120, "under", "on the lower bar, in the upper box's clear part"},
                      ShapeCase{90, 120, "over", "on the upper bar"},
                      ShapeCase{96, 120, "over", "between the bars, nearer the upper"},
                      ShapeCase{99, 120, "under", "between the bars, nearer the lower"},
                      ShapeCase{97.5, 120, "over", "as near both: the topmost"},
                      ShapeCase{118, 120, "under", "beside the lower bar within reach"},
                      ShapeCase{123, 120, "", "out of reach, though in the upper box"},
                      ShapeCase{105, 95, "under", "above the bar within reach"},
                      ShapeCase{215, 120, "plain", "a box takes its clear part"},
                      ShapeCase{318, 120, "wide", "on the stretched bar"},
                      ShapeCase{330, 120, "wide", "beside the stretched bar within reach"},
                      ShapeCase{335, 120, "", "out of the stretched bar's reach"},
                      ShapeCase{445, 120, "solid", "beside a picture opaque all over within reach"},
                      ShapeCase{455, 120, "", "out of its reach"}));

TEST_F(InputTest, FocusFollowsTheFingerOffTheObjectAndEndsWithTheTouch) {
    button("b", 200, 0, true);
    auto a = eng().newImage("red.png");
    layer()->insert(a);
    std::vector<std::pair<double, double>> starts;
    // Takes the focus on the first phase, using the touch's own id, so the later phases come here
    // wherever the finger goes.
    a->addTouchListener("aTouch", [&](TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            eng().setFocus(e.target, e.id);
        got.push_back(std::string("a:") + toString(e.phase));
        // Kept for each phase, to check that the start point does not move along with the finger.
        starts.emplace_back(e.xStart, e.yStart);
        return true;
    });

    eng().injectTouch(TouchPhase::Began, 5, 5);
    eng().injectTouch(TouchPhase::Moved, 210, 5);  // over b now
    eng().injectTouch(TouchPhase::Moved, 600, 600);
    EXPECT_EQ(eng().focus(), a.get());
    // The finger is over b, yet the end belongs to a. The focus is dropped after that delivery,
    // which is why the log has "a:ended" and the next line finds no focus.
    eng().injectTouch(TouchPhase::Ended, 210, 5);
    EXPECT_EQ(eng().focus(), nullptr);
    eng().injectTouch(TouchPhase::Began, 210, 5);  // a new touch goes where it lands
    const std::vector<std::string> want = {"a:began", "a:moved", "a:moved", "a:ended", "b:began"};
    EXPECT_EQ(got, want);
    // Four, not five: b's handler logs its touch but stores no start point.
    ASSERT_EQ(starts.size(), 4u);
    // The third entry is the move to (600, 600), which must still report where the touch began.
    EXPECT_EQ(starts[2], std::make_pair(5.0, 5.0));
}

TEST_F(InputTest, FocusIsPerTouchAndCancelClearsIt) {
    auto a = button("a", 0, 0, true);
    auto b = button("b", 200, 0, true);
    // Focus is set directly, with no touch begun, so that each id holds a different object from
    // the start.
    eng().setFocus(a.get(), 2);
    eng().setFocus(b.get(), 3);
    // The point is outside both buttons, so what arrives can only have come through the focus of
    // that touch id.
    eng().injectTouch(TouchPhase::Moved, 600, 600, 2);
    eng().injectTouch(TouchPhase::Moved, 600, 600, 3);
    eng().injectTouch(TouchPhase::Cancelled, 600, 600, 2);
    EXPECT_EQ(eng().focus(2), nullptr);
    // Cancelling touch 2 must leave touch 3 held.
    EXPECT_EQ(eng().focus(3), b.get());
    EXPECT_EQ(got, (std::vector<std::string>{"a:moved", "b:moved", "a:cancelled"}));
}

// A touch id that begins again without having ended (a script, a lost event): the object it held hears it
// cancelled before the new touch is routed, so nothing stays held for good.
TEST_F(InputTest, ATouchBeginningAgainCancelsWhatItHeld) {
    auto a = button("a", 0, 0, true);
    button("b", 200, 0, true);
    // Stands for a touch whose end never came: id 2 still holds a when it begins again.
    eng().setFocus(a.get(), 2);
    // Lands on b and away from a, so a can hear of it only through the old hold.
    eng().injectTouch(TouchPhase::Began, 210, 5, 2);
    EXPECT_EQ(got, (std::vector<std::string>{"a:cancelled", "b:began"}));
    // The hold was dropped and b's handler sets no focus, so the id ends up free.
    EXPECT_EQ(eng().focus(2), nullptr);
}

TEST_F(InputTest, AFocusedObjectRemovedFromTheStageGetsNoMoreTouches) {
    auto a = button("a", 0, 0, true);
    eng().setFocus(a.get());
    a->parent()->remove(a.get());
    // This is where the object used to be, so neither the focus left over nor its old place may
    // bring it a touch.
    eng().injectTouch(TouchPhase::Moved, 5, 5);
    eng().injectTouch(TouchPhase::Ended, 5, 5);
    EXPECT_TRUE(got.empty());
}

TEST_F(InputTest, AHandlerRemovingWhatLiesBeneathKeepsItFromBeingCalled) {
    auto bottom = button("bottom", 0, 0, true);
    auto top = eng().newImage("red.png");
    // Returns false, so the touch would go on to the button beneath; the removal alone keeps that
    // one from being called.
    top->addTouchListener("remover", [&](TouchEvent&) {
        bottom->parent()->remove(bottom.get());
        return false;
    });
    layer()->insert(top);
    eng().injectTouch(TouchPhase::Began, 5, 5);
    EXPECT_TRUE(got.empty());
}

TEST_F(InputTest, ListenersInstallOnceAndRemovingAnAbsentOneDoesNothing) {
    auto img = button("img", 0, 0, false);
    // button() has already used this name. The refused handler would consume, unlike the first, so
    // the two cannot be confused.
    EXPECT_FALSE(img->addTouchListener("imgTouch", [](TouchEvent&) { return true; }));
    EXPECT_FALSE(img->removeTouchListener("nothing"));
    EXPECT_EQ(img->touchListenerNames(), std::vector<std::string>{"imgTouch"});
    eng().injectTouch(TouchPhase::Began, 5, 5);
    EXPECT_EQ(got, std::vector<std::string>{"img:began"});  // the first handler, not the second

    EXPECT_TRUE(eng().addKeyListener("k", [](const KeyEvent&) { return false; }));
    EXPECT_FALSE(eng().addKeyListener("k", [](const KeyEvent&) { return true; }));
    EXPECT_FALSE(eng().removeKeyListener("absent"));
    // The result tells whether a listener consumed the key. The refused second "k" would have, so
    // false shows the first is the one in place.
    EXPECT_FALSE(eng().injectKey("back", KeyPhase::Down));
    EXPECT_TRUE(eng().addSystemListener("s", [](const SystemEvent&) {}));
    EXPECT_FALSE(eng().addSystemListener("s", [](const SystemEvent&) {}));
    EXPECT_FALSE(eng().removeSystemListener("absent"));
}

TEST_F(InputTest, KeyListenersRunNewestFirstUntilOneConsumes) {
    std::vector<std::string> order;
    // Makes a listener that logs its name with the key. The name and the answer are copied because
    // the parameters are gone once it is installed; the log lives in the test.
    auto listener = [&](std::string n, bool consume) {
        return [&order, n, consume](const KeyEvent& e) {
            order.push_back(n + ":" + e.keyName);
            return consume;
        };
    };
    eng().addKeyListener("old", listener("old", true));
    eng().addKeyListener("mid", listener("mid", true));
    eng().addKeyListener("new", listener("new", false));
    // "new" lets the key pass and "mid" consumes it, so "old" is not asked.
    EXPECT_TRUE(eng().injectKey("back", KeyPhase::Down));
    // Without "mid" in the way, the next key gets from "new" down to "old".
    eng().removeKeyListener("mid");
    eng().injectKey("a", KeyPhase::Up);
    EXPECT_EQ(order, (std::vector<std::string>{"new:back", "mid:back", "new:a", "old:a"}));
    // The names are listed in the order of installation, the reverse of the order in which they
    // are called.
    EXPECT_EQ(eng().keyListenerNames(), (std::vector<std::string>{"old", "new"}));
}

TEST_F(InputTest, SuspendAndResumeAreDeliveredOncePerChange) {
    std::vector<std::string> types;
    eng().addSystemListener("life", [&](const SystemEvent& e) { types.push_back(e.name + "  " + e.type); });
    // Five calls but three changes, counting from a running engine: the second true and the second
    // false repeat the current state and must send nothing.
    for (bool s : {true, true, false, false, true})
        eng().setSuspended(s);
    EXPECT_EQ(types, (std::vector<std::string>{"system  applicationSuspend", "system  applicationResume",
                                               "system  applicationSuspend"}));
}

}  // namespace
