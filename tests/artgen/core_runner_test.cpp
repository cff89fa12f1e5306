// The job runner: up-to-date jobs are skipped, changed ones redone, failures reported and never stamped;
// a whole run stamps the folder for the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "core/Job.h"
#include "core/Stamp.h"
#include "engine/AssetsStamp.h"
#include "engine/FileRead.h"

namespace artgen {
namespace {

// Runs small jobs that write text files through runJobs, then reads the run counter, the stamps
// and the captured stderr to see which jobs were made, skipped or refused. Each test starts with
// one input file and no output folder, and the jobs hold a pointer to the fixture, so they must
// not outlive the test.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so different tests running side by side keep apart. It is
        // removed before use because a run that was killed never reaches TearDown.
        root =
            fs::temp_directory_path() /
            ("artgen-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "in");
        ctx.out = root / "out";
        input = root / "in" / "table.txt";
        writeText(input, "one");
    }
    void TearDown() override { fs::remove_all(root); }

    static void writeText(const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. It creates no folders and reports no failure: a job's write to "sub/b.png" needs
        // the folder to be there before make is called.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // A job writing "a.png" and "sub/b.png", counting how often it runs.
    Job countingJob(const std::string& recipe) {
        Job job;
        job.outputs = {"a.png", "sub/b.png"};
        job.recipe = recipe;
        job.inputs = {input};
        // Copies of the job share the fixture's counter, so runs totals every copy handed to
        // runJobs.
        job.make = [this](const Context& c) {
            ++runs;
            writeText(c.out / "a.png", "A");
            writeText(c.out / "sub" / "b.png", "B");
        };
        return job;
    }

    fs::path root, input;
    Context ctx;
    // Atomic because the runner may call several jobs' make at once from its pool.
    std::atomic<int> runs{0};
};

TEST_F(RunnerTest, SkipsAnUpToDateJobAndRedoesItWhenAnythingItDependsOnChanges) {
    // The changes build on each other: the same job goes through all four, so the recipe stays
    // "v2" after the first. "one" to "three" grows the input from 3 to 5 bytes, which shows even
    // if both writes get the same file time.
    const struct {
        const char* what;
        std::function<void(Job&)> change;
    } changes[] = {
        {"recipe bumped", [](Job& j) { j.recipe = "v2"; }},
        {"input rewritten with another size", [this](Job&) { writeText(input, "three"); }},
        {"second output deleted", [this](Job&) { fs::remove(ctx.out / "sub" / "b.png"); }},
        {"stamp deleted", [this](Job& j) { fs::remove(stampPath(ctx, j)); }},
    };
    Job job = countingJob("v1");
    ASSERT_EQ(runJobs({job}, ctx, false), 0);
    ASSERT_EQ(runs, 1);
    ASSERT_EQ(runJobs({job}, ctx, false), 0);
    EXPECT_EQ(runs, 1) << "an up-to-date job ran again";
    for (const auto& c : changes) {
        const int before = runs;
        c.change(job);
        ASSERT_EQ(runJobs({job}, ctx, false), 0) << c.what;
        EXPECT_EQ(runs, before + 1) << c.what << ": not redone";
        // The second run proves that the redo left a fresh stamp. With four changes, runs goes
        // from 1 to 5.
        ASSERT_EQ(runJobs({job}, ctx, false), 0) << c.what;
        EXPECT_EQ(runs, before + 1) << c.what << ": redone twice";
    }
}

TEST_F(RunnerTest, AFailingJobIsReportedLeavesNoStampAndRunsAgainNextTime) {
    Job bad = countingJob("v1");
    bad.outputs = {"bad.png"};
    // Writes its output before throwing, so the file's presence alone cannot pass for success.
    bad.make = [this](const Context& c) {
        ++runs;
        writeText(c.out / "bad.png", "half");
        throw std::runtime_error("ink ran out");
    };
    Job lazy = countingJob("v1");
    lazy.outputs = {"never.png"};
    // Returns normally without writing anything, so only a check of the outputs after make can
    // catch it.
    lazy.make = [](const Context&) {};
    Job good = countingJob("v1");

    ::testing::internal::CaptureStderr();
    // The result counts the failed jobs. The good one sits between the two bad ones to show that a
    // failure does not stop the rest.
    EXPECT_EQ(runJobs({bad, good, lazy}, ctx, false), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.png: ink ran out"), std::string::npos) << err;
    EXPECT_NE(err.find("never.png: the recipe did not write never.png"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(stampPath(ctx, bad)));
    EXPECT_FALSE(fs::exists(stampPath(ctx, lazy)));
    EXPECT_TRUE(fs::exists(stampPath(ctx, good)));

    // The failed job's output exists, but without a stamp it is redone.
    const int before = runs;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runJobs({bad}, ctx, false), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(runs, before + 1);
}

TEST_F(RunnerTest, AWholeRunStampsTheFolderForTheGameAndAFailedOneTakesTheStampAway) {
    Job good = countingJob("v1");
    Job single = countingJob("v1");
    single.outputs = {"c.png"};
    single.make = [](const Context& c) { writeText(c.out / "c.png", "C"); };
    const JobList jobs = {good, single};
    ASSERT_EQ(runJobs(jobs, ctx, false), 0);
    // The third argument is the number of failed jobs: 0 writes the stamp, and 1 below takes it
    // away.
    stampAssets(ctx, jobs, 0, "9.8.7");
    EXPECT_EQ(engine::checkAssets(ctx.out, "kidsaw", "9.8.7").problem, std::nullopt);
    const auto stamp = engine::parseStamp(
        engine::readFile(ctx.out / engine::kAssetsStampFile, engine::readLimits::kDocument).bytes);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->files, 3u);  // both jobs' outputs

    stampAssets(ctx, jobs, 1, "9.8.7");
    // All three pictures are still in the folder, so the complaint comes from the stamp alone. If
    // no problem were reported, value_or gives an empty text and the search fails cleanly.
    EXPECT_NE(engine::checkAssets(ctx.out, "kidsaw", "9.8.7").problem.value_or("").find("assets-stamp.json"),
              std::string::npos);
}

TEST_F(RunnerTest, TwoJobsWritingOneFileAreRefusedBeforeAnythingRuns) {
    Job first = countingJob("v1"), second = countingJob("v2");
    second.outputs = {"sub/b.png"};
    ::testing::internal::CaptureStderr();
    EXPECT_NE(runJobs({first, second}, ctx, false), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sub/b.png: written by more than one job"), std::string::npos) << err;
    // Both jobs count their runs, so zero means neither started.
    EXPECT_EQ(runs, 0);
}

TEST_F(RunnerTest, ManyJobsOnThePoolEachRunOnce) {
    JobList jobs;
    std::atomic<int> made{0};
    for (int i = 0; i < 200; ++i) {
        // Appended: GCC 12 warns falsely (-Wrestrict) on "f" + std::to_string(...) at -O3.
        std::string name = "f";
        name.append(std::to_string(i)).append(".txt");
        Job j;
        j.outputs = {name};
        j.recipe = "v1";
        // i and name are captured by value because the job runs after its loop pass has ended;
        // made outlives runJobs and can be a reference.
        j.make = [&made, i, name](const Context& c) {
            ++made;
            writeText(c.out / name, std::to_string(i));
        };
        jobs.push_back(std::move(j));
    }
    ASSERT_EQ(runJobs(jobs, ctx, false), 0);
    EXPECT_EQ(made, 200);
    std::ifstream in(ctx.out / "f137.txt");
    std::string text;
    in >> text;
    // Each file holds its own number, so a mix-up between jobs would show here.
    EXPECT_EQ(text, "137");
}

// Every job depends on the code that draws it: editing a family's drawing code redoes that family's jobs
// and leaves the others alone.
TEST(FamilyJobs, EachJobDependsOnItsFamilysCodeOnly) {
    // No output folder is set, since the jobs are only listed and never run.
    Context ctx;
    ctx.sourceDir = KIDSAW_SOURCE_DIR;
    ctx.fontsDir = "/usr/share/fonts/truetype";
    const fs::path music = ctx.sourceDir / "tools/artgen/audio/Music.cpp";
    const fs::path mainMenu = ctx.sourceDir / "tools/artgen/menus/MainMenu.cpp";
    const fs::path raster = ctx.sourceDir / "tools/artgen/core/Raster.cpp";
    // Compares paths as written, without resolving them, so the families must build theirs from
    // sourceDir in the same form.
    const auto has = [](const Job& j, const fs::path& f) {
        return std::find(j.inputs.begin(), j.inputs.end(), f) != j.inputs.end();
    };
    // A language's copies of a family's jobs ("menus-de") depend on what the family's own jobs depend on;
    // its texts ("texts-de") are read from its PO file alone.
    std::set<std::string> seen;
    for (const FamilyJobs& f : familyJobs(ctx)) {
        // "menus-de" gives "menus"; a name without a dash, such as "audio", is kept whole, because
        // substr takes everything when find returns npos.
        const std::string family = f.family.substr(0, f.family.find('-'));
        const bool language = family != f.family;
        seen.insert(language ? family + "-ll" : family);
        ASSERT_FALSE(f.jobs.empty()) << f.family;
        if (family == "texts") {
            continue;
        }
        for (const Job& j : f.jobs) {
            EXPECT_TRUE(has(j, raster)) << j.outputs.front();
            // Comparing for equality checks both directions: audio jobs must list this file and
            // the others must not.
            EXPECT_EQ(has(j, music), family == "audio") << j.outputs.front();
            // The icon draws the menus' monkeyShow face.
            EXPECT_EQ(has(j, mainMenu), family == "menus" || family == "icon") << j.outputs.front();
        }
    }
    // Erasing an absent name does nothing, so the test holds with or without languages. A language
    // copy of another family, such as "pieces-ll", would stay in the set and fail the comparison.
    seen.erase("audio-ll");
    seen.erase("menus-ll");
    seen.erase("texts-ll");
    EXPECT_EQ(seen, (std::set<std::string>{"audio", "icon", "menus", "monkey", "pictures", "pieces"}));
}

}  // namespace
}  // namespace artgen
