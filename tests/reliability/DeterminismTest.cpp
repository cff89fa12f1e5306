// Determinism: the same seed and script give the same lines and the same screenshots, in process and in
// the kidsaw process, run after run; and a pinned hash of a scripted tour's dump and sound lines makes
// every change of behaviour a conscious one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "Harness.h"

namespace reliability {
namespace {

const fs::path kPinned = fs::path(KIDSAW_RELIABILITY_DIR) / "determinism.hash";
constexpr std::uint32_t kSeed = 7;

// The tour of every screen on set 3's fourth picture, with a screenshot after each dump.
std::vector<std::string> tourScript() {
    ScratchDir docs("rely-det");
    Session session(KIDSAW_TEST_ASSETS, docs.path(), kSeed);
    Walker walker(session);
    tour(walker, 3, 4);
    std::vector<std::string> lines;
    int shot = 0;
    for (const std::string& l : walker.lines()) {
        lines.push_back(l);
        if (l == "dump") {
            lines.push_back("screenshot shot" + std::to_string(++shot) + ".png");
        }
    }
    return lines;
}

// Runs kidsaw in `dir` on the script; its standard output.
std::string runProcess(const fs::path& dir, const std::vector<std::string>& lines) {
    {
        std::ofstream out(dir / "tour.script");
        for (const auto& l : lines) {
            out << l << "\n";
        }
    }
    const std::string command = "cd '" + dir.string() + "' && '" + KIDSAW_EXECUTABLE +
                                "' --headless --assets '" + KIDSAW_TEST_ASSETS +
                                "' --documents docs --seed " + std::to_string(kSeed) +
                                " --script tour.script > out.jsonl";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readAll(dir / "out.jsonl");
}

// The lines a behaviour change shows in: every dump and every sound event.
std::string dumpAndSoundLines(const std::vector<std::string>& output) {
    std::string kept;
    for (const std::string& l : output) {
        if (l.find("\"kind\":\"dump\"") != std::string::npos ||
            l.find("\"kind\":\"sound\"") != std::string::npos) {
            kept += l + "\n";
        }
    }
    return kept;
}

std::string hex(std::uint64_t h) {
    std::ostringstream s;
    s << std::hex << std::setw(16) << std::setfill('0') << h;
    return s.str();
}

TEST(Determinism, TwoProcessesWriteTheSameLinesAndScreenshotsAsTheGameInProcess) {
    const auto lines = tourScript();
    ScratchDir a("rely-det-a"), b("rely-det-b");
    const std::string first = runProcess(a.path(), lines), second = runProcess(b.path(), lines);
    EXPECT_EQ(first, second);
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(a.path())) {
        if (entry.path().extension() == ".png") {
            EXPECT_EQ(readAll(entry.path()), readAll(b.path() / entry.path().filename()))
                << entry.path().filename();
            ++shots;
        }
    }
    EXPECT_GE(shots, 5);
    // The harness plays the very game the process runs: the same lines, screenshots aside.
    const RunResult inProcess = replay({KIDSAW_TEST_ASSETS, kSeed, true}, [&] {
        std::vector<std::string> noShots;
        for (const auto& l : lines) {
            if (l.rfind("screenshot", 0) != 0) {
                noShots.push_back(l);
            }
        }
        return noShots;
    }());
    EXPECT_FALSE(inProcess.failure) << inProcess.failure->what;
    std::string processLines;
    std::istringstream in(first);
    for (std::string l; std::getline(in, l);) {
        if (l.find("\"kind\":\"screenshot\"") == std::string::npos) {
            processLines += l + "\n";
        }
    }
    std::string harnessLines;
    for (const auto& l : inProcess.output) {
        harnessLines += l + "\n";
    }
    // The process also logs its exit.
    EXPECT_EQ(processLines.substr(0, harnessLines.size()), harnessLines);
}

// When the game's behaviour changes on purpose, update the pinned hash with
//   KIDSAW_UPDATE_HASH=1 build/tests/reliability/reliability_tests --gtest_filter=Determinism.*
// and commit tests/reliability/determinism.hash with the change.
TEST(Determinism, TheTourMatchesItsPinnedHash) {
    ScratchDir docs("rely-pin");
    Session session(KIDSAW_TEST_ASSETS, docs.path(), kSeed);
    Walker walker(session);
    tour(walker, 3, 4);
    std::vector<std::string> output = session.startLines();
    output.insert(output.end(), walker.output().begin(), walker.output().end());
    const std::string actual = hex(fnv1a(dumpAndSoundLines(output)));
    if (std::getenv("KIDSAW_UPDATE_HASH")) {
        std::ofstream(kPinned) << actual << "\n";
    }
    std::string pinned;
    std::ifstream(kPinned) >> pinned;
    EXPECT_EQ(actual, pinned) << "The scripted tour now behaves differently. If that is intended, run\n"
                              << "  KIDSAW_UPDATE_HASH=1 build/tests/reliability/reliability_tests "
                                 "--gtest_filter=Determinism.*\nand commit "
                              << kPinned.string();
}

}  // namespace
}  // namespace reliability
