// The per-set progress files: creation, saving, the line rules of loading and unwritable folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/PictureCatalogue.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;

class ProgressFile : public testing::Test {
  protected:
    void SetUp() override {
        docs = fs::temp_directory_path() / ("kidsaw-progress-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(docs);
        fs::create_directories(docs);
    }
    void TearDown() override { fs::remove_all(docs); }

    std::string read(int set) const {
        std::ifstream in(docs / progressFileName(set), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void put(int set, const std::string& bytes) const {
        std::ofstream(docs / progressFileName(set), std::ios::binary) << bytes;
    }
    static std::string flags(const PictureList& list) {
        std::string s;
        for (const PictureRecord* r : list) {
            s += r->completed ? 'T' : 'F';
        }
        return s;
    }
    static void setFlags(const PictureList& list, const std::string& pattern) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->completed = pattern[i] == 'T';
        }
    }

    fs::path docs;
    PictureCatalogue db;
    std::vector<std::string> logged;
    LogFn log = [this](const std::string& line) { logged.push_back(line); };
};

TEST_F(ProgressFile, FreshSetFiveIsCreatedWithEightNotCompleted) {
    const PictureList set5 = db.selectSet(5);
    setFlags(set5, "TTTTTTTT");
    db.loadCompleted(set5, 5, docs, log);
    EXPECT_EQ(read(5), "F\nF\nF\nF\nF\nF\nF\nF");
    EXPECT_EQ(fs::file_size(docs / "puzzleMenu5.dat"), 15u);
    EXPECT_EQ(flags(set5), "FFFFFFFF");
    EXPECT_TRUE(logged.empty());
}

TEST_F(ProgressFile, SavingWritesOneLinePerPictureWithoutFinalLineFeed) {
    const PictureList set5 = db.selectSet(5);
    put(5, "T\nT\nT\nT\nT\nT\nT\nT\nT\nT\nT\n");  // longer than the new content
    setFlags(set5, "FTFFFFFT");
    db.saveCompleted(set5, 5, docs, log);
    EXPECT_EQ(read(5), "F\nT\nF\nF\nF\nF\nF\nT");

    const PictureList set11 = db.selectSet(11);
    setFlags(set11, "TFFFFFFF");
    db.saveCompleted(set11, 11, docs, log);
    EXPECT_EQ(read(11), "T\nF\nF\nF\nF\nF\nF\nF");
    EXPECT_TRUE(fs::exists(docs / "puzzleMenu11.dat"));
}

struct LoadCase {
    const char* what;
    std::string content;
    std::string before;  // flags of set 5 before loading
    std::string after;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.what;
}

class ProgressFileLoad : public ProgressFile, public testing::WithParamInterface<LoadCase> {};

TEST_P(ProgressFileLoad, OnlyAnExactFMeansNotCompleted) {
    const PictureList set5 = db.selectSet(5);
    setFlags(set5, GetParam().before);
    put(5, GetParam().content);
    db.loadCompleted(set5, 5, docs, log);
    EXPECT_EQ(flags(set5), GetParam().after);
    EXPECT_EQ(read(5), GetParam().content) << "loading never rewrites the file";
}

INSTANTIATE_TEST_SUITE_P(Contents, ProgressFileLoad,
                         testing::Values(LoadCase{"partial", "T\nF\nT", "FTFTFTFT", "TFTTFTFT"},
                                         LoadCase{"final line feed", "T\nF\nT\n", "FFFFFFFF", "TFTFFFFF"},
                                         LoadCase{"full", "F\nT\nF\nF\nF\nF\nF\nT", "TTTTTTTT", "FTFFFFFT"},
                                         LoadCase{"lower-case t", "t\nF", "FTFFFFFF", "TFFFFFFF"},
                                         LoadCase{"T and a blank", "T \nF", "FTFFFFFF", "TFFFFFFF"},
                                         LoadCase{"F and a blank", "F \nF", "FFFFFFFF", "TFFFFFFF"},
                                         LoadCase{"lower-case f", "f\nF", "FFFFFFFF", "TFFFFFFF"},
                                         LoadCase{"carriage return", "F\r\nF", "FFFFFFFF", "TFFFFFFF"},
                                         LoadCase{"empty line between", "F\n\nF", "FFFFFFFF", "FTFFFFFF"},
                                         LoadCase{"only a line feed", "\n", "FFFFFFFF", "TFFFFFFF"},
                                         LoadCase{"empty file", "", "TFTFTFTF", "TFTFTFTF"},
                                         LoadCase{"longer than the set", "F\nF\nF\nF\nF\nF\nF\nF\nT\nT",
                                                  "TTTTTTTT", "FFFFFFFF"}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(ProgressFile, PrincessOfEachSetKeepsItsOwnFile) {
    for (const int set : {1, 3, 4}) {
        db.loadCompleted(db.selectSet(set), set, docs, log);
    }
    const std::string set1 = read(1), set4 = read(4);
    const PictureList set3 = db.selectSet(3);
    set3[0]->completed = true;
    db.saveCompleted(set3, 3, docs, log);

    EXPECT_EQ(read(3), "T\nF\nF\nF\nF\nF\nF\nF\nF\nF");
    EXPECT_EQ(read(1), set1);
    EXPECT_EQ(read(4), set4);
    EXPECT_FALSE(db.selectSet(1)[20]->completed);
    EXPECT_FALSE(db.selectSet(4)[0]->completed);

    PictureCatalogue nextRun;
    const PictureList again = nextRun.selectSet(3);
    nextRun.loadCompleted(again, 3, docs, log);
    EXPECT_EQ(flags(again), "TFFFFFFFFF");
}

// A write is made in a temporary file and renamed over the old one; a run killed in between leaves its
// temporary file behind, which must not disturb what is read or written next.
TEST_F(ProgressFile, LeftoverTemporaryFilesChangeNothing) {
    put(5, "F\nT\nF\nF\nF\nF\nF\nT");
    const std::string own = "puzzleMenu5.dat.tmp" + std::to_string(::getpid());
    for (const std::string& leftover :
         {own, std::string("puzzleMenu5.dat.tmp1"), std::string("puzzleMenu5.dat.tmp")}) {
        std::ofstream(docs / leftover, std::ios::binary) << "T\nT\nT";
    }
    const PictureList set5 = db.selectSet(5);
    db.loadCompleted(set5, 5, docs, log);
    EXPECT_EQ(flags(set5), "FTFFFFFT");

    // The old file under a second name keeps its bytes: the write never goes into it in place, so a
    // kill part-way cannot leave it short.
    fs::create_hard_link(docs / progressFileName(5), docs / "old5");
    set5[0]->completed = true;
    db.saveCompleted(set5, 5, docs, log);
    EXPECT_EQ(read(5), "T\nT\nF\nF\nF\nF\nF\nT");
    std::ifstream old(docs / "old5", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "F\nT\nF\nF\nF\nF\nF\nT");

    // Killed before the first rename of set 6: only the temporary file exists, so the set starts afresh.
    std::ofstream(docs / "puzzleMenu6.dat.tmp1", std::ios::binary) << "T\nT";
    const PictureList set6 = db.selectSet(6);
    set6[0]->completed = true;
    db.loadCompleted(set6, 6, docs, log);
    EXPECT_EQ(flags(set6), "FFFFFFFF");
    EXPECT_EQ(read(6), "F\nF\nF\nF\nF\nF\nF\nF");
    EXPECT_TRUE(logged.empty());
}

// Tests may run as root, where permissions do not stop writes: a folder below a regular file cannot exist.
TEST_F(ProgressFile, UnwritableFolderIsLoggedOnceAndNothingBreaks) {
    std::ofstream(docs / "file.txt") << "x";
    const fs::path bad = docs / "file.txt" / "sub";
    const PictureList set5 = db.selectSet(5);
    setFlags(set5, "TTTTTTTT");

    db.loadCompleted(set5, 5, bad, log);
    EXPECT_EQ(flags(set5), "FFFFFFFF");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("puzzleMenu5.dat"), std::string::npos) << logged[0];

    // What could not be written is kept for the run: the next load reads it, not the missing file.
    set5[1]->completed = true;
    db.saveCompleted(set5, 5, bad, log);
    setFlags(set5, "FFFFFFFF");
    db.loadCompleted(set5, 5, bad, log);
    EXPECT_EQ(logged.size(), 1u) << "the same file is reported once";
    EXPECT_EQ(flags(set5), "FTFFFFFF");

    db.saveCompleted(db.selectSet(6), 6, bad, log);
    EXPECT_EQ(logged.size(), 2u) << "another file is reported on its own";

    db.saveCompleted(set5, 5, bad, LogFn());  // no log at all is fine too
}

}  // namespace
}  // namespace catalogue
