// The family's own pictures in the game: the twelfth carousel card only while a picture exists, its
// chooser of thumbnails, a board of the chosen number of pieces played to its completion, and what stays
// after a restart or a removal.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/GameFixture.h"
#include "app/Names.h"
#include "catalogue/OwnPictures.h"
#include "catalogue/OwnPieceLayouts.h"
#include "engine/desktop/PhotoCodec.h"

namespace {

namespace fs = std::filesystem;
using catalogue::kOwnSet;

class OwnPicturesScreens : public testing_support::GameFixture {
  protected:
    OwnPicturesScreens() { assetsDir_ = testing_support::generatedAssets(); }

    // Adds the test photo, prepared as the platform prepares it: fitted to the board's frame (the pieces
    // are cut from it through their masks) and to the thumbnail's size.
    void addPicture(const std::string& name, int pieces) {
        std::ifstream in(fs::path(KIDSAW_TEST_DATA) / "engine" / "green.jpg", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const catalogue::OwnFrame frame = catalogue::ownFrame();
        std::string error;
        const engine::PhotoResult photo = engine::prepareJpeg(bytes, frame.w, frame.h, error);
        const engine::PhotoResult thumb =
            engine::prepareJpeg(bytes, catalogue::kThumbnailW, catalogue::kThumbnailH, error);
        ASSERT_TRUE(photo && thumb) << error;
        catalogue::OwnPictures store(documentsDir_, nullptr);
        ASSERT_EQ(store.add(name, pieces, *photo, *thumb), std::nullopt);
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
    const std::vector<catalogue::OwnPiece>& pieces = *catalogue::ownPieceLayout(count);
    for (int i = 0; i < count; ++i) {
        const auto& from = layout->scattered[static_cast<std::size_t>(i)];
        const auto& to = layout->assembled[static_cast<std::size_t>(i)];
        // Each piece is taken by its shape: the middle of its mask's box lies in its body, knobs or not.
        const double midX = pieces[static_cast<std::size_t>(i)].partW / 2.0;
        const double midY = pieces[static_cast<std::size_t>(i)].partH / 2.0;
        EXPECT_FALSE(storeNow().pictures().front().completed) << "recorded before the last snap, at " << i;
        drag(from.sX + midX, from.sY + midY, to.sX + midX, to.sY + midY);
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

// The grown-ups' screen: reached through the gate whatever the child lock, adding a dropped photo under a
// typed name and the chosen count, refusing bad files without a change, and removing.
class OwnPicturesList : public OwnPicturesScreens {
  protected:
    void openList() {
        game_->moveTo(app::ScreenId::Info);
        tap(badge.x, badge.y);
        ASSERT_TRUE(game_->gate.open()) << "adding is behind the gate, child lock or not";
        passGate();
        ASSERT_EQ(screen(), "pictures");
    }
    // One line of the headless driver, as a script gives it: dropped files, typed text and the picker's
    // answers reach the game as the window's and the page's would. Returns the lines the driver wrote.
    std::string driver(const std::string& line) {
        std::ostringstream out;
        engine::headless::Driver d(*rig_, *game_, out);
        d.runLine(line);
        return out.str();
    }
    void drop(const fs::path& file) { driver("drop " + file.string()); }
    void type(const std::string& text) { driver("type " + text); }
    std::string naming() const {
        const nlohmann::json n = state()[std::string(app::names::ownNamingState)];
        return n.is_null() ? std::string() : n.get<std::string>();
    }
    nlohmann::json state() const { return dump()["state"]; }
    fs::path photo() const { return fs::path(KIDSAW_TEST_DATA) / "engine" / "green.jpg"; }

    static constexpr struct { double x, y; } badge{150, 60};
    static constexpr struct { double x, y; } plus{1180, 728};
};

// The "+" button opens the platform's picker: a cancel changes nothing, a chosen file is named (the
// file's name to start from) and added under the name typed.
TEST_F(OwnPicturesList, ThePlusButtonAddsThePickedFileAndACancelAddsNothing) {
    startGame();
    openList();
    EXPECT_NE(driver("pick").find("no file picker is open"), std::string::npos);
    tap(plus.x, plus.y);
    ASSERT_TRUE(rig_->platform().picking());
    driver("pick");
    EXPECT_FALSE(rig_->platform().picking());
    EXPECT_EQ(naming(), "");
    EXPECT_TRUE(storeNow().empty());

    tap(plus.x, plus.y);
    driver("pick " + photo().string());
    EXPECT_EQ(naming(), "green");
    EXPECT_TRUE(rig_->platform().textInputOn());
    tap(plus.x, plus.y);
    EXPECT_FALSE(rig_->platform().picking()) << "no second picker while a name is typed";
    driver("key backspace");
    type("nish tea");
    driver("key return");
    EXPECT_FALSE(rig_->platform().textInputOn());
    const catalogue::OwnPictures store = storeNow();
    ASSERT_EQ(store.pictures().size(), 1u);
    EXPECT_EQ(store.pictures()[0].name, "greenish tea");
    EXPECT_EQ(store.pictures()[0].pieces, 6) << "six pieces unless the grown-up picks another count";
}

TEST_F(OwnPicturesList, ADroppedPhotoIsAddedUnderItsTypedNameAndChosenCount) {
    for (const bool locked : {false, true}) {
        fs::remove_all(documentsDir_);
        fs::create_directories(documentsDir_);
        startGame(3, locked);
        openList();
        tap(900, 720);  // the count 12
        EXPECT_EQ(state()[std::string(app::names::ownPiecesState)], 12);
        drop(photo());
        EXPECT_EQ(state()[std::string(app::names::ownNamingState)], "green")
            << "the file's name to start from";
        for (int i = 0; i < 5; ++i) {
            driver("key backspace");
        }
        type("Gran");
        type("\xC3\xA9");  // a letter of two bytes goes whole with one backspace
        driver("key backspace");
        type("ny");
        EXPECT_EQ(state()[std::string(app::names::ownNamingState)], "Granny");
        driver("key return");
        EXPECT_EQ(state()[std::string(app::names::ownNamingState)], nullptr);
        const catalogue::OwnPictures store = storeNow();
        ASSERT_EQ(store.pictures().size(), 1u) << (locked ? "locked" : "unlocked");
        EXPECT_EQ(store.pictures()[0].name, "Granny");
        EXPECT_EQ(store.pictures()[0].pieces, 12);
    }
}

TEST_F(OwnPicturesList, EachBadFileGetsOneLineAndChangesNothing) {
    addPicture("Keep", 6);
    const fs::path bad = documentsDir_ / "bad";
    fs::create_directories(bad / "folder.jpg");
    std::ofstream(bad / "text.jpg") << "not a photo at all";
    std::ofstream(bad / "empty.png");
    {
        std::ifstream in(photo(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(bad / "cut.jpg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const std::string before = [&] {
        std::ifstream in(documentsDir_ / catalogue::kOwnRecordFile);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();
    startGame();
    openList();
    for (const char* name : {"folder.jpg", "text.jpg", "empty.png", "cut.jpg", "missing.jpg"}) {
        drop(bad / name);
        if (!state()[std::string(app::names::ownNamingState)].is_null()) {
            driver("key return");
        }
        const std::string message = state()[std::string(app::names::ownMessageState)];
        EXPECT_NE(message.find("not added"), std::string::npos) << name << ": " << message;
        EXPECT_EQ(storeNow().pictures().size(), 1u) << name;
    }
    std::ifstream in(documentsDir_ / catalogue::kOwnRecordFile);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), before);
}

// The reasons of the engine and of the store come in the language in force, as the line around them.
TEST_F(OwnPicturesList, ARefusalIsSaidInTheLanguageInForce) {
    const fs::path bad = documentsDir_ / "bad";
    fs::create_directories(bad / "folder.jpg");
    std::ofstream(bad / "text.jpg") << "not a photo at all";
    startGame();
    rig_->platform().useLanguage("de");
    openList();
    const struct {
        const char *file, *line;
    } cases[] = {{"folder.jpg", "folder.jpg: nicht hinzugefügt: keine normale Datei"},
                 {"text.jpg", "„text“ nicht hinzugefügt: es ist kein JPEG- oder PNG-Bild"}};
    for (const auto& c : cases) {
        drop(bad / c.file);
        if (!state()[std::string(app::names::ownNamingState)].is_null()) {
            driver("key return");
        }
        EXPECT_EQ(state()[std::string(app::names::ownMessageState)].get<std::string>(), c.line) << c.file;
    }
}

TEST_F(OwnPicturesList, AFileDroppedOnAnotherScreenWaitsForTheGate) {
    startGame();
    drop(photo());
    ASSERT_TRUE(game_->gate.open());
    EXPECT_EQ(screen(), "main");
    passGate();
    EXPECT_EQ(screen(), "pictures");
    EXPECT_EQ(state()[std::string(app::names::ownNamingState)], "green");
    // The Back key gives the name up and stays on the screen.
    rig_->engine().injectKey("back", engine::KeyPhase::Down);
    rig_->engine().injectKey("back", engine::KeyPhase::Up);
    EXPECT_EQ(screen(), "pictures");
    EXPECT_EQ(state()[std::string(app::names::ownNamingState)], nullptr);
    EXPECT_TRUE(storeNow().empty());
}

TEST_F(OwnPicturesList, TheRemoveButtonRemovesThePictureAndItsFiles) {
    addPicture("One", 6);
    addPicture("Two", 9);
    startGame();
    openList();
    const catalogue::OwnPictures before = storeNow();
    const int first = before.pictures()[0].number;
    const auto& buttons = *game_->layers.puzzleButtonsGroup;
    const engine::DisplayObject* remove = nullptr;
    for (std::size_t i = 0; i < buttons.numChildren(); ++i) {
        if (buttons.child(i)->id == first && buttons.child(i)->kind() == engine::ObjectKind::Anim) {
            remove = buttons.child(i);
        }
    }
    ASSERT_NE(remove, nullptr);
    tap(remove->x + 20, remove->y + 20);
    const catalogue::OwnPictures after = storeNow();
    ASSERT_EQ(after.pictures().size(), 1u);
    EXPECT_EQ(after.pictures()[0].name, "Two");
    EXPECT_FALSE(fs::exists(before.photoFile(first)));
    EXPECT_FALSE(fs::exists(before.thumbnailFile(first)));
}

}  // namespace
