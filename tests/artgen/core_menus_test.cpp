// Menu art through the runner: the same bytes on every run, at the sizes that fit the screens' places.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/Check.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "core_support.h"

namespace artgen {
namespace {

// A sample covering each kind of drawing: animation frame, toggle, promo, push button pair, JPEG scene.
const std::set<std::string> kSample = {"mainStart3.png", "settOnOff2.png", "tryIt14.png",
                                       "infoLink1.png",  "settBack.jpg",   "settRyba2.png"};

JobList sampleJobs(const Context& ctx) {
    JobList all, sample;
    addMenuJobs(all, ctx);
    for (Job& j : all) {
        if (kSample.count(j.outputs.front())) {
            sample.push_back(std::move(j));
        }
    }
    return sample;
}

TEST(MenuArt, TwoRunsWriteIdenticalBytes) {
    const fs::path root =
        fs::temp_directory_path() / ("artgen-menus-determinism-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const Context a = menuContext(root / "a"), b = menuContext(root / "b");
    const JobList jobsA = sampleJobs(a);
    ASSERT_EQ(jobsA.size(), kSample.size());
    ASSERT_EQ(runJobs(jobsA, a, false), 0);
    ASSERT_EQ(runJobs(sampleJobs(b), b, false), 0);
    for (const Job& j : jobsA) {
        for (const std::string& out : j.outputs) {
            const std::string first = bytes(a.out / out);
            ASSERT_FALSE(first.empty()) << out;
            EXPECT_EQ(first, bytes(b.out / out)) << out << " differs between runs";
        }
    }
    fs::remove_all(root);
}

TEST(MenuArt, EveryImageFitsWhereTheGameDrawsIt) {
    // Right and bottom edges each image must stay within, from the top-left corners the screens use.
    const struct {
        const char* file;
        int x, y, right, bottom;
    } places[] = {
        {"mainStart1.png", 367, 320, 913, 640},
        {"mainSett1.png", 1145, 13, 1280, 320},
        {"mainInfo1.png", 13, 13, 367, 320},
        {"infoLink1.png", 980, 700, 1280, 800},
        {"globalMenu1.png", 1178, 0, 1280, 140},
        {"globalBack1.png", 1178, 0, 1280, 140},
        {"tryIt05.png", 18, 640, 383, 800},
        {"settOnOff1.png", 928, 78, 1178, 287},
        {"settOnOff1.png", 933, 480, 1280, 800},
        {"settDiff2.png", 154, 253, 928, 800},
        {"infoZpet1.png", 31, 630, 230, 800},
        {"infoDalsi1.png", 1068, 630, 1280, 800},
        {"moreGames1.png", 780, 700, 1068, 800},
        {"infoLink2.png", 230, 700, 780, 800},
        // Each fish, at its lower (off) place, stays inside its tank switch.
        {"settRyba1.png", 1014, 145, 928 + 250, 78 + 180},
        {"settRyba2.png", 1015, 350, 931 + 250, 287 + 180},
        {"settRyba3.png", 1010, 548, 933 + 250, 480 + 180},
    };
    const fs::path root = fs::temp_directory_path() / ("artgen-menus-places-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const Context ctx = menuContext(root);
    JobList all, wanted;
    addMenuJobs(all, ctx);
    std::set<std::string> files;
    for (const auto& p : places) {
        files.insert(p.file);
    }
    for (Job& j : all) {
        for (const std::string& out : j.outputs) {
            if (files.count(out)) {
                wanted.push_back(j);
                break;
            }
        }
    }
    ASSERT_EQ(runJobs(wanted, ctx, false), 0);
    for (const auto& p : places) {
        const Surface s = readImage(root / p.file);
        EXPECT_LE(p.x + cairo_image_surface_get_width(s.get()), p.right) << p.file;
        EXPECT_LE(p.y + cairo_image_surface_get_height(s.get()), p.bottom) << p.file;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace artgen
