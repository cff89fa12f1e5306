// The main menu on a fresh install: its objects, the settings file, the music and the buttons.
#include <gtest/gtest.h>

#include <set>

#include "app/GameFixture.h"

namespace {

using testing_support::GameFixture;

// Plays the main menu as a whole game on the fixture's rig and reads the results from outside: the
// JSON of dump() and layer(), the rig's recorded sound events, opened links and log lines, and the
// text of settings.dat. A test prepares files if it needs them, calls startGame(), sends touches
// or advances time, then reads the state afresh, because JSON fetched earlier does not follow the
// game. Tests that start the game in a loop reset game_ and then rig_ at the end of each round,
// while the files in the documents folder carry over to the next.
class MainMenu : public GameFixture {};

// One expected object: its layer, its index there (the background image stands at 0), and the
// kind, file and listeners it must report. The listeners are compared as a whole list, so an extra
// one fails as well as a missing one.
struct Placed {
    const char* layer;
    std::size_t pos;
    const char* kind;
    const char* file;
    std::vector<std::string> listeners;
};

TEST_F(MainMenu, FirstStartBuildsFiveObjectsInTheirLayers) {
    startGame();
    const auto d = dump();
    EXPECT_EQ(d["screen"], "main");
    std::vector<std::string> stacking;
    for (const auto& l : d["layers"]) {
        stacking.push_back(l["name"]);
    }
    // Vectors compare element by element, so a layer in the wrong place fails just like a missing
    // one.
    EXPECT_EQ(stacking, (std::vector<std::string>{"sceneGroup", "mainMenuGroup", "settButtonsGroup",
                                                  "settFishGroup", "selectionGroup", "podmenuGroup",
                                                  "piecesGroup", "puzzleButtonsGroup", "opiceGroup"}));
    const Placed expected[] = {
        {"sceneGroup", 0, "image", "mainBack.jpg", {}},
        {"sceneGroup", 1, "anim", "infoLink1.png", {"infoLinkTouch"}},
        {"mainMenuGroup", 0, "anim", "mainStart1.png", {"mainStartTouch"}},
        {"mainMenuGroup", 1, "anim", "mainSett1.png", {"mainSettTouch"}},
        {"mainMenuGroup", 2, "anim", "mainInfo1.png", {"mainInfoTouch"}},
    };
    // The loop below looks only at the listed positions; these sizes, 2 + 3 for the five rows,
    // catch an object that was added beyond them.
    EXPECT_EQ(layer("sceneGroup").size(), 2u);
    EXPECT_EQ(layer("mainMenuGroup").size(), 3u);
    for (const Placed& p : expected) {
        SCOPED_TRACE(p.file);
        const auto o = layer(p.layer).at(p.pos);
        EXPECT_EQ(o["kind"], p.kind);
        EXPECT_EQ(o["file"], p.file);
        EXPECT_EQ(o["listeners"].get<std::vector<std::string>>(), p.listeners);
    }
    const auto background = layer("sceneGroup").at(0);
    EXPECT_EQ(background["w"], 1280);
    EXPECT_EQ(background["h"], 800);
    // The first start has written the file itself: four flags with a newline between them and none
    // at the end, 7 bytes in all.
    EXPECT_EQ(readDocument("settings.dat"), "T\nT\nT\nT");
}

TEST_F(MainMenu, StartAnimationLoopsOverTwelveFrames) {
    startGame();
    auto start = layer("mainMenuGroup").at(0);
    EXPECT_EQ(start["frames"], 12);
    EXPECT_EQ(start["play"], "loop");
    // One frame further every third display frame: after 33 frames the twelfth, after 36 the first again.
    rig_->advance(32 * engine::kFrameMs);
    // 32 display frames hold 10 whole steps of three, so the animation has moved from frame 1 to
    // 11; the next display frame completes the eleventh step.
    EXPECT_EQ(layer("mainMenuGroup").at(0)["frame"], 11);
    rig_->advance(engine::kFrameMs);
    EXPECT_EQ(layer("mainMenuGroup").at(0)["frame"], 12);
    rig_->advance(3 * engine::kFrameMs);
    // 36 display frames make 12 steps, one more than the eleven that lead to frame 12, so the
    // count wraps to 1.
    EXPECT_EQ(layer("mainMenuGroup").at(0)["frame"], 1);
}

TEST_F(MainMenu, MusicStartsARandomTrackOverSeeds) {
    std::set<std::string> tracks;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        startGame(seed);
        const std::string file = musicFile();
        // This has to stop the test on failure, since the parsing below would throw on a name that
        // is too short or has no number.
        ASSERT_TRUE(file.rfind("puzzleMenuBack", 0) == 0) << file;
        // The prefix is 14 characters long and stoi stops at the dot, so "puzzleMenuBack7.ogg"
        // gives 7.
        const int r = std::stoi(file.substr(14));
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 11);
        EXPECT_TRUE(game_->sounds.musicOn);
        tracks.insert(file);
        game_.reset();
        rig_.reset();
    }
    // Twelve seeds must give at least three different tracks; a fixed choice, or one switching
    // between two, fails here.
    EXPECT_GT(tracks.size(), 2u);
}

TEST_F(MainMenu, TrackRepeatsAfterItsEnd) {
    startGame();
    const std::string first = musicFile();
    // Two display frames beyond the end leave time for the end to be noticed and the track to be
    // played again.
    rig_->advance(3000 + 2 * engine::kFrameMs);  // the test tracks last 3 s
    EXPECT_EQ(musicFile(), first);
    int plays = 0;
    for (const auto& ev : rig_->soundEvents()) {
        // The comparison adds 1 or 0, counting plays on the music channel alone: the first one and
        // its repeat.
        plays += ev.event == "play" && ev.channel == 1;
    }
    EXPECT_EQ(plays, 2);
}

TEST_F(MainMenu, MusicSettingOffStartsNoTrack) {
    // The file must be there before the game starts, as the start reads it; the second flag is the
    // music.
    writeDocument("settings.dat", "T\nF\nT\nT");
    startGame();
    EXPECT_EQ(musicFile(), "");
    EXPECT_FALSE(game_->sounds.musicOn);
    // Starting with an existing file leaves its flags as they were.
    EXPECT_EQ(readDocument("settings.dat"), "T\nF\nT\nT");
}

// A documents folder below a regular file can be neither read nor written, even for root.
TEST_F(MainMenu, UnwritableDocumentsStartWithEverySettingOnAndOneLogLine) {
    writeDocument("file", "x");
    documentsDir_ = documents_.path() / "file" / "docs";
    startGame();
    EXPECT_EQ(dump()["screen"], "main");
    EXPECT_EQ(dump()["settings"], (nlohmann::json{true, true, true, true}));
    EXPECT_NE(musicFile(), "");
    app::Screen& menu = *game_->screen(app::ScreenId::Main);
    menu.cleanUp();
    // A second start meets the same unusable folder again, yet the count below must stay at one
    // line for the whole run.
    menu.start();
    int settingsLines = 0;
    for (const std::string& line : rig_->platform().logLines()) {
        settingsLines += line.find("settings.dat") != std::string::npos;
    }
    EXPECT_EQ(settingsLines, 1);
}

// Starting the main menu again while a track plays neither restarts it nor stops it, whatever the music
// setting now reads (the settings screen's Back key can leave music on that the file has off).
TEST_F(MainMenu, ReturningLeavesAPlayingTrackAlone) {
    // The order matters: each round starts the game on the file the round before left behind. With
    // the music-off text first, the second round would start silent and fail at the check for a
    // track.
    for (const char* file : {"T\nT\nT\nT", "T\nF\nT\nT"}) {
        SCOPED_TRACE(file);
        startGame();
        const std::string track = musicFile();
        ASSERT_NE(track, "");
        writeDocument("settings.dat", file);
        app::Screen& menu = *game_->screen(app::ScreenId::Main);
        menu.cleanUp();
        menu.start();
        EXPECT_EQ(musicFile(), track);
        EXPECT_TRUE(game_->sounds.musicOn);
        int events = 0;
        for (const auto& ev : rig_->soundEvents()) {
            // Every event on the channel counts, not just plays, so a stop or a restart would both
            // raise the number above 1.
            events += ev.channel == app::Sounds::musicChannel;
        }
        EXPECT_EQ(events, 1) << "only the first play";
        game_.reset();
        rig_.reset();
    }
}

TEST_F(MainMenu, MissingTrackStaysSilentWithoutSpinning) {
    // All eleven tracks go, so whichever number is drawn has no file.
    for (int n = 1; n <= 11; ++n) {
        std::filesystem::remove(assets_.path() / ("puzzleMenuBack" + std::to_string(n) + ".ogg"));
    }
    startGame();
    rig_->advance(1000);
    int plays = 0;
    for (const auto& ev : rig_->soundEvents()) {
        plays += ev.event == "play";
    }
    // One failed attempt may be recorded or none; a retry on each display frame would pile up many
    // within the second.
    EXPECT_LE(plays, 1);
    EXPECT_EQ(dump()["screen"], "main");
}

TEST_F(MainMenu, SuspendStopsMusicResumeDoesNotRestartAndBothAreLogged) {
    startGame();
    ASSERT_NE(musicFile(), "");
    // The platform's life-cycle path, as the window and the driver deliver it: each change once.
    EXPECT_TRUE(rig_->engine().setSuspended(true));
    // The return value tells whether the state changed, so repeating the same state gives false
    // and, as the log count below shows, adds no second line.
    EXPECT_FALSE(rig_->engine().setSuspended(true));
    EXPECT_EQ(musicFile(), "");
    EXPECT_FALSE(game_->sounds.musicOn);
    EXPECT_FALSE(game_->sounds.musicStream.has_value());
    EXPECT_TRUE(rig_->engine().setSuspended(false));
    // Gives the game some frames in which a restart of the music would show.
    rig_->advance(100);
    EXPECT_EQ(musicFile(), "");
    const auto& log = rig_->platform().logLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "system  applicationSuspend"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "system  applicationResume"), 1);
}

// Each push button: pressed look while held, none of its action when the touch leaves it; a later touch
// that ends over it, wherever it began, performs the action: the settings and info buttons lead to their
// screens, the store link opens the store and stays, showing frame 1 again.
TEST_F(MainMenu, PushButtonKeepsPressedLookWhenTouchEndsAway) {
    struct Button {
        const char* layer;
        std::size_t pos;
        double x, y;
        std::size_t urls;    // links opened by its action
        const char* screen;  // shown after its action
    };
    const Button buttons[] = {{"mainMenuGroup", 1, 1160, 30, 0, "settings"},
                              {"mainMenuGroup", 2, 30, 30, 0, "info"},
                              {"sceneGroup", 1, 1000, 720, 1, "main"}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(std::string(b.layer) + " " + std::to_string(b.pos));
        startGame();
        auto& e = rig_->engine();
        // Reads the frame anew at each call. It holds only while the menu is shown, since another
        // screen fills the layers with its own objects.
        const auto frame = [this, &b] { return layer(b.layer).at(b.pos)["frame"]; };
        e.injectTouch(engine::TouchPhase::Began, b.x, b.y);
        EXPECT_EQ(frame(), 2);
        // The point (600, 200) lies off all three buttons.
        e.injectTouch(engine::TouchPhase::Moved, 600, 200);
        e.injectTouch(engine::TouchPhase::Ended, 600, 200);
        EXPECT_EQ(frame(), 2);
        EXPECT_TRUE(rig_->platform().openedUrls().empty());
        EXPECT_EQ(dump()["screen"], "main");
        e.injectTouch(engine::TouchPhase::Began, 600, 200);
        e.injectTouch(engine::TouchPhase::Ended, b.x, b.y);
        EXPECT_EQ(rig_->platform().openedUrls().size(), b.urls);
        EXPECT_EQ(dump()["screen"], b.screen);
        // Only the store link stays on this screen, so only its frame can still be read.
        if (std::string(b.screen) == "main") {
            EXPECT_EQ(frame(), 1);
        }
        game_.reset();
        rig_.reset();
    }
}

TEST_F(MainMenu, CancelledTouchRestoresFrameOneWithoutAction) {
    startGame();
    auto& e = rig_->engine();
    e.injectTouch(engine::TouchPhase::Began, 1000, 720);
    EXPECT_EQ(layer("sceneGroup").at(1)["frame"], 2);
    // The cancel comes at a point over the button, where an ended touch would have opened the
    // store.
    e.injectTouch(engine::TouchPhase::Cancelled, 1000, 720);
    EXPECT_EQ(layer("sceneGroup").at(1)["frame"], 1);
    EXPECT_TRUE(rig_->platform().openedUrls().empty());
}

TEST_F(MainMenu, StoreLinkOpensTheRelatedAppAndStays) {
    startGame();
    tap(1000, 720);
    ASSERT_EQ(rig_->platform().openedUrls().size(), 1u);
    EXPECT_EQ(rig_->platform().openedUrls()[0], "market://details?id=com.kidsaw.picturepuzzle");
    EXPECT_EQ(dump()["screen"], "main");
    EXPECT_EQ(layer("sceneGroup").at(1)["frame"], 1);
    EXPECT_NE(musicFile(), "");
}

TEST_F(MainMenu, StartAnimationShowsNoPressedLook) {
    startGame();
    auto& e = rig_->engine();
    e.injectTouch(engine::TouchPhase::Began, 500, 400);
    EXPECT_EQ(layer("mainMenuGroup").at(0)["play"], "loop");
    // No time passes after the start, so frame 1 is the loop's own first frame; a pressed look
    // would show as frame 2.
    EXPECT_EQ(layer("mainMenuGroup").at(0)["frame"], 1);
    e.injectTouch(engine::TouchPhase::Ended, 500, 400);
}

}  // namespace
