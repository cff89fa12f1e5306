// The three touch conventions of tappable objects, on one two-frame object each.
#include "app/Buttons.h"

#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

using engine::TouchPhase;

struct KindCase {
    const char* name;
    app::TapKind kind;
    int heldFrame;  // the frame shown while a touch holds it
};
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class Tappable : public testing_support::GameFixture, public testing::WithParamInterface<KindCase> {
  protected:
    void SetUp() override {
        rig_ = std::make_unique<engine::headless::Rig>(assets_.path(), documents_.path(), 1);
        button = rig_->engine().newAnimation({"mainSett1.png", "mainSett2.png"});
        button->x = 100, button->y = 100;  // 120 x 120
        app::makeTappable(*button, "testTouch", GetParam().kind, [this] { ++actions; });
        rig_->engine().root().insert(button);
    }
    void touch(TouchPhase phase, double x, double y) { rig_->engine().injectTouch(phase, x, y); }
    std::shared_ptr<engine::Animation> button;
    int actions = 0;
};

TEST_P(Tappable, ActsOnATouchEndingOverItAfterOneBeganThere) {
    touch(TouchPhase::Began, 150, 150);
    EXPECT_EQ(button->frame(), GetParam().heldFrame);
    touch(TouchPhase::Moved, 160, 150);
    EXPECT_EQ(actions, 0);
    touch(TouchPhase::Ended, 160, 150);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button->frame(), 1);
}

TEST_P(Tappable, ATouchLeavingItDoesNothingUntilALaterOneEndsOverIt) {
    touch(TouchPhase::Began, 150, 150);
    touch(TouchPhase::Moved, 600, 600);
    touch(TouchPhase::Ended, 600, 600);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(button->frame(), GetParam().heldFrame);  // still marked held
    touch(TouchPhase::Began, 600, 600);
    touch(TouchPhase::Ended, 150, 150);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button->frame(), 1);
}

TEST_P(Tappable, ACancelledTouchOrOneNeverBegunOverItDoesNotAct) {
    touch(TouchPhase::Began, 150, 150);
    touch(TouchPhase::Cancelled, 150, 150);
    EXPECT_EQ(button->frame(), 1);
    touch(TouchPhase::Began, 600, 600);
    touch(TouchPhase::Ended, 150, 150);
    EXPECT_EQ(actions, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Tappable,
                         testing::Values(KindCase{"push", app::TapKind::Push, 2},
                                         KindCase{"toggle", app::TapKind::Toggle, 1},
                                         KindCase{"plain", app::TapKind::Plain, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
