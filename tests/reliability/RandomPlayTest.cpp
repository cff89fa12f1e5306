// Random play on the real game: a seeded child's input with the invariants checked after every line, the
// checks themselves on broken states, the shrinking of a failing run, and the kept regression cases.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>

#include "Harness.h"

namespace reliability {
namespace {

// Only the assets folder and the seed are set. The rest keeps its defaults (stop at the first
// fatal finding, no documents, no child lock), and a test changes what it needs on the copy it
// gets.
RunOptions options(std::uint32_t seed) {
    RunOptions o;
    o.assets = KIDSAW_TEST_ASSETS;
    o.seed = seed;
    return o;
}

// Needs a result whose `failure` is set, since it is dereferenced. The tests call it to the right
// of `EXPECT_FALSE(r.failure) <<`, which gtest evaluates only when the expectation fails, so a
// passing run neither shrinks nor writes a file.
std::string report(const RunOptions& o, const RunResult& r) {
    // `failedLine` is an index, so the + 1 keeps the failing line itself: a failure at index 4 of
    // 9 lines gives the first five. The lines after it cannot have caused the failure.
    std::vector<std::string> prefix(r.lines.begin(), r.lines.begin() + static_cast<long>(r.failedLine) + 1);
    // The candidates are judged under the same options as the failed run, because a failure may
    // need its documents or the child lock to show again.
    const auto shrunk = shrink(o, prefix, r.failure->rule);
    const fs::path file =
        fs::temp_directory_path() / ("kidsaw-case-seed" + std::to_string(o.seed) + ".script");
    writeCase(file, {o.seed, r.failure->rule, shrunk}, r.failure->what);
    std::string text = "seed " + std::to_string(o.seed) + ": " + r.failure->what + "\nshrunk to " +
                       std::to_string(shrunk.size()) + " lines, kept in " + file.string() +
                       " (copy it into tests/reliability/cases/):\n";
    for (const auto& l : shrunk) {
        text += "  " + l + "\n";
    }
    return text;
}

// A share of the long run: fixed seeds and one that changes every day, so CI keeps exploring. A failing
// run prints its seed and its shrunk script.
TEST(RandomPlay, EveryInvariantHoldsThroughAChildsPlay) {
    // Whole days since the epoch: the hours are divided by 24 as integers, so every run within one
    // UTC day plays the same seed and can be repeated.
    const auto day =
        std::chrono::duration_cast<std::chrono::hours>(std::chrono::system_clock::now().time_since_epoch())
            .count() /
        24;
    // The daily seed lies between 1000 and 100999, so it never equals one of the fixed three; day
    // 20000, for instance, gives seed 21000.
    const std::uint32_t seeds[] = {1, 2, 3, 1000u + static_cast<std::uint32_t>(day % 100000)};
    const int steps = 1000 * KIDSAW_RELIABILITY_SHARE;
    long events = 0;
    std::map<std::string, int> remarks;
    for (const std::uint32_t seed : seeds) {
        const RunOptions o = options(seed);
        const RunResult r = randomPlay(o, steps);
        events += r.events;
        for (const auto& [what, n] : r.remarks) {
            remarks[what] += n;
        }
        // An expectation and not an assertion, so a failing seed is reported and the seeds after
        // it still play.
        EXPECT_FALSE(r.failure) << report(o, r);
        // A play stuck on the main menu would break no invariant and pass without testing much;
        // this makes each seed get as far as the chooser.
        EXPECT_TRUE(r.screens.count("chooser")) << "seed " << seed << " never reached the picture chooser";
    }
    // Names a newly landed screen brings are listed here until the tables know them.
    for (const auto& [what, n] : remarks) {
        std::cout << "remark (" << n << "x): " << what << "\n";
    }
    std::cout << events << " input events\n";
}

// With the family's own pictures in the documents folder the strip has a twelfth card, and a child's play
// reaches its chooser and boards under the same invariants.
TEST(RandomPlay, TheFamilysOwnPicturesHoldThroughAChildsPlay) {
    std::ifstream in(fs::path(KIDSAW_RELIABILITY_DIR) / ".." / "data" / "engine" / "green.jpg",
                     std::ios::binary);
    const std::string photo((std::istreambuf_iterator<char>(in)), {});
    long events = 0;
    for (const std::uint32_t seed : {21u, 22u}) {
        RunOptions o = options(seed);
        // The number that starts a line of pictures.dat ties it to its files: 1 goes with
        // pictures/1.jpg and pictures/1s.jpg. Both pictures use the same photo for both files, as
        // the play depends on the files being there and not on what they show.
        o.documents = {{"pictures.dat", "1\t6\tGrandma\n2\t12\tRex\n"},
                       {"pictures/1.jpg", photo},
                       {"pictures/1s.jpg", photo},
                       {"pictures/2.jpg", photo},
                       {"pictures/2s.jpg", photo}};
        const RunResult r = randomPlay(o, 1000 * KIDSAW_RELIABILITY_SHARE);
        events += r.events;
        EXPECT_FALSE(r.failure) << report(o, r);
        EXPECT_TRUE(r.screens.count("board")) << "seed " << seed << " never reached a board";
    }
    std::cout << events << " input events\n";
}

// The child lock through a child's play: every invariant above, and the child never opens a link, never
// quits, never leaves full screen and never reaches the settings screen, though the gate opens again and
// again (the player taps its keys as it taps everything else); every screen of play is still reached.
// scripts/reliability.sh lock plays 10^5 actions.
TEST(RandomPlay, TheChildLockHoldsThroughAChildsPlay) {
    const std::uint32_t seeds[] = {11, 12};
    const int steps = 1000 * KIDSAW_RELIABILITY_SHARE;
    std::map<std::string, int> screens;
    int openings = 0;
    for (const std::uint32_t seed : seeds) {
        RunOptions o = options(seed);
        o.childLock = true;
        const RunResult r = randomPlay(o, steps);
        EXPECT_FALSE(r.failure) << report(o, r);
        // Summed over both seeds, so the screens expected below may be reached by either one,
        // while the settings screen must be reached by neither.
        for (const auto& [name, n] : r.screens) {
            screens[name] += n;
        }
        openings += r.gateOpenings;
    }
    for (const char* screen : {"main", "info", "carousel", "chooser", "board"}) {
        EXPECT_TRUE(screens.count(screen)) << screen << " never reached";
    }
    EXPECT_FALSE(screens.count("settings"));
    // Counted over both seeds together. Without enough openings the lock would seem to hold only
    // because nobody got as far as the gate.
    EXPECT_GT(openings, 20) << "the gate was hardly tried";
    std::cout << openings << " gate openings\n";
}

// Every kept case: a shrunk script that once broke an invariant replays clean.
TEST(RandomPlay, KeptCasesReplayClean) {
    const fs::path dir = fs::path(KIDSAW_RELIABILITY_DIR) / "cases";
    int n = 0;
    // The folder itself must exist, even with no case in it: the iterator throws on a missing one.
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".script") {
            continue;
        }
        const Case c = readCase(entry.path());
        // A case carries only its seed, rule and lines, so it is replayed with the default
        // options: no documents written beforehand and no child lock.
        const RunResult r = replay(options(c.seed), c.lines);
        EXPECT_FALSE(r.failure) << entry.path().filename() << ": " << r.failure->what;
        ++n;
    }
    // With no case replayed the test reports itself as skipped, so an empty folder does not look
    // like a pass.
    if (n == 0) {
        GTEST_SKIP() << "no kept cases yet";
    }
}

// The shrinker keeps only what the failure needs: a malformed line among a random play's lines.
TEST(RandomPlay, AFailingRunShrinksToTheLinesThatBreakIt) {
    RunResult played = randomPlay(options(5), 60);
    // The play must hold without the extra line, or the failure below could come from something
    // else.
    ASSERT_FALSE(played.failure);
    std::vector<std::string> lines = played.lines;
    // Put in the middle so that the shrinker has lines to remove on both sides: among 90 lines it
    // goes in at index 45.
    lines.insert(lines.begin() + static_cast<long>(lines.size() / 2), "tap 10");
    const RunResult broken = replay(options(5), lines);
    ASSERT_TRUE(broken.failure);
    EXPECT_EQ(broken.failure->rule, "error");
    // The malformed line fails whatever was played before it, so every other line can go and
    // exactly one must remain.
    EXPECT_EQ(shrink(options(5), lines, "error"), std::vector<std::string>{"tap 10"});
}

// The checks themselves, on a real dump of the main menu changed into a broken state.
struct Broken {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as gtest demands.
    const char* name;
    // Gets two equal dumps of the main menu, an empty output and the real documents folder, and
    // changes only what breaks the rule.
    std::function<void(json& before, json& after, std::vector<std::string>& output, const fs::path& docs)>
        make;
    const char* rule;  // the rule that must report it
    bool fatal;
};

json object(const std::string& listener) {
    return {{"kind", "image"},
            {"x", 0},
            {"y", 0},
            {"w", 10},
            {"h", 10},
            {"ref", "topLeft"},
            {"listeners", listener.empty() ? json::array() : json::array({listener})}};
}

// The dump as another screen with nothing of its own shown.
void onScreen(json& dump, const std::string& screen) {
    dump["screen"] = screen;
    // The layers stay, only emptied, so `layerOf` still finds them by name and the main menu's
    // objects do not count against the new screen. Timers, key listeners and sounds are left as
    // they were.
    for (json& l : dump["layers"]) {
        l["objects"] = json::array();
    }
}

void writeFile(const fs::path& file, const std::string& bytes) {
    // The unnamed stream replaces the old content and closes at the end of the statement, so the
    // bytes are on file before the checker reads the folder.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Returns a reference into the dump, so that a push_back on it changes the dump itself.
json& layerOf(json& dump, const std::string& name) {
    for (json& l : dump["layers"]) {
        if (l["name"] == name) {
            return l["objects"];
        }
    }
    // A renamed layer stops the test here with its name, where a silent miss would leave the state
    // unbroken.
    throw std::runtime_error("no layer " + name);
}

const Broken kBroken[] = {
    {"carouselTimerOnMain",
     [](json&, json& a, auto&, auto&) {
         a["timers"].push_back({{"name", "promoTimer"}});
     },
     "timers", true},
    {"monkeyTimerOnChooser",
     [](json&, json& a, auto&, auto&) {
         onScreen(a, "chooser");
         a["timers"].push_back({{"name", "opicePokracuj1_2"}});
     },
     "timers", true},
    {"hotovoTimerOnChooser",
     [](json&, json& a, auto&, auto&) {
         onScreen(a, "chooser");
         a["timers"].push_back({{"name", "hotovoTimer"}});
     },
     "timers", true},
    {"keyBackTimerOfTheScreenBefore",
     [](json& b, json& a, auto&, auto&) {
         // The line goes from the carousel to the chooser at 5000, and a timer due at 5400, only
         // 400 ms later, must be taken as one the carousel left behind.
         onScreen(b, "carousel");
         b["t"] = 5000;
         onScreen(a, "chooser");
         a["t"] = 5000;
         a["timers"].push_back({{"name", "keyBackTimer"}, {"due", 5400}});
     },
     "timers", true},
    {"twoKeyBackTimers",
     [](json& b, json& a, auto&, auto&) {
         onScreen(b, "carousel");
         onScreen(a, "chooser");
         a["timers"].push_back({{"name", "keyBackTimer"}, {"due", 1000}});
         a["timers"].push_back({{"name", "keyBackTimer"}, {"due", 1000}});
     },
     "timers", true},
    {"unknownTimerIsARemark",
     [](json&, json& a, auto&, auto&) {
         a["timers"].push_back({{"name", "newTimer"}});
     },
     "timers", false},
    {"chooserKeyOnMain",
     [](json&, json& a, auto&, auto&) { a["keyListeners"].push_back("podmenuKeyBackTouch"); }, "keys", true},
    {"objectInAnotherScreensLayer",
     [](json&, json& a, auto&, auto&) { layerOf(a, "selectionGroup").push_back(object("")); }, "layers",
     true},
    {"pieceListenerOnMain",
     [](json&, json& a, auto&, auto&) { layerOf(a, "sceneGroup").push_back(object("puzzleDilekTouch")); },
     "touch", true},
    {"noScreen", [](json&, json& a, auto&, auto&) { a["screen"] = "none"; }, "screen", true},
    {"errorLine",
     [](json&, json&, auto& out, auto&) {
         // Both dumps stay as they were: the fault is only in what the line wrote.
         out.push_back(R"({"kind":"error","line":"x","error":"unknown command"})");
     },
     "error", true},
    {"dropSoundOffTheBoard",
     [](json&, json&, auto& out, auto&) {
         out.push_back(R"({"kind":"sound","event":"play","channel":5,"file":"ko.wav"})");
     },
     "sound", true},
    {"speechAfterLeavingThePuzzle",
     [](json& b, json& a, auto&, auto&) {
         // Both dumps are on the chooser, so the speech on channel 2 cannot be excused by a puzzle
         // being left during this very line.
         onScreen(b, "chooser");
         onScreen(a, "chooser");
         a["audio"]["channels"].push_back({{"channel", 2}, {"file", "a01_0101.ogg"}});
     },
     "sound", true},
    {"musicOnTheBoard",
     [](json& b, json& a, auto&, auto&) {
         onScreen(b, "board");
         onScreen(a, "board");
         a["audio"]["channels"].push_back({{"channel", 1}, {"file", "puzzleMenuBack3.ogg"}});
     },
     "sound", true},
    {"shortSettings",
     [](json&, json&, auto&, const fs::path& d) { writeFile(d / "settings.dat", "T\nT\nT"); }, "files", true},
    {"settingsWithALineEnd",
     [](json&, json&, auto&, const fs::path& d) { writeFile(d / "settings.dat", "T\nT\nT\nT\n"); }, "files",
     true},
    {"shortProgress",
     [](json&, json&, auto&, const fs::path& d) { writeFile(d / "puzzleMenu5.dat", "F\nT"); }, "files", true},
    {"strayTemporary",
     [](json&, json&, auto&, const fs::path& d) { writeFile(d / "settings.dat.tmp42", "T"); }, "files", true},
    {"settingsWrittenOffTheSettingsScreen",
     [](json&, json&, auto&, const fs::path& d) { writeFile(d / "settings.dat", "F\nT\nT\nT"); }, "settings",
     true},
    {"mainMenuNotOnTheFilesSettings",
     [](json&, json& a, auto&, auto&) {
         // Only the dump changes and the folder stays, the reverse of the case above, where only
         // the file changes.
         a["settings"] = json::array({true, false, true, true});
     },
     "settings", true},
    {"chooserButtonAgainstItsFile",
     [](json& b, json& a, auto&, auto&) {
         onScreen(b, "carousel");
         onScreen(a, "chooser");
         a["state"]["currentSet"] = 5;
         json button = object("puzzlePodmenuZvireTouch");
         // The test's progress file has T on its second line, so picture 2 of set 5 is completed,
         // and this button's image contradicts that.
         button["ID"] = 2;
         button["file"] = "puzzleMenu05_02a.png";
         layerOf(a, "selectionGroup").push_back(button);
     },
     "chooser", true},
    {"completionLostWithoutChoosing",
     [](json& b, json& a, auto&, const fs::path& d) {
         // The carousel before and after means that no picture was chosen, so nothing explains why
         // pictures 2 and 8 go from T to F.
         onScreen(b, "carousel");
         onScreen(a, "carousel");
         writeFile(d / "puzzleMenu5.dat", "F\nF\nF\nF\nF\nF\nF\nF");
     },
     "completed", true},
};

class CheckerTest : public ::testing::TestWithParam<Broken> {};

TEST_P(CheckerTest, ReportsTheBrokenState) {
    // Declared before the session, so it is destroyed after it and the folder outlasts the game
    // using it.
    ScratchDir docs("rely-check");
    Session session(KIDSAW_TEST_ASSETS, docs.path(), 1);
    Checker checker(docs.path(), session.game());
    writeFile(docs.path() / "puzzleMenu5.dat", "F\nT\nF\nF\nF\nF\nF\nT");
    json before = session.dump(), after = before;
    std::vector<std::string> output;
    // This first check proves that the unchanged state gives no finding, and it lets the checker
    // remember the progress file. A lost completion can only be seen against that remembered
    // content.
    ASSERT_TRUE(checker.check("", before, after, output).empty());
    GetParam().make(before, after, output, docs.path());
    bool found = false;
    std::string seen;
    for (const Finding& f : checker.check("", before, after, output)) {
        // The rule and its severity must both match, so a remark does not pass for a failure.
        // Other findings are allowed beside it and are listed if the expected one is missing.
        found = found || (f.rule == GetParam().rule && f.fatal == GetParam().fatal);
        seen += f.rule + ": " + f.what + "\n";
    }
    EXPECT_TRUE(found) << seen;
}

TEST(CheckerTest, APictureChosenAgainMayLoseItsCompletion) {
    ScratchDir docs("rely-check");
    Session session(KIDSAW_TEST_ASSETS, docs.path(), 1);
    Checker checker(docs.path(), session.game());
    writeFile(docs.path() / "puzzleMenu5.dat", "F\nT\nF\nF\nF\nF\nF\nT");
    json before = session.dump(), after = before;
    ASSERT_TRUE(checker.check("", before, after, {}).empty());
    onScreen(before, "chooser");
    onScreen(after, "board");
    after["state"]["currentSet"] = 5;
    // Pictures count from 1, so 8 is the last line of the progress file, the only one that turns
    // from T to F below.
    after["state"]["currentPicture"] = 8;
    writeFile(docs.path() / "puzzleMenu5.dat", "F\nT\nF\nF\nF\nF\nF\nF");
    for (const Finding& f : checker.check("", before, after, {})) {
        EXPECT_NE(f.rule, "completed") << f.what;
    }
    // Picture 2 was not the one chosen.
    writeFile(docs.path() / "puzzleMenu5.dat", "F\nF\nF\nF\nF\nF\nF\nF");
    // The check before has already taken in the loss of picture 8, so the only new change is
    // picture 2 going from T to F, and exactly one finding is due.
    const auto findings = checker.check("", before, after, {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "completed");
}

// The prefix makes these tests the suite States/CheckerTest, apart from the plain test in
// CheckerTest, so a filter has to name both to run them all.
INSTANTIATE_TEST_SUITE_P(States, CheckerTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
