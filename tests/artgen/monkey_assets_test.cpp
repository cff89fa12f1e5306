// The monkeyShow family: its jobs cover the sequence table, each step's pictures share one size, the final
// steps keep to their side of the screen, consecutive steps line up, and the files come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

#include "catalogue/Assets.h"
#include "catalogue/FinishedPictures.h"
#include "catalogue/MonkeySteps.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "monkey/Extras.h"
#include "monkey/Steps.h"

namespace artgen::monkeyShow {
namespace {

namespace fs = std::filesystem;

Context contextFor(const fs::path& out) {
    Context ctx;
    ctx.out = out;
    ctx.fontsDir = "/usr/share/fonts/truetype";
    ctx.sourceDir = KIDSAW_SOURCE_DIR;
    return ctx;
}

JobList monkeyJobs() {
    JobList jobs;
    addMonkeyJobs(jobs, contextFor({}));
    return jobs;
}

int frameCount(int type, int step) {
    return catalogue::MonkeySteps().sequence(type).stepFrames.at(static_cast<std::size_t>(step - 1));
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The screen rectangle covered by a picture's visible pixels, with the step standing where it arrives.
struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

Box visibleBox(const StepArt& art, int frame) {
    const Surface s = newSurface(art.w, art.h);
    renderStepFrame(newCairo(s).get(), art, frame, frameCount(art.type, art.step));
    cairo_surface_flush(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const Point at = stepPlace(art);
    Box box;
    for (int y = 0; y < art.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s.get()) + y * stride);
        for (int x = 0; x < art.w; ++x) {
            if ((row[x] >> 24) > 24) {
                box.x0 = std::min(box.x0, at.x + x);
                box.x1 = std::max(box.x1, at.x + x + 1);
                box.y0 = std::min(box.y0, at.y + y);
                box.y1 = std::max(box.y1, at.y + y + 1);
            }
        }
    }
    return box;
}

TEST(MonkeyJobs, WriteEveryPictureOfTheStepTableAndEveryMonkeyAssetOfTheManifest) {
    std::set<std::string> outputs, frames;
    for (const Job& job : monkeyJobs()) {
        for (const std::string& out : job.outputs) {
            EXPECT_TRUE(outputs.insert(out).second) << out << " written twice";
            if (out.starts_with("opice")) {
                frames.insert(out);
            }
        }
    }
    const catalogue::MonkeySteps db{};
    std::set<std::string> expected;
    for (int type = 1; type <= 7; ++type) {
        const catalogue::MonkeySequence d = db.sequence(type);
        for (int step = 1; step <= d.count; ++step) {
            for (int f = 1; f <= d.stepFrames[static_cast<std::size_t>(step - 1)]; ++f) {
                expected.insert(catalogue::files::monkeyFrame(type, step, f));
            }
        }
    }
    EXPECT_EQ(expected.size(), 156u);
    EXPECT_EQ(frames, expected);
    for (const catalogue::RequiredAsset& asset : catalogue::requiredAssets()) {
        if (asset.family == catalogue::AssetFamily::MonkeyShow) {
            EXPECT_TRUE(outputs.count(asset.file)) << asset.file << " is not generated";
        }
    }
}

// The drawings are laid out for the one x offset the finished pictures use.
TEST(MonkeyJobs, EveryFinishedPictureUsesTheOffsetTheDrawingsAreLaidOutFor) {
    const catalogue::FinishedPictures finished;
    for (const catalogue::FinishedRecord& r : finished.records()) {
        EXPECT_EQ(r.monkeyX, kMonkeyX) << r.name;
    }
}

// The monkey's files of one whole generation, read by the tests: the build's own assets folder where it
// holds a whole run (its stamp), which spares every test process drawing all 156 pictures again; else a
// generation of their own.
class MonkeyFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (fs::exists(fs::path(KIDSAW_TEST_ASSETS) / "assets-stamp.json")) {
            dir_ = KIDSAW_TEST_ASSETS;
            return;
        }
        own_ = fs::temp_directory_path() / ("monkey_files_" + std::to_string(::getpid()));
        fs::remove_all(own_);
        dir_ = own_;
        ASSERT_EQ(runJobs(monkeyJobs(), contextFor(dir_), false), 0);
    }
    static void TearDownTestSuite() {
        if (!own_.empty()) {
            fs::remove_all(own_);
        }
    }
    static fs::path dir_, own_;
};
fs::path MonkeyFiles::dir_, MonkeyFiles::own_;

TEST_F(MonkeyFiles, PicturesOfAStepShareTheStepsCanvasSize) {
    for (const StepArt& art : stepArts()) {
        for (int f = 1; f <= frameCount(art.type, art.step); ++f) {
            const std::string name = catalogue::files::monkeyFrame(art.type, art.step, f);
            const Surface s = readImage(dir_ / name);
            EXPECT_EQ(cairo_image_surface_get_width(s.get()), art.w) << name;
            EXPECT_EQ(cairo_image_surface_get_height(s.get()), art.h) << name;
        }
    }
}

// Nothing is cut off: no picture draws up to its canvas's edge.
TEST_F(MonkeyFiles, PicturesLeaveTheirCanvasEdgesClear) {
    for (const StepArt& art : stepArts()) {
        for (int f = 1; f <= frameCount(art.type, art.step); ++f) {
            const std::string name = catalogue::files::monkeyFrame(art.type, art.step, f);
            const Surface s = readImage(dir_ / name);
            const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
            const int stride = cairo_image_surface_get_stride(s.get());
            const unsigned char* data = cairo_image_surface_get_data(s.get());
            auto alpha = [&](int x, int y) {
                return reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24;
            };
            int touching = 0;
            for (int x = 0; x < w; ++x) {
                touching += (alpha(x, 0) > 24) + (alpha(x, h - 1) > 24);
            }
            for (int y = 0; y < h; ++y) {
                touching += (alpha(0, y) > 24) + (alpha(w - 1, y) > 24);
            }
            EXPECT_EQ(touching, 0) << name;
        }
    }
}

TEST_F(MonkeyFiles, AStepDrawnAgainAlongsideAnotherComesOutByteForByteTheSame) {
    const fs::path again = fs::temp_directory_path() / ("monkey_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    JobList jobs;
    for (Job& job : monkeyJobs()) {
        if (job.outputs.front() == "opice04_01_01.png" || job.outputs.front() == "opice07_02_01.png") {
            jobs.push_back(std::move(job));
        }
    }
    ASSERT_EQ(jobs.size(), 2u);
    const Context ctx = contextFor(again);
    fs::create_directories(again);
    std::thread other([&] { jobs[1].make(ctx); });
    jobs[0].make(ctx);
    other.join();
    for (const Job& job : jobs) {
        for (const std::string& out : job.outputs) {
            EXPECT_EQ(readBytes(again / out), readBytes(dir_ / out)) << out;
        }
    }
    fs::remove_all(again);
}

TEST_F(MonkeyFiles, TheFontIsTheShippedRoundedBoldFace) {
    EXPECT_EQ(readBytes(dir_ / std::string(catalogue::files::bubbleFontFile)),
              readBytes("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"));
}

// A step that is moved in starts where none of its canvas is on the screen.
TEST(MonkeySteps, ThatMoveInStartWhollyOffTheScreen) {
    const catalogue::MonkeySteps db{};
    int moving = 0;
    for (const StepArt& art : stepArts()) {
        if (!art.movesIn) {
            continue;
        }
        ++moving;
        const int x = kMonkeyX + db.stepX(art.type, art.step), y = db.stepY(art.type, art.step);
        EXPECT_TRUE(x >= 1280 || x + art.w <= 0 || y + art.h <= 0)
            << "type " << art.type << " starts at " << x << ", " << y;
    }
    EXPECT_EQ(moving, 5);
}

// The step that stays on the screen at the end of each sequence, beside the finished picture.
struct FinalStep {
    int type, step;
};
void PrintTo(const FinalStep& s, std::ostream* os) {
    *os << "type " << s.type << " step " << s.step;
}

class FinalSteps : public ::testing::TestWithParam<FinalStep> {};

TEST_P(FinalSteps, StayOnTheScreenAndClearOfTheFinishedObjectInEveryPicture) {
    const StepArt& art = stepArt(GetParam().type, GetParam().step);
    for (int f = 0; f < frameCount(art.type, art.step); ++f) {
        const Box b = visibleBox(art, f);
        EXPECT_GE(b.x0, 0) << "picture " << f + 1;
        EXPECT_LE(b.x1, 1280) << "picture " << f + 1;
        EXPECT_GE(b.y0, 0) << "picture " << f + 1;
        EXPECT_LE(b.y1, 800) << "picture " << f + 1;
        EXPECT_TRUE(b.x1 <= 293 || b.x0 >= 916) << "picture " << f + 1 << " spans " << b.x0 << ".." << b.x1;
    }
}

INSTANTIATE_TEST_SUITE_P(MonkeyShow, FinalSteps,
                         ::testing::Values(FinalStep{1, 3}, FinalStep{2, 2}, FinalStep{3, 3}, FinalStep{4, 3},
                                           FinalStep{5, 3}, FinalStep{6, 3}, FinalStep{7, 1}));

// Where a sequence puts its speech bubble: relative to its final step, by bubble type.
struct BubbleSpot {
    int type, step;
    const BubbleArt* art;
    int dx, dy;
};
void PrintTo(const BubbleSpot& b, std::ostream* os) {
    *os << "type " << b.type << " bubble " << b.art->type;
}

class Bubbles : public ::testing::TestWithParam<BubbleSpot> {};

TEST_P(Bubbles, StayOnTheScreenClearOfTheBackButtonWithTheTailOverTheMonkeysHead) {
    const BubbleSpot& b = GetParam();
    const catalogue::MonkeySteps db{};
    const double x = kMonkeyX + db.stepX(b.type, b.step) + b.dx, y = db.stepY(b.type, b.step) + b.dy;
    EXPECT_GE(x, 0);
    EXPECT_LE(x + b.art->w, 1280);
    EXPECT_GE(y, 0);
    EXPECT_TRUE(x + b.art->w <= 1178 || y >= 102) << "under the back button at " << x << ", " << y;
    const Box monkeyShow = visibleBox(stepArt(b.type, b.step), 0);
    const double tipX = x + b.art->tailX, tipY = y + b.art->h;
    EXPECT_GT(tipX, monkeyShow.x0 + 40);
    EXPECT_LT(tipX, monkeyShow.x1 - 40);
    EXPECT_NEAR(tipY, monkeyShow.y0, 40) << "the tail ends away from the top of the monkey";
}

INSTANTIATE_TEST_SUITE_P(
    MonkeyShow, Bubbles,
    ::testing::Values(BubbleSpot{1, 3, &kBubble1, 40, 180}, BubbleSpot{2, 2, &kBubble1, 40, -80},
                      BubbleSpot{2, 2, &kBubble3, 0, -80}, BubbleSpot{3, 3, &kBubble1, 140, -70},
                      BubbleSpot{4, 3, &kBubble1, 20, -70}, BubbleSpot{5, 3, &kBubble1, 140, -70},
                      BubbleSpot{6, 3, &kBubble1, 140, -70}, BubbleSpot{7, 1, &kBubble1, 40, -60},
                      BubbleSpot{7, 1, &kBubble3, 0, -60}));

// A step hands over to the next: the monkeyShow in the picture shown last stands where the next one shows it.
struct Handover {
    int type, fromStep, fromPicture, toStep, toPicture;
    double tolerance;  // how far the middle of the drawing may move, in screen units
};
void PrintTo(const Handover& h, std::ostream* os) {
    *os << "type " << h.type << " step " << h.fromStep << " picture " << h.fromPicture << " to step "
        << h.toStep << " picture " << h.toPicture;
}

class Handovers : public ::testing::TestWithParam<Handover> {};

TEST_P(Handovers, KeepTheMonkeyInPlace) {
    const Handover& h = GetParam();
    const Box from = visibleBox(stepArt(h.type, h.fromStep), h.fromPicture - 1);
    const Box to = visibleBox(stepArt(h.type, h.toStep), h.toPicture - 1);
    EXPECT_NEAR(from.cx(), to.cx(), h.tolerance);
    EXPECT_NEAR(from.cy(), to.cy(), h.tolerance);
    EXPECT_NEAR(from.y1, to.y1, h.tolerance);
}

// Steps that move in hand over from whichever picture their loop shows, trailing dust and speed lines, and
// the somersault lands with a drop, so those allow more movement.
INSTANTIATE_TEST_SUITE_P(MonkeyShow, Handovers,
                         ::testing::Values(Handover{1, 1, 1, 2, 1, 0.5}, Handover{1, 2, 6, 3, 1, 3},
                                           Handover{3, 1, 1, 2, 1, 40}, Handover{3, 2, 10, 3, 1, 12},
                                           Handover{4, 1, 2, 2, 1, 62}, Handover{4, 2, 14, 3, 1, 20},
                                           Handover{5, 1, 1, 2, 1, 40}, Handover{5, 2, 11, 3, 1, 12},
                                           Handover{6, 1, 1, 2, 1, 25}, Handover{6, 2, 8, 3, 3, 3},
                                           Handover{7, 2, 19, 1, 1, 0.5}, Handover{2, 1, 1, 2, 1, 25}));

}  // namespace
}  // namespace artgen::monkeyShow
