// keyBackTimer: arms a screen's Back-key listener 1000 ms after its start, unless the screen is gone; and
// the one event those listeners act on.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

class KeyBackTimer : public testing_support::GameFixture {
  protected:
    void SetUp() override { startGame(); }
    int armed = 0;
    void start() {
        game_->startKeyBackTimer(game_->screen(app::ScreenId::Main)->scope(), [this] { ++armed; });
    }
};

TEST_F(KeyBackTimer, ArmsOnceAtOneSecond) {
    start();
    const auto timers = dump()["timers"];
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]["name"], "keyBackTimer");
    rig_->advance(1000 - engine::kFrameMs);
    EXPECT_EQ(armed, 0);
    rig_->advance(engine::kFrameMs);
    EXPECT_EQ(armed, 1);
    // The handle is kept after firing; cancelling it then does nothing.
    EXPECT_TRUE(game_->keyBackTimer);
    game_->cancelKeyBackTimer();
    rig_->advance(2000);
    EXPECT_EQ(armed, 1);
}

TEST_F(KeyBackTimer, ACleanUpBeforeItFiresKeepsItFromArming) {
    game_->cancelKeyBackTimer();  // never started: nothing to cancel
    start();
    rig_->advance(500);
    game_->cancelKeyBackTimer();
    start();  // the next screen's own timer is not disturbed by the earlier cancel
    rig_->advance(999);
    EXPECT_EQ(armed, 0);
    rig_->advance(engine::kFrameMs);
    EXPECT_EQ(armed, 1);
    EXPECT_TRUE(dump()["timers"].empty());
}

// Back-key listeners act on the Back key's release only: not its press, not another key.
TEST(BackKey, OnlyTheReleaseOfBackCounts) {
    using engine::KeyPhase;
    EXPECT_TRUE(app::isBackRelease({"back", KeyPhase::Up}));
    EXPECT_FALSE(app::isBackRelease({"back", KeyPhase::Down}));
    EXPECT_FALSE(app::isBackRelease({"escape", KeyPhase::Up}));
    EXPECT_FALSE(app::isBackRelease({"Back", KeyPhase::Up}));
    EXPECT_FALSE(app::isBackRelease({"", KeyPhase::Up}));
}

}  // namespace
