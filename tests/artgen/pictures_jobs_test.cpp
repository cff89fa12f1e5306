// The picture family's jobs: which files they write, and the buttons, chooser backgrounds and cards drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "artgen/pictures_support.h"
#include "catalogue/Assets.h"
#include "catalogue/PictureTable.h"
#include "core/Job.h"
#include "pictures/Scenes.h"

namespace artgen::pictures {
namespace {

// Mean colourfulness (max - min channel) of the opaque pixels, and their share of the surface.
struct Look {
    double colour = 0, cover = 0;
};
// Reads the surface's pixels directly as 32-bit words with alpha in the top byte, then red, green
// and blue. The flush has to come first so that pending cairo drawing has reached the memory read
// here.
Look look(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    double sum = 0;
    int n = 0;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed w * 4, so it is added to the byte pointer before
        // the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride);
        for (int x = 0; x < w; ++x) {
            // Cairo stores colour multiplied by alpha, so a translucent pixel would read darker
            // and less colourful than it is. Soft edges and transparent corners are therefore left
            // out of both the mean and the share.
            if ((row[x] >> 24) < 250) {
                continue;
            }
            const int r = (row[x] >> 16) & 255, g = (row[x] >> 8) & 255, b = row[x] & 255;
            // A pixel of 200, 180, 60 adds 140, while any grey adds 0 however bright it is.
            sum += std::max({r, g, b}) - std::min({r, g, b});
            ++n;
        }
    }
    // A surface with no counted pixel gives colour 0 instead of dividing by zero. The cast keeps
    // the share from being an integer division.
    return {n ? sum / n : 0, static_cast<double>(n) / (w * h)};
}

TEST(PictureJobs, WriteEveryButtonBackgroundAndCardOfTheManifestOnce) {
    JobList jobs;
    addPictureJobs(jobs, testContext());
    // A multiset keeps repeated names, which the size comparison below relies on.
    std::multiset<std::string> outputs;
    for (const Job& j : jobs) {
        outputs.insert(j.outputs.begin(), j.outputs.end());
        EXPECT_FALSE(j.recipe.empty());
    }
    std::set<std::string> expected;
    for (const auto& row : catalogue::pictureRows()) {
        expected.insert(catalogue::menuStem(row.set, row.pp) + "a.png");
        expected.insert(catalogue::menuStem(row.set, row.pp) + "b.png");
    }
    for (int set = 1; set <= catalogue::setCount; ++set) {
        expected.insert(catalogue::files::setBackground(set));
        expected.insert(catalogue::files::setCard(set));
    }
    // Copying into a set drops repeats, so this compares names only. A file listed by two jobs
    // passes here but makes the multiset one larger than the expected set, which the next check
    // catches.
    EXPECT_EQ(std::set<std::string>(outputs.begin(), outputs.end()), expected);
    EXPECT_EQ(outputs.size(), expected.size()) << "a file is written by two jobs";
    std::set<std::string> manifest;
    for (const auto& a : catalogue::requiredAssets()) {
        if (a.family == catalogue::AssetFamily::Pictures) {
            manifest.insert(a.file);
        }
    }
    for (const std::string& f : expected) {
        EXPECT_TRUE(manifest.count(f)) << f << " is not a file the game loads";
    }
}

// Buttons of a few sets, including set 11 whose buttons are lower.
class PictureButton : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(PictureButton, CompletedLooksUnmistakablyDifferentAndBothShowTheObject) {
    const auto [set, name] = GetParam();
    const Context ctx = testContext();
    const Surface a = drawButton(ctx, set, name, false);
    const Surface b = drawButton(ctx, set, name, true);
    const ButtonSize size = buttonSize(set);
    for (cairo_surface_t* s : {a.get(), b.get()}) {
        EXPECT_EQ(cairo_image_surface_get_width(s), size.w);
        EXPECT_EQ(cairo_image_surface_get_height(s), size.h);
    }
    const Look la = look(a.get()), lb = look(b.get());
    EXPECT_GT(la.cover, 0.6);
    EXPECT_GT(lb.cover, 0.6);
    // If the button still to do measures 10, the completed one must exceed 18. The floor of 8
    // below keeps this ratio meaningful, since an entirely grey button would let almost any colour
    // pass.
    EXPECT_GT(lb.colour, la.colour * 1.8) << "the completed button must be far more colourful";
    EXPECT_GT(la.colour, 8) << "the button still to do must not be blank";
}

INSTANTIATE_TEST_SUITE_P(Sets, PictureButton,
                         ::testing::Values(std::pair{1, "balloon"}, std::pair{2, "PLAY-DOH"},
                                           std::pair{9, "cat"}, std::pair{11, "parrot"}));

TEST(PictureButtons, FitTheirSetsPositionsWithoutOverlapping) {
    for (int set = 1; set <= catalogue::setCount; ++set) {
        const ButtonSize size = buttonSize(set);
        const auto rows = catalogue::pictureRowsOfSet(set);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_LE(rows[i].buttonX + size.w, kSceneWidth) << set << " " << rows[i].name;
            EXPECT_LE(rows[i].buttonY + size.h, kSceneHeight) << set << " " << rows[i].name;
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                // Two rectangles are apart if one ends before the other begins on at least one
                // axis. Touching edges count as apart: a button 200 wide at x = 100 ends at 300,
                // where the next may start.
                const bool apart = rows[i].buttonX + size.w <= rows[j].buttonX ||
                                   rows[j].buttonX + size.w <= rows[i].buttonX ||
                                   rows[i].buttonY + size.h <= rows[j].buttonY ||
                                   rows[j].buttonY + size.h <= rows[i].buttonY;
                EXPECT_TRUE(apart) << set << ": " << rows[i].name << " / " << rows[j].name;
            }
        }
    }
}

TEST(PictureJobs, BackgroundAndCardFilesDecodeAtTheirSizes) {
    Context ctx = testContext();
    // The process id keeps test runs going on at the same time out of each other's directory. The
    // path is set before the jobs are added and made, since both steps receive this context.
    ctx.out =
        std::filesystem::temp_directory_path() / ("kidsaw_pictures_jobs_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(ctx.out);
    std::filesystem::create_directories(ctx.out);
    JobList jobs;
    addPictureJobs(jobs, ctx);
    for (const Job& j : jobs) {
        // Only the two jobs whose first output is one of these files are run, which spares drawing
        // the rest of the family.
        if (j.outputs.front() == "puzzleMenu11Back.jpg" || j.outputs.front() == "puzzleMenuVyber11.png") {
            j.make(ctx);
        }
    }
    const Surface back = readImage(ctx.out / "puzzleMenu11Back.jpg");
    EXPECT_EQ(cairo_image_surface_get_width(back.get()), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(back.get()), 800);
    const Surface card = readImage(ctx.out / "puzzleMenuVyber11.png");
    EXPECT_EQ(cairo_image_surface_get_width(card.get()), catalogue::files::setCardWidth);
    // The width must match exactly, whereas any height from 420 to 480 is accepted.
    EXPECT_NEAR(cairo_image_surface_get_height(card.get()), 450, 30);
    std::filesystem::remove_all(ctx.out);
}

}  // namespace
}  // namespace artgen::pictures
