// Checking a generated folder: missing, wrong-sized and undecodable files are each reported once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Check.h"
#include "core/Raster.h"

namespace artgen {
namespace {

// Each test writes small images into a scratch folder of its own, then reads them back through the
// code under test. One test compares the folder with a hand-made manifest and expects a problem
// line for each bad entry. The other reopens a written PNG and looks at its raw pixels.
class CheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so two tests of this fixture never share a folder;
        // clearing it first drops files left by an aborted run.
        dir =
            fs::temp_directory_path() /
            ("artgen-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void image(const std::string& name, int w, int h) {
        const Surface s = newSurface(w, h);
        const Cairo c = newCairo(s);
        cairo_set_source_rgba(c.get(), 1, 0.5, 0, 0.5);
        cairo_paint(c.get());
        if (name.ends_with(".jpg")) {
            writeJpeg(s.get(), dir / name);
        } else {
            writePng(s.get(), dir / name);
        }
    }

    fs::path dir;
};

TEST_F(CheckTest, ReportsEachBadFileAndNothingElse) {
    image("good.png", 40, 30);
    image("good.jpg", 64, 32);
    image("anyHeight.png", 545, 77);
    image("wrong.png", 41, 30);
    image("wrong.jpg", 64, 33);
    std::ofstream(dir / "broken.png") << "not a png at all";
    std::ofstream(dir / "broken.jpg") << "not a jpeg either";
    // A zero accepts any size in that dimension: anyHeight.png is 77 high and must pass. The
    // broken files have zeros for both, so only decoding can fail them.
    const std::vector<catalogue::RequiredAsset> manifest = {
        {"good.png", 40, 30},  {"good.jpg", 64, 32}, {"anyHeight.png", 545, 0}, {"wrong.png", 40, 30},
        {"wrong.jpg", 64, 32}, {"gone.png", 10, 10}, {"broken.png", 0, 0},      {"broken.jpg", 0, 0},
    };
    std::vector<std::string> problems;
    checkAssets(dir, manifest, problems);
    const std::vector<std::string> expectedStarts = {
        "wrong.png: 41x30, expected 40x30", "wrong.jpg: 64x33, expected 64x32", "gone.png: missing",
        "broken.png: PNG does not decode", "broken.jpg: JPEG does not decode"};
    // Must stop here on a mismatch, since the loop indexes both lists together, in manifest order.
    ASSERT_EQ(problems.size(), expectedStarts.size()) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i) {
        // rfind from position 0 matches only a prefix, so a message may carry further detail.
        EXPECT_EQ(problems[i].rfind(expectedStarts[i], 0), 0u) << problems[i];
    }
}

TEST_F(CheckTest, WrittenImagesReadBackWithTheirSizeAndAlpha) {
    image("half.png", 12, 7);
    const Surface back = readImage(dir / "half.png");
    ASSERT_EQ(cairo_image_surface_get_width(back.get()), 12);
    ASSERT_EQ(cairo_image_surface_get_height(back.get()), 7);
    cairo_surface_flush(back.get());
    // Cairo's 32-bit ARGB pixels are native-endian words with alpha in the top byte: 0.5 * 255 is
    // about 128.
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(back.get()));
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 2);  // the half-transparent orange kept its alpha
}

}  // namespace
}  // namespace artgen
