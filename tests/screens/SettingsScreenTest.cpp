// The settings screen: what it shows for the settings read, the toggles and their fishes, the music switch,
// and its two ways back (the back button saves, the Back key does not).
#include <gtest/gtest.h>

#include <filesystem>

#include "screens/MenuScreensFixture.h"

namespace {

using engine::TouchPhase;
using nlohmann::json;
namespace at = testing_support::at;

class SettingsScreen : public testing_support::MenuScreens {
  protected:
    void openSettings() {
        tap(at::mainSettings);
        ASSERT_EQ(screenName(), "settings");
    }
    json toggle(std::size_t pos) const { return layer("settButtonsGroup").at(pos); }
    double fishY(std::size_t row) const { return layer("settFishGroup").at(row)["y"]; }
};

// The four toggles in their order in settingsButtonsGroup, with their fishes (none for the difficulty).
struct Row {
    const char* name;
    at::Point point;
    std::size_t entry;  // of table, from 0
    const char* onFile;
    const char* offFile;
    int fish;  // row in settingsFishGroup, -1 for none
    double fishOn, fishOff;
};

const Row kRows[] = {
    {"sound", at::sound, 0, "settOnOff1.png", "settOnOff2.png", 0, 85, 145},
    {"music", at::music, 1, "settOnOff1.png", "settOnOff2.png", 1, 280, 350},
    {"effects", at::effects, 2, "settOnOff1.png", "settOnOff2.png", 2, 488, 548},
    {"difficulty", at::difficulty, 3, "settDiff1.png", "settDiff2.png", -1, 0, 0},
};

// Test listings name the cases instead of dumping their bytes.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

struct FileCase {
    const char* label;
    const char* content;
    std::array<bool, 4> on;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.label;
}

class SettingsShown : public SettingsScreen, public testing::WithParamInterface<FileCase> {};

// Each toggle shows its entry as read by the main menu, each fish sits at its place for it; the objects
// keep their order, places and listeners, and the Back key's listener is in at once.
TEST_P(SettingsShown, TogglesAndFishesShowTheFile) {
    const FileCase& c = GetParam();
    if (c.content != nullptr) {
        writeDocument("settings.dat", c.content);
    }
    startGame();
    openSettings();
    const json d = dump();
    EXPECT_EQ(d["keyListeners"], json{"settKeyBackTouch"});
    const auto scene = layer("sceneGroup");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0]["file"], "settBack.jpg");
    EXPECT_EQ(scene[0]["w"], 1280);
    EXPECT_EQ(scene[0]["h"], 800);
    EXPECT_TRUE(layer("mainMenuGroup").empty());

    const double places[][2] = {{928, 78}, {931, 287}, {933, 480}, {154, 253}};
    const char* handlers[] = {"settSoundTouch", "settMusicTouch", "settEffectsTouch", "settObtiznostTouch"};
    const auto buttons = layer("settButtonsGroup");
    ASSERT_EQ(buttons.size(), 5u);
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        const json& t = buttons[r.entry];
        const bool on = c.on[r.entry];
        EXPECT_EQ(t["kind"], "anim");
        EXPECT_EQ(t["frame"], on ? 1 : 2);
        EXPECT_EQ(t["file"], on ? r.onFile : r.offFile);
        EXPECT_EQ(t["x"], places[r.entry][0]);
        EXPECT_EQ(t["y"], places[r.entry][1]);
        EXPECT_EQ(t["listeners"], json{handlers[r.entry]});
        if (r.fish >= 0) {
            const json fish = layer("settFishGroup").at(static_cast<std::size_t>(r.fish));
            EXPECT_EQ(fish["kind"], "image");
            EXPECT_EQ(fish["file"], "settRyba" + std::to_string(r.fish + 1) + ".png");
            EXPECT_EQ(fish["y"], on ? r.fishOn : r.fishOff);
            EXPECT_EQ(fish["w"], 112);
            EXPECT_TRUE(fish["listeners"].empty());
        }
    }
    const double fishX[] = {1014, 1015, 1010};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layer("settFishGroup").at(i)["x"], fishX[i]);
    }
    EXPECT_EQ(buttons[4]["file"], "globalMenu1.png");
    EXPECT_EQ(buttons[4]["x"], 1178);
    EXPECT_EQ(buttons[4]["y"], 0);
    EXPECT_EQ(buttons[4]["listeners"], json{"settBackTouch"});
}

const FileCase kFiles[] = {
    {"FirstRun", nullptr, {true, true, true, true}},
    {"AllOff", "F\nF\nF\nF", {false, false, false, false}},
    {"Mixed", "T\nF\nT\nF", {true, false, true, false}},
    // A number and missing lines count as off.
    {"NumberAndShort", "5\nT", {false, true, false, false}},
};

INSTANTIATE_TEST_SUITE_P(Files, SettingsShown, testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.label); });

class Toggles : public SettingsScreen, public testing::WithParamInterface<Row> {};

// A tap flips the entry in memory and the frame at once, and the fish swims there in 300 ms; a second
// tap flips everything back. The file is not touched.
TEST_P(Toggles, TapFlipsEntryFrameAndFish) {
    const Row& r = GetParam();
    startGame();
    openSettings();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on again" : "off");
        tap(r.point);
        EXPECT_EQ(dump()["settings"][r.entry], on);
        EXPECT_EQ(toggle(r.entry)["frame"], on ? 1 : 2);
        if (r.fish >= 0) {
            const auto row = static_cast<std::size_t>(r.fish);
            const double from = on ? r.fishOff : r.fishOn, to = on ? r.fishOn : r.fishOff;
            rig_->advance(150);
            EXPECT_GT(std::abs(fishY(row) - from), 5);
            EXPECT_GT(std::abs(fishY(row) - to), 5);
            rig_->advance(150 + engine::kFrameMs);
            EXPECT_EQ(fishY(row), to);
        }
    }
    for (std::size_t other = 0; other < 4; ++other) {
        EXPECT_EQ(dump()["settings"][other], true);
    }
    EXPECT_EQ(readDocument("settings.dat"), "T\nT\nT\nT");
}

INSTANTIATE_TEST_SUITE_P(EachToggle, Toggles, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The look does not change while the touch is held; a cancelled touch changes nothing; a touch that
// begins on one switch and ends on another changes neither.
TEST_F(SettingsScreen, ToggleConventionOnTheSwitches) {
    startGame();
    openSettings();
    touch(TouchPhase::Began, at::sound);
    EXPECT_EQ(toggle(0)["frame"], 1);
    touch(TouchPhase::Moved, {at::sound.x + 20, at::sound.y});
    EXPECT_EQ(toggle(0)["frame"], 1);
    touch(TouchPhase::Cancelled, at::sound);
    EXPECT_EQ(toggle(0)["frame"], 1);

    touch(TouchPhase::Began, at::music);
    touch(TouchPhase::Moved, at::effects);
    touch(TouchPhase::Ended, at::effects);
    rig_->advance(400);
    EXPECT_EQ(dump()["settings"], (json{true, true, true, true}));
    for (std::size_t pos = 0; pos < 4; ++pos) {
        EXPECT_EQ(toggle(pos)["frame"], 1);
    }
    EXPECT_EQ(fishY(1), 280);
    EXPECT_EQ(fishY(2), 488);
    EXPECT_NE(musicFile(), "");
}

// Two taps on two switches within one frame change each switch once, and only those two.
TEST_F(SettingsScreen, TwoTapsInOneFrameChangeTheirOwnSwitchesOnce) {
    startGame();
    openSettings();
    tap(at::sound);
    tap(at::effects);
    rig_->advance(300 + engine::kFrameMs);
    EXPECT_EQ(dump()["settings"], (json{false, true, false, true}));
    EXPECT_EQ(fishY(0), 145);
    EXPECT_EQ(fishY(1), 280);
    EXPECT_EQ(fishY(2), 548);
    // Two fingers at once, each lifted over its own switch.
    touch(TouchPhase::Began, at::sound, 1);
    touch(TouchPhase::Began, at::difficulty, 2);
    touch(TouchPhase::Ended, at::difficulty, 2);
    touch(TouchPhase::Ended, at::sound, 1);
    EXPECT_EQ(dump()["settings"], (json{true, true, false, false}));
}

// A second tap within the 300 ms turns the fish round where it is: no jump, and it ends at the place of
// the final state, which the first swim's end does not disturb.
TEST_F(SettingsScreen, SecondTapWithinTheSwimStartsFromWhereTheFishIs) {
    startGame();
    openSettings();
    tap(at::sound);
    rig_->advance(100);
    const double turned = fishY(0);
    ASSERT_GT(turned, 85);
    ASSERT_LT(turned, 145);
    tap(at::sound);
    EXPECT_EQ(fishY(0), turned);
    rig_->advance(engine::kFrameMs);
    EXPECT_LT(fishY(0), turned);
    EXPECT_GT(fishY(0), 85);
    for (int frame = 0; frame < 20; ++frame) {
        rig_->advance(engine::kFrameMs);
        EXPECT_LE(fishY(0), turned) << "frame " << frame;
    }
    EXPECT_EQ(fishY(0), 85);
    EXPECT_EQ(toggle(0)["frame"], 1);
    EXPECT_EQ(dump()["settings"][0], true);
}

// The Back key leaves at once, saves nothing, and the main menu's re-read undoes the changes, which the
// next visit shows. Music switched on there (the file has it off) keeps playing on the main menu, and
// switching it on once more starts no second track.
TEST_F(SettingsScreen, BackKeyLosesTheChangesAndLeavesMusicStartedThere) {
    writeDocument("settings.dat", "T\nF\nT\nT");
    startGame();
    openSettings();
    ASSERT_EQ(musicFile(), "");
    tap(at::sound);
    tap(at::music);
    tap(at::difficulty);
    const std::string track = musicFile();
    ASSERT_NE(track, "");
    backKey();
    EXPECT_EQ(screenName(), "main");
    EXPECT_EQ(readDocument("settings.dat"), "T\nF\nT\nT");
    EXPECT_EQ(dump()["settings"], (json{true, false, true, true}));
    EXPECT_TRUE(dump()["keyListeners"].empty());
    EXPECT_EQ(musicFile(), track);

    openSettings();
    EXPECT_EQ(toggle(0)["frame"], 1);
    EXPECT_EQ(toggle(1)["frame"], 2);
    EXPECT_EQ(toggle(3)["frame"], 1);
    EXPECT_EQ(fishY(1), 350);
    tap(at::music);
    EXPECT_EQ(musicFile(), track);
    EXPECT_EQ(musicPlays(), 1);
}

// Music that the file has on and that was switched off starts again, with a new track, on the main menu.
TEST_F(SettingsScreen, BackKeyAfterMusicOffStartsATrackOnTheMainMenu) {
    startGame();
    openSettings();
    tap(at::music);
    ASSERT_EQ(musicFile(), "");
    backKey();
    EXPECT_NE(musicFile(), "");
    EXPECT_EQ(musicPlays(), 2);
}

struct SaveCase {
    const char* label;
    const char* before;
    std::vector<at::Point> taps;
    const char* after;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.label;
}

class BackButton : public SettingsScreen, public testing::WithParamInterface<SaveCase> {};

// The back button writes the 7 bytes of the entries as they stand and returns to the main menu, which
// reads them back.
TEST_P(BackButton, SavesAndReturns) {
    const SaveCase& c = GetParam();
    writeDocument("settings.dat", c.before);
    startGame();
    openSettings();
    for (const at::Point p : c.taps) {
        tap(p);
    }
    tap(at::back);
    EXPECT_EQ(readDocument("settings.dat"), c.after);
    EXPECT_EQ(screenName(), "main");
    json entries = json::array();
    for (const char ch : std::string(c.after)) {
        if (ch != '\n') {
            entries.push_back(ch == 'T');
        }
    }
    EXPECT_EQ(dump()["settings"], entries);
    EXPECT_TRUE(layer("settButtonsGroup").empty());
    EXPECT_TRUE(layer("settFishGroup").empty());
    EXPECT_EQ(layer("sceneGroup").at(0)["file"], "mainBack.jpg");
    EXPECT_TRUE(dump()["keyListeners"].empty());
}

const SaveCase kSaves[] = {
    {"NoChangeSameBytes", "T\nT\nT\nT", {}, "T\nT\nT\nT"},
    {"AllOff", "T\nT\nT\nT", {at::sound, at::music, at::effects, at::difficulty}, "F\nF\nF\nF"},
    {"OneFlippedTwice", "F\nT\nF\nT", {at::effects, at::effects, at::difficulty}, "F\nT\nF\nF"},
    {"ExtraLinesDropped", "T\nT\nT\nT\nF\nT", {}, "T\nT\nT\nT"},
};

INSTANTIATE_TEST_SUITE_P(Saves, BackButton, testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.label); });

// A save that fails keeps the changes in force for the run: the main menu's re-read does not replace
// them, the next visit shows them, one line says so, and a later save that works behaves as always.
TEST_F(SettingsScreen, FailedSaveKeepsTheChangesForTheRun) {
    writeDocument("settings.dat", "T\nT\nT\nT");
    startGame();
    openSettings();
    tap(at::music);
    tap(at::difficulty);
    // A folder in the file's place: the save's rename cannot replace it, and reading it fails too.
    const auto file = documentsDir_ / "settings.dat";
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in-the-way");
    const std::size_t before = logLines().size();
    tap(at::back);
    EXPECT_EQ(screenName(), "main");
    EXPECT_EQ(dump()["settings"], (json{true, false, true, false}));
    EXPECT_EQ(musicFile(), "") << "the re-read must not turn the music back on";
    const std::vector<std::string> log = logLines();
    const std::vector<std::string> after(log.begin() + static_cast<long>(before), log.end());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].find("settings.dat"), std::string::npos);

    // The Back key after more changes falls back to what that save was to write.
    openSettings();
    EXPECT_EQ(toggle(1)["frame"], 2);
    EXPECT_EQ(toggle(3)["frame"], 2);
    tap(at::sound);
    backKey();
    EXPECT_EQ(dump()["settings"], (json{true, false, true, false}));

    std::filesystem::remove_all(file);
    openSettings();
    tap(at::effects);
    tap(at::back);
    EXPECT_EQ(readDocument("settings.dat"), "T\nF\nF\nF");
    writeDocument("settings.dat", "F\nF\nT\nT");
    openSettings();
    backKey();
    EXPECT_EQ(dump()["settings"], (json{false, false, true, true})) << "the file rules again";
}

// A documents folder that cannot hold a file at all: the screen works on the settings in memory, and
// leaving by the back button keeps them.
TEST_F(SettingsScreen, UnwritableDocumentsKeepTheSettingsInMemory) {
    writeDocument("file", "x");
    documentsDir_ = documents_.path() / "file" / "docs";
    startGame();
    openSettings();
    tap(at::sound);
    tap(at::back);
    EXPECT_EQ(screenName(), "main");
    EXPECT_EQ(dump()["settings"], (json{false, true, true, true}));
    openSettings();
    EXPECT_EQ(toggle(0)["frame"], 2);
    EXPECT_EQ(fishY(0), 145);
}

}  // namespace
