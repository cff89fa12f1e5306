// The set carousel on the generated assets: its objects, drags of one set, the tap zones, the slides and
// snap-back with their handlers, the promo cycle, the ways back and a child's tap storm.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "app/Config.h"
#include "app/GameFixture.h"

namespace {

using engine::TouchPhase;
using testing_support::GameFixture;

class Carousel : public GameFixture {
  protected:
    void SetUp() override {
        assetsDir_ = testing_support::generatedAssets();
        startGame();
        tap(640, 470);  // the main menu's start animation
        ASSERT_EQ(screenName(), "carousel");
    }
    // The set numbers of the five cards in slot order, read from their files.
    std::vector<int> cards() const {
        std::vector<int> sets;
        for (const auto& o : layer("selectionGroup")) {
            const std::string f = o["file"];
            sets.push_back(std::stoi(f.substr(15)));  // puzzleMenuVyber<N>.png
        }
        return sets;
    }
    std::vector<double> cardXs() const {
        std::vector<double> xs;
        for (const auto& o : layer("selectionGroup")) {
            xs.push_back(o["x"]);
        }
        return xs;
    }
    int centred() const { return cards().at(0); }
    bool stripHandlersInstalled() const {
        const auto scene = layer("sceneGroup");
        return scene[0]["listeners"] == nlohmann::json{"puzzleMenuVyberTouch"} &&
               scene[1]["listeners"] == nlohmann::json{"puzzleMenuBackTouch"};
    }
    void settle() { rig_->advance(400); }
    void backKeyAfterArming() {
        rig_->advance(1000);
        backKey();
    }
};

const std::vector<double> kSlots = {383, -270, -930, 1034, 1674};

TEST_F(Carousel, FirstVisitCentresSetElevenWithItsNeighbours) {
    const auto scene = layer("sceneGroup");
    ASSERT_EQ(scene.size(), 4u);
    EXPECT_EQ(scene[0]["file"], "puzzleMenuBack.jpg");
    EXPECT_EQ(scene[0]["w"], 1280);
    EXPECT_EQ(scene[1]["file"], "globalMenu1.png");
    EXPECT_EQ(scene[1]["x"], 1178);
    EXPECT_EQ(scene[1]["y"], 0);
    EXPECT_EQ(scene[2]["file"], "infoLink1.png");
    EXPECT_EQ(scene[2]["listeners"], nlohmann::json{"infoLinkTouch"});
    EXPECT_EQ(scene[3]["file"], "tryIt16.png");
    EXPECT_EQ(scene[3]["frames"], 9);
    EXPECT_EQ(scene[3]["x"], 18);
    EXPECT_EQ(scene[3]["y"], 640);
    EXPECT_EQ(scene[3]["listeners"], nlohmann::json{"infoLinkTryTouch"});
    EXPECT_TRUE(stripHandlersInstalled());
    EXPECT_EQ(cards(), (std::vector<int>{11, 10, 9, 1, 2}));
    EXPECT_EQ(cardXs(), kSlots);
    for (const auto& c : layer("selectionGroup")) {
        EXPECT_EQ(c["y"], 140);
        EXPECT_TRUE(c["listeners"].empty());
    }
    const auto d = dump();
    EXPECT_EQ(d["state"]["carouselIndex"], 1);
    EXPECT_EQ(d["state"]["promoFrame"], 1);
    std::vector<std::string> timers;
    for (const auto& t : d["timers"]) {
        timers.push_back(t["name"]);
    }
    EXPECT_EQ(timers, (std::vector<std::string>{"keyBackTimer", "promoTimer"}));
}

struct DragCase {
    double travel;
    int centred;  // the set centred afterwards
};

class CarouselDrag : public Carousel, public ::testing::WithParamInterface<DragCase> {};

// One set per drag whatever its length; right is the previous set, left the next.
TEST_P(CarouselDrag, MovesExactlyOneSet) {
    const DragCase c = GetParam();
    drag(640, 650, 640 + c.travel);
    EXPECT_FALSE(stripHandlersInstalled());
    settle();
    EXPECT_EQ(centred(), c.centred);
    EXPECT_EQ(cardXs(), kSlots);
    EXPECT_TRUE(stripHandlersInstalled());
    EXPECT_EQ(screenName(), "carousel");
}

INSTANTIATE_TEST_SUITE_P(Travels, CarouselDrag,
                         ::testing::Values(DragCase{300, 10}, DragCase{-300, 1}, DragCase{11, 10},
                                           DragCase{-11, 1}, DragCase{500, 10}, DragCase{-500, 1},
                                           DragCase{2000, 10}));

TEST_F(Carousel, ElevenDragsEitherWayComeBackToTheSameSet) {
    for (const double travel : {-200.0, 200.0}) {
        std::vector<int> seen;
        for (int i = 0; i < 11; ++i) {
            drag(640, 650, 640 + travel, 3);
            settle();
            seen.push_back(centred());
        }
        SCOPED_TRACE(travel);
        EXPECT_EQ(seen.back(), 11);
        if (travel < 0) {
            EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        } else {
            EXPECT_EQ(seen, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 11}));
        }
    }
}

// The slide's tweens: the cards that move reach their new slots at 300 ms, the rebuild follows at 320 ms.
TEST_F(Carousel, SlideToTheNextSetTimesItsTweens) {
    drag(640, 650, 540, 1);  // the strip follows the finger: every card 100 to the left
    // A slide's tweens start from where the drag left the cards.
    EXPECT_EQ(dump()["state"]["carouselIndex"], 2);
    rig_->advance(150);
    const auto mid = cardXs();
    EXPECT_LT(mid[0], 283);
    EXPECT_GT(mid[0], -270);
    EXPECT_EQ(mid[2], -1030);  // the far left card is not moved
    EXPECT_LT(mid[1], -370);
    rig_->advance(150);
    auto at300 = cardXs();
    EXPECT_EQ(at300[0], -270);
    EXPECT_EQ(at300[3], 383);
    EXPECT_EQ(at300[4], 1034);
    EXPECT_GT(at300[1], -930);  // the 320 ms tween has not ended
    EXPECT_EQ(cards(), (std::vector<int>{11, 10, 9, 1, 2}));
    EXPECT_FALSE(stripHandlersInstalled());
    rig_->advance(2 * engine::kFrameMs);  // the first frame past 320 ms
    EXPECT_EQ(cards(), (std::vector<int>{1, 11, 10, 2, 3}));
    EXPECT_EQ(cardXs(), kSlots);
    EXPECT_TRUE(stripHandlersInstalled());
}

struct TapCase {
    double x, y;
    int chosen;  // 0: nothing hit
};

class CarouselTap : public Carousel, public ::testing::WithParamInterface<TapCase> {};

// The zones' bounds are strict; a tap that hits no card logs "NIC" and snaps back.
TEST_P(CarouselTap, ChoosesBySetOrSnapsBack) {
    const TapCase c = GetParam();
    tap(c.x, c.y);
    if (c.chosen != 0) {
        EXPECT_EQ(screenName(), "chooser");
        EXPECT_EQ(dump()["state"]["currentSet"], c.chosen);
        return;
    }
    EXPECT_EQ(screenName(), "carousel");
    EXPECT_EQ(logLines().back(), "NIC");
    EXPECT_FALSE(stripHandlersInstalled());
    rig_->advance(300);
    EXPECT_TRUE(stripHandlersInstalled());
    EXPECT_EQ(centred(), 11);
}

INSTANTIATE_TEST_SUITE_P(Zones, CarouselTap,
                         ::testing::Values(TapCase{640, 300, 11}, TapCase{384, 121, 11},
                                           TapCase{927, 589, 11}, TapCase{383, 300, 0}, TapCase{928, 300, 0},
                                           TapCase{950, 300, 0}, TapCase{640, 120, 0}, TapCase{640, 590, 0},
                                           TapCase{640, 100, 0}, TapCase{640, 600, 0}, TapCase{1, 300, 10},
                                           TapCase{274, 300, 10}, TapCase{0, 300, 0}, TapCase{275, 300, 0},
                                           TapCase{1035, 300, 1}, TapCase{1279, 300, 1},
                                           TapCase{1034, 300, 0}));

// Up to ten units of travel either way is a tap, decided by where the touch ended.
TEST_F(Carousel, ShortTravelsAreTaps) {
    for (const double travel : {9.0, 10.0, -10.0}) {
        SCOPED_TRACE(travel);
        drag(600, 300, 600 + travel, 2);
        EXPECT_EQ(screenName(), "chooser");
        EXPECT_EQ(dump()["state"]["currentSet"], 11);
        backKeyAfterArming();
        EXPECT_EQ(screenName(), "carousel");
    }
    drag(640, 650, 650, 2);  // ten units on the grass: a stray tap that snaps back
    EXPECT_EQ(logLines().back(), "NIC");
    rig_->advance(300);
    EXPECT_TRUE(stripHandlersInstalled());
    EXPECT_EQ(cardXs(), kSlots);
}

TEST_F(Carousel, ASideCardOpensItsSetWhichIsThenCentred) {
    tap(1100, 300);
    EXPECT_EQ(dump()["state"]["currentSet"], 1);
    rig_->advance(1000);
    backKey();
    EXPECT_EQ(screenName(), "carousel");
    EXPECT_EQ(centred(), 1);
    EXPECT_EQ(dump()["state"]["currentSet"], 1);  // the chooser's way back leaves the set chosen
}

TEST_F(Carousel, DuringASlideOnlyThePromoAndStoreLinkAnswer) {
    drag(640, 650, 400, 2);
    tap(1200, 40);  // the back button
    EXPECT_EQ(screenName(), "carousel");
    EXPECT_EQ(layer("sceneGroup")[1]["file"], "globalMenu1.png");
    tap(1100, 740);  // store link
    tap(100, 700);   // promo
    const auto& urls = rig_->platform().openedUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "market://details?id=" + std::string(app::config::relatedAppId));
    EXPECT_EQ(urls[1], "market://details?id=" + std::string(app::config::promoStoreIds[0]));
    settle();
    tap(1200, 40);
    EXPECT_EQ(screenName(), "main");
    EXPECT_TRUE(dump()["state"]["currentSet"].is_null());
}

// tryIt16 at the start, the next frame every 2 s, a cycle of 18 s; a touch opens the frame shown.
TEST_F(Carousel, PromoCyclesAndOpensTheAppItShows) {
    const std::vector<std::string> frames = {"tryIt16.png", "tryIt13.png", "tryIt14.png", "tryIt06.png",
                                             "tryIt12.png", "tryIt11.png", "tryIt04.png", "tryIt10.png",
                                             "tryIt05.png", "tryIt16.png"};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(layer("sceneGroup")[3]["file"], frames[i]) << i;
        EXPECT_EQ(dump()["state"]["promoFrame"], i % 9 + 1);
        rig_->advance(2000);
    }
    startGame();
    tap(640, 470);
    rig_->advance(5000);
    rig_->engine().injectTouch(TouchPhase::Began, 100, 700);
    rig_->engine().injectTouch(TouchPhase::Ended, 100, 700);
    EXPECT_EQ(rig_->platform().openedUrls().back(),
              "market://details?id=" + std::string(app::config::promoStoreIds[2]));
    EXPECT_EQ(screenName(), "carousel");
    tap(1200, 40);
    tap(640, 470);
    EXPECT_EQ(layer("sceneGroup")[3]["file"], "tryIt16.png");
}

// Nine different apps are advertised.
TEST(PromoStoreIds, AreNineDifferentApps) {
    std::set<std::string_view> ids(app::config::promoStoreIds.begin(), app::config::promoStoreIds.end());
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids.count(app::config::relatedAppId), 0u);
}

TEST_F(Carousel, TheCentredSetIsKeptForTheRunOnly) {
    drag(640, 650, 400);
    drag(640, 650, 400);  // during the slide: ignored
    settle();
    tap(1200, 40);
    tap(640, 470);
    EXPECT_EQ(centred(), 1);
    startGame();
    tap(640, 470);
    EXPECT_EQ(centred(), 11);
}

// Leaving in the middle of a slide or snap-back: their completions do nothing afterwards.
TEST_F(Carousel, CompletionsAfterTheCleanUpDoNothing) {
    rig_->advance(1000);
    for (const double travel : {-300.0, 0.0}) {
        drag(640, 650, 640 + travel, 2);
        rig_->advance(100);
        backKey();
        ASSERT_EQ(screenName(), "main");
        rig_->advance(1000);
        EXPECT_TRUE(layer("selectionGroup").empty());
        EXPECT_EQ(layer("sceneGroup").size(), 2u);
        EXPECT_TRUE(dump()["timers"].empty()) << dump()["timers"];
        tap(640, 470);
        rig_->advance(1000);
    }
}

// A child's storm of taps, drags, cancels and second fingers within a few frames: the strip always comes
// to rest with its handlers and only one screen's objects are shown.
TEST_F(Carousel, TapStormsLeaveTheStripWhole) {
    std::mt19937 rng(7);
    auto& e = rig_->engine();
    const auto any = [&rng](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng); };
    for (int round = 0; round < 60; ++round) {
        for (int i = 0; i < 8; ++i) {
            const int id = 1 + static_cast<int>(rng() % 2);
            const double x = any(300, 1000), y = any(610, 790);
            switch (rng() % 4) {
                case 0:
                    e.injectTouch(TouchPhase::Began, x, y, id);
                    break;
                case 1:
                    e.injectTouch(TouchPhase::Moved, any(-200, 1500), y, id);
                    break;
                case 2:
                    e.injectTouch(TouchPhase::Ended, any(-200, 1500), y, id);
                    break;
                default:
                    e.injectTouch(TouchPhase::Cancelled, x, y, id);
                    break;
            }
            if (rng() % 3 == 0) {
                rig_->advance(engine::kFrameMs);
            }
        }
        for (int id : {1, 2}) {
            e.injectTouch(TouchPhase::Ended, 640, 700, id);
        }
        settle();
        ASSERT_EQ(screenName(), "carousel") << round;
        ASSERT_TRUE(stripHandlersInstalled()) << round;
        ASSERT_EQ(cardXs(), kSlots) << round;
        ASSERT_EQ(layer("selectionGroup").size(), 5u);
        ASSERT_TRUE(layer("podmenuGroup").empty());
    }
}

}  // namespace
