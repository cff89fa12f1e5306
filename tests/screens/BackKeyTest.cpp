// The Back key on every screen: where it waits for keyBackTimer's second and where it acts at once, where it
// leads, and that the screen it leaves keeps no listener or timer that could bring the key back.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Back.h"
#include "app/GameFixture.h"
#include "puzzle/Puzzle.h"

namespace {

using testing_support::GameFixture;

struct BackKeyCase {
    const char* screen;
    const char* listener;  // its Back-key listener, as dumps name it (nullptr: it has none)
    bool atOnce;           // the key acts from the screen's start, not only after keyBackTimer's second
    const char* leadsTo;   // the screen the key shows once it acts
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.screen;
}

const BackKeyCase kScreens[] = {
    {"main", nullptr, false, "main"},
    {"carousel", "menuKeyBackTouch", false, "main"},
    {"chooser", "podmenuKeyBackTouch", false, "carousel"},
    {"board", "puzzleKeyBackTouch", true, "chooser"},
    {"completion", "puzzleKeyBackTouch", true, "chooser"},
    {"settings", "settKeyBackTouch", true, "main"},
    {"info", "infoKeyBackTouch", true, "main"},
};

class BackKey : public GameFixture, public testing::WithParamInterface<BackKeyCase> {
  protected:
    void SetUp() override {
        assetsDir_ = testing_support::generatedAssets();
        startGame();
    }
    // Opens the screen through the game's own moves, from the main menu.
    void open(const std::string& screen) {
        using app::ScreenId;
        const auto to = [this](ScreenId id) { game_->moveTo(id); };
        if (screen == "carousel") {
            to(ScreenId::Carousel);
        } else if (screen == "settings") {
            to(ScreenId::Settings);
        } else if (screen == "info") {
            to(ScreenId::Info);
        } else if (screen != "main") {
            game_->currentSet = 1;
            to(ScreenId::Chooser);
            if (screen != "chooser") {
                game_->currentPicture = 1;
                to(ScreenId::Puzzle);
            }
            if (screen == "completion") {
                auto& board = static_cast<puzzle::Puzzle&>(*game_->screen(ScreenId::Puzzle));
                board.clearCompletion();
                board.showCompletion();
            }
        }
        ASSERT_EQ(screenName(), screen);
    }
    bool listens(const char* name) const {
        const auto names = dump()["keyListeners"].get<std::vector<std::string>>();
        return name != nullptr && std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_P(BackKey, ActsAfterOneSecondOrAtOnceAndOnlyOnce) {
    const BackKeyCase& c = GetParam();
    open(c.screen);
    rig_->advance(app::backKeyDelayMs - engine::kFrameMs);
    EXPECT_EQ(listens(c.listener), c.atOnce);
    backKey();
    if (!c.atOnce) {
        EXPECT_EQ(screenName(), c.screen) << "a frame before the second is up";
        rig_->advance(engine::kFrameMs);
        EXPECT_EQ(listens(c.listener), c.listener != nullptr);
        backKey();
    }
    EXPECT_EQ(screenName(), c.leadsTo);
    if (std::string(c.leadsTo) == c.screen) {
        return;
    }
    // The screen left keeps nothing: neither its listener nor a keyBackTimer that would install it again.
    rig_->advance(2 * app::backKeyDelayMs);
    EXPECT_EQ(screenName(), c.leadsTo);
    EXPECT_FALSE(listens(c.listener));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, BackKey, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
