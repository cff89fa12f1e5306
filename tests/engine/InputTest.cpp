// Touch routing (hit testing, consuming handlers, focus), key listeners and life-cycle events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RigFixture.h"

using namespace engine;
using enginetest::RigTest;

namespace {

class InputTest : public RigTest {
  protected:
    // A 40 x 20 image at (x, y) that records the touches it gets and consumes them when told to.
    std::shared_ptr<Image> button(const std::string& n, double x, double y, bool consume,
                                  std::shared_ptr<Group> into = nullptr) {
        auto img = eng().newImage("red.png");
        img->name = n;
        img->x = x;
        img->y = y;
        img->addTouchListener(n + "Touch", [this, n, consume](TouchEvent& e) {
            got.push_back(n + ":" + toString(e.phase));
            return consume;
        });
        (into ? into : layer())->insert(img);
        return img;
    }
    std::vector<std::string> got;
};

struct Shield {
    bool topConsumes;
    std::vector<std::string> want;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Shield& s, std::ostream* os) {
    *os << (s.topConsumes ? "top consumes" : "top passes on");
}

class Consuming : public InputTest, public ::testing::WithParamInterface<Shield> {};

TEST_P(Consuming, TopmostFirstAndAConsumingHandlerShieldsWhatLiesBeneath) {
    button("bottom", 0, 0, true);
    auto plain = eng().newImage("red.png");  // no listener: does not block
    layer()->insert(plain);
    button("top", 10, 5, GetParam().topConsumes);
    eng().injectTouch(TouchPhase::Began, 20, 10);
    EXPECT_EQ(got, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Consuming,
                         ::testing::Values(Shield{true, {"top:began"}},
                                           Shield{false, {"top:began", "bottom:began"}}));

TEST_F(InputTest, HiddenTransparentAndRemovedObjectsAreNotHit) {
    auto bottom = button("bottom", 0, 0, true);
    auto hidden = button("hidden", 0, 0, true);
    hidden->visible = false;
    auto clear = button("clear", 0, 0, true);
    clear->alpha = 0;
    auto g = layer("g");
    g->visible = false;
    button("inHidden", 0, 0, true, g);
    auto gone = button("gone", 0, 0, true);
    gone->parent()->remove(gone.get());
    eng().injectTouch(TouchPhase::Began, 5, 5);
    EXPECT_EQ(got, std::vector<std::string>{"bottom:began"});
}

TEST_F(InputTest, HitTestingFollowsNestedGroupTransformsAndRotation) {
    auto outer = layer("outer");
    outer->x = 100;
    auto inner = eng().newGroup("inner");
    inner->y = 50;
    outer->insert(inner);
    auto img = button("nested", 0, 0, true, inner);  // 40 x 20 at (100, 50) on screen
    img->rotation = 90;  // about its top-left corner: now covers x 80..100, y 50..90
    bool groupGot = false;
    outer->addTouchListener("outerTouch", [&](TouchEvent&) { return groupGot = true; });

    eng().injectTouch(TouchPhase::Began, 120, 55);  // where it was before turning
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(groupGot);
    eng().injectTouch(TouchPhase::Began, 90, 85);
    EXPECT_EQ(got, std::vector<std::string>{"nested:began"});
    img->removeTouchListener("nestedTouch");
    eng().injectTouch(TouchPhase::Began, 90, 85);
    EXPECT_TRUE(groupGot) << "a group is hit where its children are";
}

TEST_F(InputTest, FocusFollowsTheFingerOffTheObjectAndEndsWithTheTouch) {
    button("b", 200, 0, true);
    auto a = eng().newImage("red.png");
    layer()->insert(a);
    std::vector<std::pair<double, double>> starts;
    a->addTouchListener("aTouch", [&](TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            eng().setFocus(e.target, e.id);
        got.push_back(std::string("a:") + toString(e.phase));
        starts.emplace_back(e.xStart, e.yStart);
        return true;
    });

    eng().injectTouch(TouchPhase::Began, 5, 5);
    eng().injectTouch(TouchPhase::Moved, 210, 5);  // over b now
    eng().injectTouch(TouchPhase::Moved, 600, 600);
    EXPECT_EQ(eng().focus(), a.get());
    eng().injectTouch(TouchPhase::Ended, 210, 5);
    EXPECT_EQ(eng().focus(), nullptr);
    eng().injectTouch(TouchPhase::Began, 210, 5);  // a new touch goes where it lands
    const std::vector<std::string> want = {"a:began", "a:moved", "a:moved", "a:ended", "b:began"};
    EXPECT_EQ(got, want);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[2], std::make_pair(5.0, 5.0));
}

TEST_F(InputTest, FocusIsPerTouchAndCancelClearsIt) {
    auto a = button("a", 0, 0, true);
    auto b = button("b", 200, 0, true);
    eng().setFocus(a.get(), 2);
    eng().setFocus(b.get(), 3);
    eng().injectTouch(TouchPhase::Moved, 600, 600, 2);
    eng().injectTouch(TouchPhase::Moved, 600, 600, 3);
    eng().injectTouch(TouchPhase::Cancelled, 600, 600, 2);
    EXPECT_EQ(eng().focus(2), nullptr);
    EXPECT_EQ(eng().focus(3), b.get());
    EXPECT_EQ(got, (std::vector<std::string>{"a:moved", "b:moved", "a:cancelled"}));
}

// A touch id that begins again without having ended (a script, a lost event): the object it held hears it
// cancelled before the new touch is routed, so nothing stays held for good.
TEST_F(InputTest, ATouchBeginningAgainCancelsWhatItHeld) {
    auto a = button("a", 0, 0, true);
    button("b", 200, 0, true);
    eng().setFocus(a.get(), 2);
    eng().injectTouch(TouchPhase::Began, 210, 5, 2);
    EXPECT_EQ(got, (std::vector<std::string>{"a:cancelled", "b:began"}));
    EXPECT_EQ(eng().focus(2), nullptr);
}

TEST_F(InputTest, AFocusedObjectRemovedFromTheStageGetsNoMoreTouches) {
    auto a = button("a", 0, 0, true);
    eng().setFocus(a.get());
    a->parent()->remove(a.get());
    eng().injectTouch(TouchPhase::Moved, 5, 5);
    eng().injectTouch(TouchPhase::Ended, 5, 5);
    EXPECT_TRUE(got.empty());
}

TEST_F(InputTest, AHandlerRemovingWhatLiesBeneathKeepsItFromBeingCalled) {
    auto bottom = button("bottom", 0, 0, true);
    auto top = eng().newImage("red.png");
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
    EXPECT_FALSE(img->addTouchListener("imgTouch", [](TouchEvent&) { return true; }));
    EXPECT_FALSE(img->removeTouchListener("nothing"));
    EXPECT_EQ(img->touchListenerNames(), std::vector<std::string>{"imgTouch"});
    eng().injectTouch(TouchPhase::Began, 5, 5);
    EXPECT_EQ(got, std::vector<std::string>{"img:began"});  // the first handler, not the second

    EXPECT_TRUE(eng().addKeyListener("k", [](const KeyEvent&) { return false; }));
    EXPECT_FALSE(eng().addKeyListener("k", [](const KeyEvent&) { return true; }));
    EXPECT_FALSE(eng().removeKeyListener("absent"));
    EXPECT_FALSE(eng().injectKey("back", KeyPhase::Down));
    EXPECT_TRUE(eng().addSystemListener("s", [](const SystemEvent&) {}));
    EXPECT_FALSE(eng().addSystemListener("s", [](const SystemEvent&) {}));
    EXPECT_FALSE(eng().removeSystemListener("absent"));
}

TEST_F(InputTest, KeyListenersRunNewestFirstUntilOneConsumes) {
    std::vector<std::string> order;
    auto listener = [&](std::string n, bool consume) {
        return [&order, n, consume](const KeyEvent& e) {
            order.push_back(n + ":" + e.keyName);
            return consume;
        };
    };
    eng().addKeyListener("old", listener("old", true));
    eng().addKeyListener("mid", listener("mid", true));
    eng().addKeyListener("new", listener("new", false));
    EXPECT_TRUE(eng().injectKey("back", KeyPhase::Down));
    eng().removeKeyListener("mid");
    eng().injectKey("a", KeyPhase::Up);
    EXPECT_EQ(order, (std::vector<std::string>{"new:back", "mid:back", "new:a", "old:a"}));
    EXPECT_EQ(eng().keyListenerNames(), (std::vector<std::string>{"old", "new"}));
}

TEST_F(InputTest, SuspendAndResumeAreDeliveredOncePerChange) {
    std::vector<std::string> types;
    eng().addSystemListener("life", [&](const SystemEvent& e) { types.push_back(e.name + "  " + e.type); });
    for (bool s : {true, true, false, false, true})
        eng().setSuspended(s);
    EXPECT_EQ(types, (std::vector<std::string>{"system  applicationSuspend", "system  applicationResume",
                                               "system  applicationSuspend"}));
}

}  // namespace
