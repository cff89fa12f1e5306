// Killed writes: the kidsaw process killed (SIGKILL) at random moments of a script that keeps rewriting
// settings.dat and a progress file leaves every file with its old content or one it wrote, never empty or
// partial; killed while adding pictures, it leaves the list as it was before some add or after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <thread>

#include "Harness.h"
#include "catalogue/OwnPictures.h"

namespace reliability {
namespace {

using Contents = std::map<std::string, std::string>;

Contents contents(const fs::path& dir) {
    Contents out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        out[entry.path().filename().string()] = readAll(entry.path());
    }
    return out;
}

void restore(const fs::path& dir, const Contents& files) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
}

// The settings screen left by its back button (one write each), then the chooser of set 1 where every
// picture is completed, so each tap rewrites its progress file; with a board, each picture is solved too
// (another write) and chosen again.
std::vector<std::string> writerScript(const fs::path& docs,
                                      std::map<std::string, std::set<std::string>>& written) {
    Session session(KIDSAW_TEST_ASSETS, docs, 1);
    Walker w(session);
    const auto record = [&] {
        for (const auto& [name, bytes] : contents(docs)) {
            written[name].insert(bytes);
        }
    };
    record();
    const char* toggles[] = {"settSoundTouch", "settMusicTouch", "settEffectsTouch", "settObtiznostTouch"};
    for (int round = 0; round < 8; ++round) {
        w.tap("mainSettTouch");
        w.tap(toggles[round % 4]);
        w.tap("settBackTouch");
        record();
    }
    w.tap("mainStartTouch");
    w.wait(1200);
    w.tap("puzzleMenuVyberTouch");  // set 11
    w.wait(1200);
    for (int round = 0; round < 2; ++round) {
        const std::size_t n = w.count("puzzlePodmenuZvireTouch");
        for (std::size_t k = 0; k < n; ++k) {
            w.tap("puzzlePodmenuZvireTouch", k);
            record();
            if (w.screen() != "chooser") {
                w.wait(300);
                w.solvePuzzle();
                record();
                w.tap("puzzleBackTouch");
                w.wait(300);
            }
        }
    }
    record();
    return w.lines();
}

// Runs kidsaw with `options` (after the executable) and kills it after `delay` (without one, waits for its
// end); true when it ended by itself first.
bool spawnAndKill(const std::vector<std::string>& options, std::optional<std::chrono::microseconds> delay) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawnKidsaw(options, &actions);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_GT(pid, 0);
    if (pid <= 0) {
        return true;
    }
    int status = 0;
    if (!delay) {
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "kidsaw failed on " << options.back();
        return true;
    }
    std::this_thread::sleep_for(*delay);
    const bool ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    return ended;
}

// Runs kidsaw headless on the script, killed as spawnAndKill says.
bool runAndKill(const fs::path& script, const fs::path& docs,
                std::optional<std::chrono::microseconds> delay) {
    return spawnAndKill({"--headless", "--assets", KIDSAW_TEST_ASSETS, "--documents", docs.string(), "--seed",
                         "1", "--script", script.string()},
                        delay);
}

int killsToRun() {
    if (const char* n = std::getenv("KIDSAW_KILLS")) {
        return std::atoi(n);
    }
    return 15 * KIDSAW_RELIABILITY_SHARE;
}

TEST(KilledWrites, EveryFileIsItsOldOrANewContentNeverPartial) {
    ScratchDir work("rely-kill");
    const fs::path docs = work.path() / "docs";
    // Before the run: settings that differ from the defaults, and set 11 wholly completed.
    const Contents before = {{"settings.dat", "T\nF\nT\nF"}, {"puzzleMenu11.dat", "T\nT\nT\nT\nT\nT\nT\nT"}};
    restore(docs, before);
    std::map<std::string, std::set<std::string>> allowed;
    const auto lines = writerScript(docs, allowed);
    const Contents finished = contents(docs);
    for (const auto& [name, bytes] : before) {
        allowed[name].insert(bytes);
    }
    ASSERT_GE(allowed["settings.dat"].size(), 4u) << "the script does not rewrite settings.dat";
    ASSERT_GE(allowed["puzzleMenu11.dat"].size(), 8u) << "the script does not rewrite the progress file";
    const fs::path script = work.path() / "writer.script";
    {
        std::ofstream out(script);
        for (const auto& l : lines) {
            out << l << "\n";
        }
    }
    // The whole run's length sets the range of the kill moments.
    restore(docs, before);
    const auto t0 = std::chrono::steady_clock::now();
    runAndKill(script, docs, std::nullopt);
    // The process ends where the same script ended in process.
    EXPECT_EQ(contents(docs), finished);
    const auto full =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

    const std::regex temporary(".*\\.tmp-[A-Za-z0-9]{6}");
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<long> moment(0, full.count());
    int midWrite = 0, kills = 0;
    for (int i = 0; i < killsToRun(); ++i) {
        restore(docs, before);
        kills += !runAndKill(script, docs, std::chrono::microseconds(moment(rng)));
        const Contents after = contents(docs);
        bool leftTemporary = false;
        for (const auto& [name, bytes] : after) {
            if (std::regex_match(name, temporary)) {
                leftTemporary = true;  // killed inside a write, before its rename
                continue;
            }
            ASSERT_TRUE(allowed.count(name)) << "unexpected file " << name;
            EXPECT_TRUE(allowed[name].count(bytes))
                << name << " holds " << json(bytes).dump() << " after kill " << i;
        }
        for (const auto& [name, bytes] : before) {
            EXPECT_TRUE(after.count(name)) << name << " lost after kill " << i;
        }
        midWrite += leftTemporary;
    }
    std::cout << kills << " kills in a run of " << full.count() / 1000 << " ms; " << midWrite
              << " inside a write (a temporary file left)\n";
}

// The temporary files killed writes leave are the game's own to remove at the next start; a link or a file
// of another name is not.
TEST(KilledWrites, TheNextStartRemovesTheTemporaryFilesLeftBehind) {
    ScratchDir work("rely-leftover");
    const fs::path docs = work.path() / "docs";
    restore(docs, {{"settings.dat", "T\nF\nT\nF"},
                   {"settings.dat.tmp-Ab12Cd", "T\nF"},
                   {"puzzleMenu11.dat.tmp-000000", "T\nT"},
                   {"notes.tmp-12345", "kept"}});
    std::ofstream(work.path() / "outside", std::ios::binary) << "outside";
    fs::create_symlink(work.path() / "outside", docs / "puzzleMenu1.dat.tmp-linkXY");
    const fs::path script = work.path() / "empty.script";
    std::ofstream{script};
    runAndKill(script, docs, std::nullopt);
    EXPECT_FALSE(fs::exists(docs / "settings.dat.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(docs / "puzzleMenu11.dat.tmp-000000"));
    EXPECT_TRUE(fs::is_symlink(docs / "puzzleMenu1.dat.tmp-linkXY"));
    EXPECT_EQ(readAll(work.path() / "outside"), "outside");
    EXPECT_EQ(readAll(docs / "notes.tmp-12345"), "kept");
    EXPECT_EQ(readAll(docs / "settings.dat"), "T\nF\nT\nF");
}

// `kidsaw --add-picture` killed at random moments of adding twenty photos: the record always reads whole,
// every picture in it has its photo and thumbnail, and what is left is some first of the twenty.
TEST(KilledWrites, AKilledAddLeavesTheOldListOrTheNew) {
    ScratchDir work("rely-kill-add");
    const fs::path docs = work.path() / "docs";
    const std::string photo =
        (fs::path(KIDSAW_RELIABILITY_DIR) / ".." / "data" / "engine" / "green.jpg").string();
    std::vector<std::string> args = {"--documents", docs.string(), "--add-picture"};
    constexpr int kPhotos = 20;
    args.insert(args.end(), kPhotos, photo);
    const auto t0 = std::chrono::steady_clock::now();
    spawnAndKill(args, std::nullopt);
    const auto full =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<long> moment(0, full.count());
    for (int i = 0; i < killsToRun(); ++i) {
        fs::remove_all(docs);
        spawnAndKill(args, std::chrono::microseconds(moment(rng)));
        std::vector<std::string> damage;
        catalogue::OwnPictures store(docs, [&damage](const std::string& line) { damage.push_back(line); });
        store.load();
        EXPECT_TRUE(damage.empty()) << damage.front() << " after kill " << i;
        EXPECT_LE(store.pictures().size(), static_cast<std::size_t>(kPhotos));
        for (std::size_t k = 0; k < store.pictures().size(); ++k) {
            EXPECT_EQ(store.pictures()[k].number, static_cast<int>(k + 1)) << "after kill " << i;
        }
    }
}

}  // namespace
}  // namespace reliability
