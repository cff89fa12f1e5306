// The pieces family's files: what a picture's job writes, and checkPieces catching pieces that no longer
// give back their finished object.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <filesystem>

#include "catalogue/PictureTable.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "pictures_support.h"

namespace artgen {
namespace {

// Renders two of the 128 pictures into a temporary directory named after the process id, then runs
// checkPieces over it, first on the files as written and then with one piece file damaged at a
// time. The directory path and the file count are static and inherited, so the plain tests and the
// parameterized ones work on the same state. googletest runs the set-up and tear-down once for
// each of the two suites, so the directory is made afresh for the second. A test that alters a
// file has to put it back, because the next test in its suite reads the same directory.
class PieceFiles : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() / ("kidsaw-pieces-" + std::to_string(::getpid())));
        fs::create_directories(*dir_);
        Context ctx = pictures::testContext();
        ctx.out = *dir_;
        JobList jobs;
        addPieceJobs(jobs, ctx);
        ASSERT_EQ(jobs.size(), 128u);
        for (const Job& job : jobs) {
            // A job has no separate key here: its first output, the board background, tells which
            // picture it makes.
            if (job.outputs.front() == "puzzleMenu01_11Back.jpg" ||
                job.outputs.front() == "puzzleMenu09_08Back.jpg") {
                job.make(ctx);
                // Adds up the outputs the job declares, not the files found on disk.
                written_ += static_cast<int>(job.outputs.size());
            }
        }
    }
    static void TearDownTestSuite() {
        // The files go first, since the path is read through the pointer that the next line frees.
        fs::remove_all(*dir_);
        delete dir_;
    }
    static const fs::path& dir() { return *dir_; }
    // checkPieces' lines about one picture.
    static std::vector<std::string> problemsOf(const std::string& stem) {
        std::vector<std::string> problems, mine;
        // checkPieces looks at the whole directory, where 126 pictures were not written, so its
        // list also holds lines about those. Keeping the lines that contain the stem leaves what
        // concerns one picture.
        checkPieces(dir(), problems);
        for (const std::string& p : problems) {
            if (p.find(stem) != std::string::npos) {
                mine.push_back(p);
            }
        }
        return mine;
    }
    static fs::path* dir_;
    static int written_;
};
fs::path* PieceFiles::dir_ = nullptr;
int PieceFiles::written_ = 0;

int widthOf(const fs::path& f) {
    // The temporary surface lives until the end of the full expression, long enough for the width
    // to be read.
    return cairo_image_surface_get_width(readImage(f).get());
}

TEST_F(PieceFiles, EachPictureWritesItsBoardPiecesAndFinishedImages) {
    JobList jobs;
    addPieceJobs(jobs, pictures::testContext());
    const auto abacus = std::find_if(jobs.begin(), jobs.end(), [](const Job& j) {
        return j.outputs.front() == "puzzleMenu01_11Back.jpg";
    });
    // Stops the test here, because the next line would otherwise dereference the end iterator.
    ASSERT_NE(abacus, jobs.end());
    // The vectors are compared in order: background, the seven pieces, then the two finished
    // images, ten names in all.
    EXPECT_EQ(abacus->outputs,
              (std::vector<std::string>{"puzzleMenu01_11Back.jpg", "puzzleMenu01_11_01.png",
                                        "puzzleMenu01_11_02.png", "puzzleMenu01_11_03.png",
                                        "puzzleMenu01_11_04.png", "puzzleMenu01_11_05.png",
                                        "puzzleMenu01_11_06.png", "puzzleMenu01_11_07.png",
                                        "puzzleHotove01_11a.jpg", "puzzleHotove01_11b.png"}));
    size_t outputs = 0;
    for (const Job& j : jobs) {
        outputs += j.outputs.size();
    }
    // Each picture has three files besides its pieces, so the total is 947 + 384 = 1331.
    EXPECT_EQ(outputs, 947u + 3 * 128u);
    // The abacus gives 7 pieces + 3 = 10 files and the cow 12 + 3 = 15.
    EXPECT_EQ(written_, 10 + 15);
    for (const char* f : {"puzzleMenu01_11Back.jpg", "puzzleHotove01_11a.jpg", "puzzleMenu09_08Back.jpg"}) {
        EXPECT_EQ(widthOf(dir() / f), 1280) << f;
    }
    EXPECT_TRUE(fs::exists(dir() / "puzzleMenu09_08_12.png"));
}

TEST_F(PieceFiles, CheckFindsTheWrittenPiecesWhole) {
    EXPECT_EQ(problemsOf("puzzleMenu01_11"), std::vector<std::string>{});
    EXPECT_EQ(problemsOf("puzzleMenu09_08"), std::vector<std::string>{});
    EXPECT_FALSE(problemsOf("puzzleHotove02_01").empty()) << "a picture not generated is reported";
}

// Breaking one piece file of the cow in three ways; each must be reported, and the file restored.
struct Breakage {
    const char* what;
    // A plain function pointer, so the lambdas given for it can't capture. It damages piece in
    // place and may only read other.
    void (*apply)(const fs::path& piece, const fs::path& other);
};

// Names the case by the way the file is broken in test listings.
void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.what;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from PieceFiles.
class PieceBreakage : public PieceFiles, public testing::WithParamInterface<Breakage> {};

TEST_P(PieceBreakage, IsReported) {
    const fs::path piece = dir() / "puzzleMenu09_08_05.png", other = dir() / "puzzleMenu09_08_06.png";
    const fs::path saved = dir() / "saved.png";
    // Overwriting is needed because the copy saved by an earlier case is still in the directory.
    fs::copy_file(piece, saved, fs::copy_options::overwrite_existing);
    GetParam().apply(piece, other);
    // Exactly one line is expected, so a single bad file must not set off further reports. EXPECT
    // lets the test go on to the restore below even when this fails.
    EXPECT_EQ(problemsOf("puzzleMenu09_08").size(), 1u) << GetParam().what;
    fs::copy_file(saved, piece, fs::copy_options::overwrite_existing);
    EXPECT_EQ(problemsOf("puzzleMenu09_08"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PieceBreakage,
    testing::Values(Breakage{"missing", [](const fs::path& p, const fs::path&) { fs::remove(p); }},
                    Breakage{"emptied",
                             [](const fs::path& p, const fs::path&) {
                                 const Surface s = readImage(p);
                                 // The blank image keeps the piece's own width and height, so only
                                 // its content is lost and a check of sizes alone would not
                                 // notice.
                                 const Surface blank = newSurface(cairo_image_surface_get_width(s.get()),
                                                                  cairo_image_surface_get_height(s.get()));
                                 writePng(blank.get(), p);
                             }},
                    Breakage{"another piece's image", [](const fs::path& p, const fs::path& other) {
                                 fs::copy_file(other, p, fs::copy_options::overwrite_existing);
                             }}));

}  // namespace
}  // namespace artgen
