// settings.dat: the line rules of reading, the 7 bytes written back, and folders that cannot be written.
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "GameFixture.h"

namespace {

using app::Setting;
using app::Settings;
using app::SettingValue;
using testing_support::TempDir;

struct ReadCase {
    const char* label;
    std::string content;
    std::vector<SettingValue> entries;  // table as read
    std::string saved;                  // what the next save writes
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.label;
}

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, EntriesAndNextSave) {
    const ReadCase& c = GetParam();
    TempDir docs("settings");
    std::ofstream(docs.path() / "settings.dat", std::ios::binary) << c.content;
    std::vector<std::string> log;
    Settings s(docs.path(), [&log](const std::string& l) { log.push_back(l); });
    s.load();
    EXPECT_EQ(s.table(), c.entries);
    s.save();
    std::ifstream in(docs.path() / "settings.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.saved);
    EXPECT_TRUE(log.empty());
}

const ReadCase kReadCases[] = {
    {"Default", "T\nT\nT\nT", {true, true, true, true}, "T\nT\nT\nT"},
    {"Mixed", "T\nF\nF\nT", {true, false, false, true}, "T\nF\nF\nT"},
    {"Empty", "", {}, "F\nF\nF\nF"},
    {"FewerLines", "T\nT", {true, true}, "T\nT\nF\nF"},
    {"MoreLines", "F\nT\nF\nT\nT\nF", {false, true, false, true, true, false}, "F\nT\nF\nT"},
    {"CarriageReturnLineAddsNothing", "T\r\nF\nT\nT", {false, true, true}, "F\nT\nT\nF"},
    {"NumberCountsAsOff", "T\n1\nT\nT", {true, 1.0, true, true}, "T\nF\nT\nT"},
    {"NumberForms", "0.5\n-3\n0x1F\n 7 ", {0.5, -3.0, 31.0, 7.0}, "F\nF\nF\nF"},
    {"OtherTextSkipped", "yes\nT\nt\nF\nT", {true, false, true}, "T\nF\nT\nF"},
    {"EmptyLinesSkipped", "T\n\nF\n\nT\nT", {true, false, true, true}, "T\nF\nT\nT"},
    {"FinalLineFeed", "F\nF\nT\nT\n", {false, false, true, true}, "F\nF\nT\nT"},
    {"HexadecimalFractionsAndExponents",
     "0x1.8\n0x1p4\n-0X.8P1\n3.e2",
     {1.5, 16.0, -1.0, 300.0},
     "F\nF\nF\nF"},
    {"NotANumber", "inf\nnan\n.\n1e\n0x\n- 1\n0x1e+2\n0x.\n1p4\nT", {true}, "T\nF\nF\nF"},
    {"NumbersBeyondADouble",
     "1e400\n-1e400\n1e-400\n" + std::string(400, '9'),
     {HUGE_VAL, -HUGE_VAL, 0.0, HUGE_VAL},
     "F\nF\nF\nF"},
};

INSTANTIATE_TEST_SUITE_P(Files, SettingsRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Settings, MissingFileIsCreatedWithDefaults) {
    TempDir docs("settings");
    Settings s(docs.path(), [](const std::string&) {});
    s.load();
    for (Setting k : {Setting::Sound, Setting::Music, Setting::Effects, Setting::Difficulty}) {
        EXPECT_TRUE(s.isOn(k));
    }
    std::ifstream in(docs.path() / "settings.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "T\nT\nT\nT");
}

TEST(Settings, OnlyExactlyTrueIsOn) {
    TempDir docs("settings");
    std::ofstream(docs.path() / "settings.dat", std::ios::binary) << "1\nT";
    Settings s(docs.path(), [](const std::string&) {});
    s.load();
    EXPECT_FALSE(s.isOn(Setting::Sound));  // a number
    EXPECT_TRUE(s.isOn(Setting::Music));
    EXPECT_FALSE(s.isOn(Setting::Effects));  // missing
}

TEST(Settings, SaveLeavesNoTemporaryFileAndReplacesWhole) {
    TempDir docs("settings");
    const std::string before = "T\nT\nT\nT\nT\nT\nT\nT";
    std::ofstream(docs.path() / "settings.dat", std::ios::binary) << before;
    // The old file under a second name keeps its bytes only if the save never writes into it in place.
    const auto old = docs.path() / "old";
    std::filesystem::create_directory(old);
    std::filesystem::create_hard_link(docs.path() / "settings.dat", old / "settings.dat");
    Settings s(docs.path(), [](const std::string&) {});
    s.load();
    s.set(Setting::Music, false);
    s.save();
    std::ifstream kept(old / "settings.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), before);
    std::filesystem::remove_all(old);
    int files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(docs.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
    std::ifstream in(docs.path() / "settings.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "T\nF\nT\nT");
}

// A documents "folder" below a regular file can be neither read nor created, even for root. The file that
// cannot be written is reported once per run, not at every load or save.
TEST(Settings, UnwritableFolderKeepsDefaultsInMemoryAndLogsOnce) {
    TempDir base("settings");
    std::ofstream(base.path() / "file") << "x";
    std::vector<std::string> log;
    Settings s(base.path() / "file" / "docs", [&log](const std::string& l) { log.push_back(l); });
    s.load();
    s.load();
    EXPECT_EQ(s.table(), (std::vector<SettingValue>{true, true, true, true}));
    EXPECT_EQ(log.size(), 1u);
    s.set(Setting::Sound, false);
    s.save();
    s.save();
    EXPECT_EQ(log.size(), 1u);
    s.load();
    EXPECT_EQ(s.table(), (std::vector<SettingValue>{false, true, true, true}));
}

// After a failed save the re-read gives what that save was to write (four entries, each T or F), not the
// old file: the old bytes stay readable here, since only the rename over them fails.
TEST(Settings, FailedSaveStandsInForTheFileUntilASaveWorks) {
    TempDir docs("settings");
    const auto file = docs.path() / "settings.dat";
    std::ofstream(file, std::ios::binary) << "T\n2\nT\nT\nT";
    std::vector<std::string> log;
    Settings s(docs.path(), [&log](const std::string& l) { log.push_back(l); });
    s.load();
    s.set(Setting::Sound, false);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in-the-way");
    s.save();
    ASSERT_EQ(log.size(), 1u);
    s.set(Setting::Effects, false);  // a change the Back key would lose
    s.load();
    EXPECT_EQ(s.table(), (std::vector<SettingValue>{false, false, true, true}));
    std::filesystem::remove_all(file);
    s.save();
    std::ofstream(file, std::ios::binary) << "T\nT\nF\nF";
    s.load();
    EXPECT_EQ(s.table(), (std::vector<SettingValue>{true, true, false, false}));
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
