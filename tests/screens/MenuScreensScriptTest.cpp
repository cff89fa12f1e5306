// The settings and info screens driven by the headless driver's own commands, read from its JSON lines:
// the stories a tester would script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "screens/MenuScreensFixture.h"

namespace {

using nlohmann::json;
using testing_support::MenuScreens;

// Runs two longer visits to the settings and info screens as scripts for drive(), then checks the
// JSON lines that come back. ofKind() sorts these by kind and keeps their order, so the first dump
// in a script is dumps[0]. The game lives on between drive() calls, and a later script continues
// where the earlier one ended.
class MenuScreensScript : public MenuScreens {
  protected:
    // Gives 0 when the file cannot be examined. Comparing two results shows whether the file was
    // replaced, which its text cannot show when the same flags are written again.
    ino_t settingsInode() const {
        struct stat info {};
        return ::stat((documentsDir_ / "settings.dat").c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // The music channel's sound lines, as "play FILE" or "stop FILE".
    static std::vector<std::string> musicLines(const std::vector<json>& lines) {
        std::vector<std::string> out;
        for (const json& l : ofKind(lines, "sound")) {
            // A track that runs to its end is left out, so only starts and stops remain.
            if (l["channel"] == 1 && l["event"] != "end") {
                out.push_back(l["event"].get<std::string>() + " " + l["file"].get<std::string>());
            }
        }
        return out;
    }
};

TEST_F(MenuScreensScript, SettingsMusicBackKeyAndBackButton) {
    startGame(7);
    const std::string firstTrack = musicFile();
    const auto lines = drive(R"(
        tap 1180 40
        # music off, and on again half a second later
        tap 1000 360
        dump
        wait 500
        tap 1000 360
        # sound off, then the Back key: lost
        tap 1000 150
        key back
        dump
        tap 1180 40
        dump
    )");
    const auto dumps = ofKind(lines, "dump");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screen"], "settings");
    EXPECT_EQ(dumps[0]["audio"]["musicOn"], false);
    const auto music = musicLines(lines);
    // The play at the game's start came before the driver was attached, so the list begins with
    // the stop.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0], "stop " + firstTrack);
    // Only the beginning of the name is checked, because switching the music on may choose another
    // track.
    EXPECT_EQ(music[1].rfind("play puzzleMenuBack", 0), 0u) << music[1];
    EXPECT_EQ(dumps[1]["screen"], "main");
    // The sound was switched off just before the Back key, yet all four settings read true: that
    // key leaves without keeping the change.
    EXPECT_EQ(dumps[1]["settings"], (json{true, true, true, true}));
    EXPECT_EQ(objects(dumps[2], "settButtonsGroup")[0]["frame"], 1) << "the next visit shows the file";
    EXPECT_EQ(objects(dumps[2], "settFishGroup")[0]["y"], 85);

    // Leaving by the back button without a change writes the same 7 bytes anew.
    const ino_t before = settingsInode();
    const auto back = drive("tap 1220 50\ndump\n");
    EXPECT_EQ(ofKind(back, "dump").at(0)["screen"], "main");
    EXPECT_EQ(readDocument("settings.dat"), "T\nT\nT\nT");
    // The text check above also matters here, as a missing file would give 0 and pass this
    // comparison.
    EXPECT_NE(settingsInode(), before);
}

TEST_F(MenuScreensScript, InfoPagesLinksAndBackKey) {
    startGame();
    const auto lines = drive(R"(
        tap 60 60
        dump
        tap 1150 700
        tap 900 740
        tap 350 740
        dump
        key back
        dump
    )");
    const auto dumps = ofKind(lines, "dump");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screen"], "info");
    EXPECT_EQ(dumps[0]["state"]["infoPage"], 1);
    EXPECT_EQ(dumps[0]["keyListeners"], json{"infoKeyBackTouch"});
    EXPECT_EQ(dumps[1]["state"]["infoPage"], 2);
    EXPECT_EQ(objects(dumps[1], "sceneGroup")[0]["file"], "infoPozadi2.jpg");
    const auto opened = ofKind(lines, "open");
    ASSERT_EQ(opened.size(), 2u);
    // The links come in the order of the taps: the one at x 900 first, then the one at x 350.
    EXPECT_EQ(opened[0]["url"], "market://search?q=Kidsaw");
    EXPECT_EQ(opened[1]["url"], "market://details?id=com.kidsaw.picturepuzzle");
    EXPECT_EQ(dumps[2]["screen"], "main");
    // The page number exists only while the info screen is shown.
    EXPECT_TRUE(dumps[2]["state"]["infoPage"].is_null());
}

}  // namespace
