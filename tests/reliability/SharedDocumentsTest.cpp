// A documents folder the game does not have to itself: a second game process playing on it, files it
// may not read, and named pipes in place of its files. No progress is lost and the game never hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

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

// Two games on one folder, each a kidsaw process of its own, interleaved: A opens picture 1, B finishes
// picture 2, A finishes picture 1. Each save takes only its own change, so both completions stay; the same
// holds for the settings each changes. The lines each process is sent are found by the same game with the
// same seed in process, on a folder of its own: only the files differ between the two, never the screens.
TEST(SharedDocuments, TwoGameProcessesOnOneFolderKeepEachOthersChanges) {
    ScratchDir docs("rely-shared"), mirrorA("rely-shared-a"), mirrorB("rely-shared-b");
    const std::string none = "F\nF\nF\nF\nF\nF\nF\nF";
    for (const fs::path& dir : {docs.path(), mirrorA.path(), mirrorB.path()}) {
        std::ofstream(dir / "puzzleMenu11.dat", std::ios::binary) << none;
        std::ofstream(dir / "settings.dat", std::ios::binary) << "T\nT\nT\nT";
    }
    Session a(KIDSAW_TEST_ASSETS, mirrorA.path(), 3), b(KIDSAW_TEST_ASSETS, mirrorB.path(), 4);
    Walker wa(a), wb(b);
    GameProcess pa(KIDSAW_TEST_ASSETS, docs.path(), 3, mirrorA.path() / "stderr.log");
    GameProcess pb(KIDSAW_TEST_ASSETS, docs.path(), 4, mirrorB.path() / "stderr.log");
    // Walks in process, sends the walk's lines to the process, and gives the screen it shows then.
    const auto step = [](Walker& w, GameProcess& p, const std::function<void(Walker&)>& walk) {
        const std::size_t from = w.lines().size();
        walk(w);
        const auto written =
            p.exchange({w.lines().begin() + static_cast<std::ptrdiff_t>(from), w.lines().end()});
        const std::string screen = written ? json::parse(written->back()).value("screen", "") : "no answer";
        EXPECT_EQ(screen, w.screen()) << "the process left the walk";
    };
    const std::string settings = (docs.path() / "settings.dat").string();
    const std::string progress = (docs.path() / "puzzleMenu11.dat").string();

    step(wa, pa, [](Walker& w) { w.tap("mainSettTouch"), w.tap("settSoundTouch"); });
    step(wb, pb, [](Walker& w) { w.tap("mainSettTouch"), w.tap("settMusicTouch"), w.tap("settBackTouch"); });
    step(wa, pa, [](Walker& w) { w.tap("settBackTouch"); });
    EXPECT_EQ(readAll(settings), "F\nF\nT\nT");

    step(wa, pa, [](Walker& w) {
        toSetEleven(w);
        w.tap("puzzlePodmenuZvireTouch", 0);
        w.wait(300);
    });
    step(wb, pb, [](Walker& w) {
        toSetEleven(w);
        w.tap("puzzlePodmenuZvireTouch", 1);
        w.wait(300);
        w.solvePuzzle();
    });
    EXPECT_EQ(readAll(progress), "F\nT\nF\nF\nF\nF\nF\nF");
    step(wa, pa, [](Walker& w) { w.solvePuzzle(); });
    EXPECT_EQ(readAll(progress), "T\nT\nF\nF\nF\nF\nF\nF");
    EXPECT_EQ(pa.finish(), 0);
    EXPECT_EQ(pb.finish(), 0);
}

// A save while another copy holds the folder's lock (in the middle of its own read-change-write) waits for
// it, then reads what that copy wrote: the game does not answer while the lock is held, and both settings
// changes are in the file afterwards. A save that took no lock would have written its file at once and
// been written over.
TEST(SharedDocuments, ASaveWaitsForTheLockAnotherCopyHolds) {
    ScratchDir docs("rely-locked"), mirror("rely-locked-a");
    for (const fs::path& dir : {docs.path(), mirror.path()}) {
        std::ofstream(dir / "settings.dat", std::ios::binary) << "T\nT\nT\nT";
    }
    Session a(KIDSAW_TEST_ASSETS, mirror.path(), 3);
    Walker w(a);
    GameProcess game(KIDSAW_TEST_ASSETS, docs.path(), 3, mirror.path() / "stderr.log");
    w.tap("mainSettTouch");
    w.tap("settSoundTouch");
    ASSERT_TRUE(game.exchange(w.lines()));
    const std::size_t from = w.lines().size();
    w.tap("settBackTouch");  // the save

    const int folder = ::open(docs.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    ASSERT_TRUE(game.send({w.lines().begin() + static_cast<std::ptrdiff_t>(from), w.lines().end()}));
    // The game gives up on a lock after a few seconds; a fifth of a second is well within them.
    ASSERT_FALSE(game.answer(200)) << "the game saved while another copy held the folder's lock";
    // The other copy's save: music off, written as the game writes, then the lock given back.
    std::ofstream(docs.path() / "settings.dat.other", std::ios::binary) << "T\nF\nT\nT";
    fs::rename(docs.path() / "settings.dat.other", docs.path() / "settings.dat");
    ::close(folder);
    const auto written = game.answer(60'000);
    ASSERT_TRUE(written);
    EXPECT_EQ(json::parse(written->back()).value("screen", ""), "main");
    EXPECT_EQ(readAll(docs.path() / "settings.dat"), "F\nF\nT\nT");
    EXPECT_EQ(game.finish(), 0);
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
