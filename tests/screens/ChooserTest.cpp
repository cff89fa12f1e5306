// The picture chooser on the generated assets: every set's buttons from the catalogue and its progress
// file (damaged ones included), the set's music, a completed picture chosen again, and the ways back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameFixture.h"

namespace {

using testing_support::GameFixture;

class Chooser : public GameFixture {
  protected:
    void SetUp() override { assetsDir_ = testing_support::generatedAssets(); }
    // Main menu, carousel, then the set's chooser through the game's own move.
    void openSet(int set, std::uint32_t seed = 1) {
        startGame(seed);
        tap(640, 470);
        game_->currentSet = set;
        game_->moveTo(app::ScreenId::Chooser);
        ASSERT_EQ(screenName(), "chooser");
    }
    std::string progress(int set) const { return readDocument("puzzleMenu" + std::to_string(set) + ".dat"); }
};

const int kPictures[] = {21, 19, 10, 14, 8, 8, 8, 8, 13, 11, 8};

// Every set: its background, the back button and one button per record at (sX, sY) with its ID; a fresh
// install creates the progress file with every picture not completed.
TEST_F(Chooser, EverySetShowsItsPicturesFromTheCatalogue) {
    for (int set = 1; set <= 11; ++set) {
        SCOPED_TRACE(set);
        openSet(set);
        const auto records = game_->pictures.selectSet(set);
        const int n = kPictures[set - 1];
        ASSERT_EQ(static_cast<int>(records.size()), n);
        const auto scene = layer("sceneGroup");
        ASSERT_EQ(scene.size(), 1u);
        EXPECT_EQ(scene[0]["file"], "puzzleMenu" + std::to_string(set) + "Back.jpg");
        EXPECT_EQ(scene[0]["w"], 1280);
        const auto back = layer("podmenuGroup");
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]["file"], "globalMenu1.png");
        EXPECT_EQ(back[0]["x"], 1178);
        EXPECT_EQ(back[0]["listeners"], nlohmann::json{"puzzlePodmenuBackTouch"});
        const auto buttons = layer("selectionGroup");
        ASSERT_EQ(static_cast<int>(buttons.size()), n);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            const auto& b = buttons[static_cast<std::size_t>(i)];
            const auto& r = *records[static_cast<std::size_t>(i)];
            EXPECT_EQ(b["file"], r.fileStem + "a.png");
            EXPECT_EQ(b["x"], r.sX);
            EXPECT_EQ(b["y"], r.sY);
            EXPECT_EQ(b["ID"], i + 1);
            EXPECT_EQ(b["listeners"], nlohmann::json{"puzzlePodmenuZvireTouch"});
            EXPECT_GT(b["w"].get<double>(), 0) << "the button's image is there";
            names.push_back(r.name);
        }
        EXPECT_EQ(dump()["state"]["setPictures"], nlohmann::json(names));
        std::string expected;
        for (int i = 0; i < n; ++i) {
            expected += i ? "\nF" : "F";
        }
        EXPECT_EQ(progress(set), expected);
    }
}

TEST_F(Chooser, StatedButtonsOfSetsNineAndThree) {
    openSet(9);
    EXPECT_EQ(layer("selectionGroup").size(), 13u);
    EXPECT_EQ(dump()["state"]["setPictures"][0], "cat");
    EXPECT_EQ(layer("selectionGroup")[0]["file"], "puzzleMenu09_02a.png");
    openSet(3);
    EXPECT_EQ(dump()["state"]["setPictures"][3], "witch");
    EXPECT_EQ(layer("selectionGroup")[3]["file"], "puzzleMenu03_11a.png");
}

struct ProgressCase {
    const char* name;
    std::string bytes;
    std::vector<bool> completed;  // the first pictures' looks, "b.png" for true
};

class ChooserProgress : public Chooser, public ::testing::WithParamInterface<ProgressCase> {};

// The progress file decides each button's look, read line by line; damaged content never crashes.
TEST_P(ChooserProgress, ButtonsShowTheFilesFlags) {
    const auto& c = GetParam();
    writeDocument("puzzleMenu5.dat", c.bytes);
    openSet(5);
    const auto buttons = layer("selectionGroup");
    ASSERT_EQ(buttons.size(), 8u);
    for (std::size_t i = 0; i < c.completed.size(); ++i) {
        const std::string file = buttons[i]["file"];
        EXPECT_EQ(file.substr(file.size() - 5), c.completed[i] ? "b.png" : "a.png") << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChooserProgress,
    ::testing::Values(ProgressCase{"asWritten", "T\nF\nT\nF\nF\nF\nF\nT", {1, 0, 1, 0, 0, 0, 0, 1}},
                      ProgressCase{"short", "F\nT", {0, 1, 0, 0}},
                      ProgressCase{"long", "T\nT\nT\nT\nT\nT\nT\nT\nT\nF", {1, 1, 1, 1, 1, 1, 1, 1}},
                      ProgressCase{"otherBytes", std::string("x\0T\nT\r\n\xff", 8), {1, 1, 1}},
                      ProgressCase{"empty", "", {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Chooser, AFolderInPlaceOfTheFileOrAnUnwritableFolderStillShowsEveryChooser) {
    std::filesystem::create_directory(documents_.path() / "puzzleMenu2.dat");
    openSet(2);
    EXPECT_EQ(layer("selectionGroup").size(), 19u);
    documentsDir_ = "/proc/kidsaw-cannot-write-here";
    for (int set = 1; set <= 11; ++set) {
        openSet(set);
        EXPECT_EQ(static_cast<int>(layer("selectionGroup").size()), kPictures[set - 1]);
    }
}

TEST_F(Chooser, PlaysTheSetsTrackFromItsStartAndATapSilencesIt) {
    startGame();
    const std::string menuTrack = musicFile();
    ASSERT_FALSE(menuTrack.empty());
    tap(640, 470);
    drag(640, 650, 1000, 2);  // to set 10
    rig_->advance(400);
    drag(640, 650, 1000, 2);  // to set 9
    rig_->advance(400);
    drag(640, 650, 1000, 2);  // to set 8
    rig_->advance(400);
    rig_->soundEvents().clear();
    tap(640, 300);
    EXPECT_EQ(dump()["state"]["currentSet"], 8);
    EXPECT_EQ(musicFile(), "puzzleMenuBack8.ogg");
    const auto& ev = rig_->soundEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].event, "stop");
    EXPECT_EQ(ev[0].file, menuTrack);
    EXPECT_EQ(ev[1].event, "play");
    rig_->advance(1000);
    tap(1200, 40);  // back: the set's track goes on into the carousel
    EXPECT_EQ(screenName(), "carousel");
    EXPECT_EQ(musicFile(), "puzzleMenuBack8.ogg");
    tap(640, 300);  // the same set again: its track starts anew
    EXPECT_EQ(rig_->soundEvents().back().event, "play");
    const auto firstButton = layer("selectionGroup")[0];
    tap(firstButton["x"].get<double>() + 50, firstButton["y"].get<double>() + 50);
    EXPECT_TRUE(musicFile().empty());
    EXPECT_EQ(dump()["state"]["currentPicture"], 1);
    EXPECT_FALSE(dump()["audio"]["musicOn"]);
}

TEST_F(Chooser, WithMusicOffNothingPlays) {
    writeDocument("settings.dat", "T\nF\nT\nT");
    openSet(4);
    EXPECT_TRUE(musicFile().empty());
}

// A completed picture chosen again is not completed any more: the file is rewritten at the tap.
TEST_F(Chooser, ChoosingACompletedPictureResetsItInTheFile) {
    writeDocument("puzzleMenu6.dat", "F\nT\nF\nF\nF\nF\nF\nT");
    openSet(6);
    const auto second = layer("selectionGroup")[1];
    EXPECT_EQ(second["file"].get<std::string>().back(), 'g');
    tap(second["x"].get<double>() + 60, second["y"].get<double>() + 60);
    EXPECT_EQ(progress(6), "F\nF\nF\nF\nF\nF\nF\nT");
    EXPECT_EQ(dump()["state"]["currentPicture"], 2);
    game_->moveTo(app::ScreenId::Chooser);
    const std::string file = layer("selectionGroup")[1]["file"];
    EXPECT_EQ(file.substr(file.size() - 5), "a.png");
}

TEST_F(Chooser, BackKeyLeadsToTheCarouselOnTheSameSet) {
    openSet(7);
    game_->carouselIndex = 8;
    rig_->advance(1000);
    backKey();
    EXPECT_EQ(screenName(), "carousel");
    EXPECT_EQ(dump()["state"]["setPictures"], nullptr);
    EXPECT_EQ(layer("selectionGroup")[0]["file"], "puzzleMenuVyber7.png");
    EXPECT_TRUE(layer("podmenuGroup").empty());
}

// The table of moves: each one leaves only the new screen's objects and carries what it should.
TEST_F(Chooser, EachMoveShowsOnlyTheNewScreen) {
    startGame();
    const auto objectsIn = [this](const char* name) { return layer(name).size(); };
    struct Step {
        std::function<void()> act;
        const char* screen;
        std::size_t scene, selection, chooser, mainMenu;
    };
    const Step steps[] = {
        {[this] { tap(640, 470); }, "carousel", 4, 5, 0, 0},
        {[this] { tap(1200, 40); }, "main", 2, 0, 0, 3},
        {[this] { tap(640, 470); }, "carousel", 4, 5, 0, 0},
        {[this] { rig_->advance(1000), backKey(); }, "main", 2, 0, 0, 3},
        {[this] { tap(640, 470), tap(640, 300); }, "chooser", 1, 8, 1, 0},
        {[this] { tap(1200, 40); }, "carousel", 4, 5, 0, 0},
        {[this] { tap(640, 300); }, "chooser", 1, 8, 1, 0},
        {[this] { rig_->advance(1000), backKey(); }, "carousel", 4, 5, 0, 0},
    };
    for (const Step& s : steps) {
        s.act();
        SCOPED_TRACE(s.screen);
        EXPECT_EQ(screenName(), s.screen);
        EXPECT_EQ(objectsIn("sceneGroup"), s.scene);
        EXPECT_EQ(objectsIn("selectionGroup"), s.selection);
        EXPECT_EQ(objectsIn("podmenuGroup"), s.chooser);
        EXPECT_EQ(objectsIn("mainMenuGroup"), s.mainMenu);
        const auto d = dump();
        // The carousel's way back clears the set; the chooser's leaves it for the carousel to show.
        if (std::string(s.screen) != "carousel") {
            EXPECT_EQ(d["state"]["currentSet"].is_null(), std::string(s.screen) == "main");
        }
        EXPECT_EQ(d["state"]["setPictures"].is_null(), std::string(s.screen) != "chooser");
        EXPECT_TRUE(d["keyListeners"].empty());
    }
}

}  // namespace
