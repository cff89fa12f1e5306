// A full disk (no file may grow: RLIMIT_FSIZE 0) and a documents folder that cannot exist, through a
// whole play: nothing crashes, the old files stay whole, and what the run did is kept in memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "Harness.h"
#include "catalogue/OwnPictures.h"

namespace reliability {
namespace {

// No file may grow while it lives: writes fail as on a full disk (EFBIG instead of the signal).
class FileSizeLimit {
  public:
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

std::size_t logLinesWith(const std::vector<std::string>& output, const std::string& text) {
    std::size_t n = 0;
    for (const auto& l : output) {
        n += l.find("\"kind\":\"log\"") != std::string::npos && l.find(text) != std::string::npos;
    }
    return n;
}

TEST(FullDisk, APlayKeepsTheOldFilesWholeAndTheRunsChangesInMemory) {
    ScratchDir docs("rely-full");
    const std::string settings = "T\nF\nT\nF", progress = "T\nT\nT\nT\nT\nT\nT\nT";
    std::ofstream(docs.path() / "settings.dat", std::ios::binary) << settings;
    std::ofstream(docs.path() / "puzzleMenu11.dat", std::ios::binary) << progress;
    RunOptions o;
    o.assets = KIDSAW_TEST_ASSETS;
    o.seed = 9;
    const FileSizeLimit full;
    Session session(o.assets, docs.path(), o.seed);
    Walker w(session);
    // The settings screen's back button cannot save: the change stays in force for the run.
    w.tap("mainSettTouch");
    w.tap("settSoundTouch");
    w.tap("settBackTouch");
    EXPECT_EQ(session.dump()["settings"], json::parse("[false,false,true,false]"));
    // Choosing a completed picture of set 11 cannot rewrite its file.
    w.tap("mainStartTouch");
    w.wait(1200);
    w.tap("puzzleMenuVyberTouch");
    w.wait(1200);
    w.tap("puzzlePodmenuZvireTouch", 0);
    ASSERT_EQ(w.screen(), "board");
    w.wait(300);
    w.solvePuzzle();
    EXPECT_EQ(w.screen(), "completion");
    w.wait(3000);
    w.tap("puzzleBackTouch");
    w.wait(300);
    // The completion could not be saved, yet the chooser shows the picture completed for the rest of the run.
    ASSERT_EQ(w.screen(), "chooser");
    const json chooser = session.dump();
    for (const json& layer : chooser["layers"]) {
        if (layer["name"] == "selectionGroup") {
            EXPECT_EQ(layer["objects"][0]["file"], "puzzleMenu11_01b.png");
        }
    }
    EXPECT_EQ(readAll(docs.path() / "settings.dat"), settings);
    EXPECT_EQ(readAll(docs.path() / "puzzleMenu11.dat"), progress);
    // A line for the save that failed; the progress file's failure once per run.
    EXPECT_EQ(logLinesWith(w.output(), "settings.dat"), 1u);
    EXPECT_LE(logLinesWith(w.output(), "puzzleMenu11.dat"), 1u);
    // The rest of the run: a child's play through every screen with every invariant (an even seed: the
    // odd ones start from files, which cannot be written now).
    o.seed = 10;
    const RunResult r = randomPlay(o, 300);
    EXPECT_FALSE(r.failure) << r.failure->what << " after " << r.lines[r.failedLine];
}

TEST(FullDisk, ADocumentsFolderThatCannotBeMadeStillPlays) {
    ScratchDir work("rely-nodocs");
    std::ofstream(work.path() / "afile") << "x";
    RunOptions o;
    o.assets = KIDSAW_TEST_ASSETS;
    o.seed = 11;
    Session session(o.assets, work.path() / "afile" / "docs", o.seed);
    Walker w(session);
    tour(w, 11, 2);
    // The tour's settings are in force, though none could be saved; the defaults could not be written
    // either, and that is logged once, not repeated at every start of the main menu or every save.
    EXPECT_EQ(session.dump()["settings"], json::parse("[true,true,true,true]"));
    const std::size_t lines =
        logLinesWith(session.startLines(), "settings.dat") + logLinesWith(w.output(), "settings.dat");
    EXPECT_EQ(lines, 1u);
}

// Adding a picture on a full disk: one line for the grown-up, the record as it was and no photo left.
TEST(FullDisk, AddingAPictureChangesNothing) {
    ScratchDir docs("full-own");
    std::ifstream in(fs::path(KIDSAW_RELIABILITY_DIR) / ".." / "data" / "engine" / "green.jpg",
                     std::ios::binary);
    const std::vector<unsigned char> photo((std::istreambuf_iterator<char>(in)), {});
    catalogue::OwnPictures store(docs.path(), nullptr);
    ASSERT_EQ(store.add("Before", 6, photo, photo), std::nullopt);
    const std::string record = readAll(docs.path() / catalogue::kOwnRecordFile);
    std::optional<std::string> refused;
    {
        const FileSizeLimit full;
        refused = store.add("After", 6, photo, photo);
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("disk"), std::string::npos) << *refused;
    EXPECT_EQ(readAll(docs.path() / catalogue::kOwnRecordFile), record);
    EXPECT_FALSE(fs::exists(store.photoFile(2)));
    EXPECT_FALSE(fs::exists(store.thumbnailFile(2)));
}

}  // namespace
}  // namespace reliability
