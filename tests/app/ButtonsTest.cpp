// The three touch conventions of tappable objects: each kind on each touch story, one two-frame object.
#include "app/Buttons.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "GameFixture.h"

namespace {

using engine::TouchPhase;

struct Kind {
    const char* name;
    app::TapKind kind;
    int heldFrame;  // the frame shown while a touch holds it
};

struct Step {
    TouchPhase phase;
    double x, y;
};
constexpr double kOn = 150, kOff = 600;  // over the 120 x 120 object at (100, 100), and away from it

struct Story {
    const char* name;
    std::vector<Step> steps;
    int actions;
    bool stillHeld;  // a touch began over it and none has ended or been cancelled over it since
};

const Kind kKinds[] = {
    {"push", app::TapKind::Push, 2}, {"toggle", app::TapKind::Toggle, 1}, {"plain", app::TapKind::Plain, 1}};

const Story kStories[] = {
    {"tap", {{TouchPhase::Began, kOn, kOn}, {TouchPhase::Ended, kOn, kOn}}, 1, false},
    {"held", {{TouchPhase::Began, kOn, kOn}, {TouchPhase::Moved, kOn + 10, kOn}}, 0, true},
    {"endsAway",
     {{TouchPhase::Began, kOn, kOn}, {TouchPhase::Moved, kOff, kOff}, {TouchPhase::Ended, kOff, kOff}},
     0,
     true},
    // After a touch that left it, a later touch ending over it acts, wherever that one began.
    {"endsAwayThenLaterOver",
     {{TouchPhase::Began, kOn, kOn},
      {TouchPhase::Ended, kOff, kOff},
      {TouchPhase::Began, kOff, kOff},
      {TouchPhase::Ended, kOn, kOn}},
     1,
     false},
    {"cancelled", {{TouchPhase::Began, kOn, kOn}, {TouchPhase::Cancelled, kOn, kOn}}, 0, false},
    {"neverBegunOver", {{TouchPhase::Began, kOff, kOff}, {TouchPhase::Ended, kOn, kOn}}, 0, false},
};

class Tappable : public testing_support::GameFixture,
                 public testing::WithParamInterface<std::tuple<Kind, Story>> {};

TEST_P(Tappable, FollowsItsConvention) {
    const auto& [kind, story] = GetParam();
    rig_ = std::make_unique<engine::headless::Rig>(assets_.path(), documents_.path(), 1);
    auto button = rig_->engine().newAnimation({"mainSett1.png", "mainSett2.png"});
    button->x = 100, button->y = 100;
    int actions = 0;
    app::makeTappable(*button, "testTouch", kind.kind, [&actions] { ++actions; });
    rig_->engine().root().insert(button);
    for (const Step& s : story.steps) {
        rig_->engine().injectTouch(s.phase, s.x, s.y);
    }
    EXPECT_EQ(actions, story.actions);
    EXPECT_EQ(button->frame(), story.stillHeld ? kind.heldFrame : 1);
}

INSTANTIATE_TEST_SUITE_P(KindsAndStories, Tappable,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kStories)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
