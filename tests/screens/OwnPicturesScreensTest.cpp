// The family's own pictures in the game: the twelfth carousel card only while a picture exists, its
// chooser of thumbnails, a board of the chosen number of pieces played to its completion, and what stays
// after a restart or a removal.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/GameFixture.h"
#include "app/Names.h"
#include "catalogue/OwnPictures.h"
#include "catalogue/OwnPieceLayouts.h"

namespace {

namespace fs = std::filesystem;
using catalogue::kOwnSet;

class OwnPicturesScreens : public testing_support::GameFixture {
  protected:
    OwnPicturesScreens() { assetsDir_ = testing_support::generatedAssets(); }

    // Adds the test photo (any image stands in: the store keeps what the platform prepared).
    void addPicture(const std::string& name, int pieces) {
        std::ifstream in(fs::path(KIDSAW_TEST_DATA) / "engine" / "green.jpg", std::ios::binary);
        const std::vector<unsigned char> photo((std::istreambuf_iterator<char>(in)), {});
        catalogue::OwnPictures store(documentsDir_, nullptr);
        ASSERT_EQ(store.add(name, pieces, photo, photo), std::nullopt);
    }
    catalogue::OwnPictures storeNow() const {
        catalogue::OwnPictures store(documentsDir_, nullptr);
        store.load();
        return store;
    }
    void drag(double x0, double y0, double x1, double y1) {
        auto& e = rig_->engine();
        e.injectTouch(engine::TouchPhase::Began, x0, y0);
        e.injectTouch(engine::TouchPhase::Moved, (x0 + x1) / 2, (y0 + y1) / 2);
        e.injectTouch(engine::TouchPhase::Moved, x1, y1);
        e.injectTouch(engine::TouchPhase::Ended, x1, y1);
        rig_->advance(400);
    }
    // From the carousel's first card, one drag to the right shows the card before it.
    int setLeftOfTheFirstCard() {
        game_->moveTo(app::ScreenId::Carousel);
        drag(500, 350, 900, 350);
        tap(640, 350);
        return game_->currentSet.value_or(0);
    }
    void openOwnChooser() {
        game_->currentSet = kOwnSet;
        game_->moveTo(app::ScreenId::Chooser);
    }
    std::string screen() const { return dump()["screen"]; }
};

TEST_F(OwnPicturesScreens, TheTwelfthCardIsThereOnlyWhileAPictureExists) {
    startGame();
    EXPECT_EQ(setLeftOfTheFirstCard(), 10) << "eleven cards: set 11's card is first, set 10's before it";

    addPicture("Grandma", 6);
    startGame();
    EXPECT_EQ(setLeftOfTheFirstCard(), kOwnSet);
    EXPECT_EQ(screen(), "chooser");
    EXPECT_EQ(dump()["state"]["setPictures"], nlohmann::json::array({"Grandma"}));

    // Removing the last picture takes the card away again.
    catalogue::OwnPictures store = storeNow();
    ASSERT_EQ(store.remove(store.pictures().front().number), std::nullopt);
    startGame();
    EXPECT_EQ(setLeftOfTheFirstCard(), 10);
}

TEST_F(OwnPicturesScreens, QueriesListThePicturesAndTheirBoards) {
    addPicture("Rex", 9);
    startGame();
    const nlohmann::json pictures = game_->query("pictures 12");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0][std::string(app::names::recordName)], "Rex");
    EXPECT_EQ(pictures[0][std::string(app::names::recordCompleted)], false);
    const nlohmann::json layout = game_->query("layout 12 Rex");
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0][std::string(app::names::recordCount)], 9);
    EXPECT_TRUE(game_->query("layout 12 nobody").empty());
}

// A board of each count, solved piece by piece: the completion is recorded at the last snap, shows the
// photo with the monkey and the name in its bubble, and the chooser marks the picture after a restart.
class OwnBoard : public OwnPicturesScreens, public testing::WithParamInterface<int> {};

TEST_P(OwnBoard, ABoardOfTheChosenCountPlaysToItsCompletion) {
    const int count = GetParam();
    addPicture("Birthday", count);
    startGame();
    openOwnChooser();
    const catalogue::PictureRecord& thumb = *game_->setPictures.at(0);
    tap(thumb.sX + 20, thumb.sY + 20);
    ASSERT_EQ(screen(), "board");
    ASSERT_EQ(game_->layers.piecesGroup->numChildren(), static_cast<std::size_t>(count));

    const auto layout = catalogue::ownLayout(*storeNow().find("Birthday"));
    ASSERT_TRUE(layout);
    for (int i = 0; i < count; ++i) {
        const auto& from = layout->scattered[static_cast<std::size_t>(i)];
        const auto& to = layout->assembled[static_cast<std::size_t>(i)];
        EXPECT_FALSE(storeNow().pictures().front().completed) << "recorded before the last snap, at " << i;
        drag(from.sX + 10, from.sY + 10, to.sX + 10, to.sY + 10);
    }
    EXPECT_TRUE(storeNow().pictures().front().completed);
    rig_->advance(3000);
    EXPECT_EQ(screen(), "completion");
    // The photo whole, where its pieces were assembled.
    const auto& finished = *game_->layers.piecesGroup->child(0);
    EXPECT_EQ(finished.x, catalogue::ownFrame().x);
    EXPECT_EQ(finished.y, catalogue::ownFrame().y);
    EXPECT_NE(
        dump().dump().find(storeNow().photoFile(storeNow().pictures().front().number).filename().string()),
        std::string::npos);
    // Whichever sequence the monkey plays, its bubble comes to say the picture's name.
    bool named = false;
    for (int step = 0; step < 40 && !named; ++step) {
        rig_->advance(500);
        named = dump()["layers"].dump().find("\"BIRTHDAY\"") != std::string::npos;
    }
    EXPECT_TRUE(named);

    startGame();
    openOwnChooser();
    EXPECT_TRUE(game_->setPictures.at(0)->completed);
    // The completed look: the thumbnail carries the star.
    EXPECT_EQ(game_->layers.selectionGroup->child(0)->kind(), engine::ObjectKind::Group);
    EXPECT_EQ(static_cast<engine::Group&>(*game_->layers.selectionGroup->child(0)).numChildren(), 2u);
    // The eleven sets' progress files never hold it.
    EXPECT_FALSE(fs::exists(documentsDir_ / catalogue::progressFileName(kOwnSet)));
}

INSTANTIATE_TEST_SUITE_P(Counts, OwnBoard, testing::Values(6, 9, 12));

}  // namespace
