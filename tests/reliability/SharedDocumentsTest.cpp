// A documents folder the game does not have to itself: a second copy of the game playing on it, files it
// may not read, and named pipes in place of its files. No progress is lost and the game never hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "Harness.h"
#include "app/Settings.h"
#include "catalogue/PictureCatalogue.h"
#include "support/Unprivileged.h"

namespace reliability {
namespace {

// Walks a fresh game from the main menu to set 11's chooser.
void toSetEleven(Walker& w) {
    w.tap("mainStartTouch");
    w.wait(1200);
    w.tap("puzzleMenuVyberTouch");
    w.wait(1200);
    ASSERT_EQ(w.screen(), "chooser");
}

// Two copies interleaved: A opens picture 1, B finishes picture 2, A finishes picture 1. Each save takes
// only its own change, so both completions stay; the same holds for the settings each copy changes.
TEST(SharedDocuments, TwoCopiesOnOneFolderKeepEachOthersChanges) {
    ScratchDir docs("rely-shared");
    const std::string none = "F\nF\nF\nF\nF\nF\nF\nF";
    std::ofstream(docs.path() / "puzzleMenu11.dat", std::ios::binary) << none;
    std::ofstream(docs.path() / "settings.dat", std::ios::binary) << "T\nT\nT\nT";
    Session a(KIDSAW_TEST_ASSETS, docs.path(), 3), b(KIDSAW_TEST_ASSETS, docs.path(), 4);
    Walker wa(a), wb(b);

    wa.tap("mainSettTouch");
    wa.tap("settSoundTouch");
    wb.tap("mainSettTouch");
    wb.tap("settMusicTouch");
    wb.tap("settBackTouch");
    wa.tap("settBackTouch");
    EXPECT_EQ(readAll(docs.path() / "settings.dat"), "F\nF\nT\nT");

    toSetEleven(wa);
    toSetEleven(wb);
    wa.tap("puzzlePodmenuZvireTouch", 0);
    ASSERT_EQ(wa.screen(), "board");
    wb.tap("puzzlePodmenuZvireTouch", 1);
    ASSERT_EQ(wb.screen(), "board");
    wb.wait(300);
    wb.solvePuzzle();
    EXPECT_EQ(readAll(docs.path() / "puzzleMenu11.dat"), "F\nT\nF\nF\nF\nF\nF\nF");
    wa.wait(300);
    wa.solvePuzzle();
    EXPECT_EQ(readAll(docs.path() / "puzzleMenu11.dat"), "T\nT\nF\nF\nF\nF\nF\nF");
}

// Named pipes in place of settings.dat and a progress file: the game neither blocks at the open nor
// replaces them, plays on with the defaults, and says so once for each.
TEST(SharedDocuments, NamedPipesInPlaceOfTheFilesLeaveTheGamePlaying) {
    ScratchDir docs("rely-pipes");
    for (const char* name : {"settings.dat", "puzzleMenu11.dat"}) {
        ASSERT_EQ(::mkfifo((docs.path() / name).c_str(), 0644), 0);
    }
    // A game that blocks at an open ends here with a signal instead of holding the run until its timeout.
    ::alarm(60);
    Session session(KIDSAW_TEST_ASSETS, docs.path(), 5);
    Walker w(session);
    EXPECT_EQ(session.dump()["settings"], json::parse("[true,true,true,true]"));
    w.tap("mainSettTouch");
    w.tap("settSoundTouch");
    w.tap("settBackTouch");
    EXPECT_EQ(session.dump()["settings"], json::parse("[false,true,true,true]"));
    toSetEleven(w);
    w.tap("puzzlePodmenuZvireTouch", 0);
    EXPECT_EQ(w.screen(), "board");
    std::vector<std::string> all = session.startLines();
    all.insert(all.end(), w.output().begin(), w.output().end());
    for (const char* name : {"settings.dat", "puzzleMenu11.dat"}) {
        EXPECT_TRUE(fs::is_fifo(docs.path() / name)) << name;
        int lines = 0;
        for (const std::string& l : all) {
            lines += l.find("\"kind\":\"log\"") != std::string::npos && l.find(name) != std::string::npos;
        }
        EXPECT_EQ(lines, 1) << name;
    }
    ::alarm(0);
}

// Files the player may not read (root reads everything, so the reads run as an unprivileged user in a
// child process): opening set 11's chooser and changing a setting leave both files as they were.
TEST(SharedDocuments, FilesThatCannotBeReadAreNeverWrittenOver) {
    ScratchDir docs("rely-unreadable");
    const std::string all = "T\nT\nT\nT\nT\nT\nT\nT", settings = "F\nF\nF\nF";
    const fs::path progress = docs.path() / "puzzleMenu11.dat", settingsFile = docs.path() / "settings.dat";
    std::ofstream(progress, std::ios::binary) << all;
    std::ofstream(settingsFile, std::ios::binary) << settings;
    ::chmod(progress.c_str(), 0200);
    ::chmod(settingsFile.c_str(), 0200);
    ::chmod(docs.path().c_str(), 0777);
    const auto code = testsupport::exitCodeAsUnprivilegedUser([&] {
        if (::access(progress.c_str(), R_OK) == 0) {
            return 91;  // still able to read: the case cannot be made here
        }
        int lines = 0;
        const auto log = [&lines](const std::string&) { ++lines; };
        catalogue::PictureCatalogue db;
        const catalogue::PictureList set11 = db.selectSet(11);
        db.loadCompleted(set11, 11, docs.path(), log);
        const bool noneCompleted = !set11[0]->completed;
        set11[2]->completed = true;
        db.saveCompleted(set11, 11, docs.path(), log);
        db.loadCompleted(set11, 11, docs.path(), log);
        const bool keptInMemory = set11[2]->completed;
        app::Settings s(docs.path(), log);
        s.load();
        const bool defaults = s.isOn(app::Setting::Sound);
        s.set(app::Setting::Music, false);
        s.save();
        s.load();
        const bool changeKept = !s.isOn(app::Setting::Music);
        return noneCompleted && keptInMemory && defaults && changeKept ? (lines == 2 ? 0 : 10 + lines) : 2;
    });
    if (!code || *code == 91) {
        GTEST_SKIP() << "cannot run as a user who may not read the files";
    }
    EXPECT_EQ(*code, 0) << "2: the run's values; 10 + n: n log lines instead of one per file";
    EXPECT_EQ(readAll(progress), all);
    EXPECT_EQ(readAll(settingsFile), settings);
}

}  // namespace
}  // namespace reliability
