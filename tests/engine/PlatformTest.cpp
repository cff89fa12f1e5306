// Host services: seeded random numbers, text files, the command line and the assets folder's check.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "RigFixture.h"
#include "engine/AssetsStamp.h"
#include "engine/FileRead.h"
#include "engine/Files.h"
#include "engine/StoreLinks.h"
#include "engine/desktop/Host.h"

using namespace engine;

namespace {

// Runs the host-side services against expected results, from random draws to the store links at
// the end. Tests that need files begin with `enginetest::freshDir`, which deletes what an earlier
// run left and returns the path without creating it, so whatever must exist there has to be made
// first. The command line, the assets folder check and the store links are driven by tables: a
// struct holds one row, a `TEST_P` body reads it through `GetParam()`, and the
// `INSTANTIATE_TEST_SUITE_P` below lists the rows. Adding a row there is enough to add a test.
TEST(Random, StaysInRangeCoversItAndRepeatsForASeed) {
    // `a` and `b` share a seed and are compared draw by draw. `c` is compared only as a whole
    // list, since single draws from 1 to 11 often coincide by chance.
    headless::HeadlessPlatform a("", "", 42), b("", "", 42), c("", "", 43);
    std::set<int> seen;
    std::vector<int> sa, sc;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.random(11);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 11);
        seen.insert(v);
        sa.push_back(v);
        ASSERT_EQ(b.random(11), v);
        sc.push_back(c.random(11));
    }
    // With the range asserted above, eleven distinct values can only be 1 to 11, so both ends are
    // reachable.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_NE(sa, sc);
    EXPECT_EQ(a.random(1), 1);
    // The numbers do not depend on the standard library's distributions: seed 1 gives these on every
    // platform.
    headless::HeadlessPlatform fixed("", "", 1);
    std::vector<int> first;
    // The draws come from one generator in this order, so adding, dropping or reordering a bound
    // can change the numbers expected after it.
    for (const int n : {11, 11, 11, 11, 11, 11, 100, 1000}) {
        first.push_back(fixed.random(n));
    }
    EXPECT_EQ(first, (std::vector<int>{1, 4, 6, 1, 4, 2, 92, 342}));
}

// A subsystem's stream repeats for its seed and name, differs between names, and drawing from it leaves
// the platform's own draws (the music's track) as they were.
TEST(Random, EachSubsystemHasAStreamOfItsOwn) {
    headless::HeadlessPlatform a("", "", 42), b("", "", 42);
    // `stars` and `starsAgain` have the same seed and name on two platforms; `monkeyShow` differs
    // from `stars` by name alone.
    auto stars = a.stream("stars"), starsAgain = b.stream("stars"), monkeyShow = a.stream("monkey");
    std::vector<int> s1, s2, m;
    // Platform `a` alternates between two streams while `b` draws from one. If the streams of `a`
    // shared their state, `s1` and `s2` would drift apart.
    for (int i = 0; i < 200; ++i) {
        s1.push_back(stars.random(8));
        s2.push_back(starsAgain.random(8));
        m.push_back(monkeyShow.random(8));
    }
    EXPECT_EQ(s1, s2);
    EXPECT_NE(s1, m);
    // By now `a` has served 400 stream draws and `b` 200, so equal numbers here show that stream
    // draws do not advance the platform's own sequence.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.random(11), b.random(11));
    }
}

// Fractions from a stream fall in [0, 1) and spread over all of it.
TEST(Random, UnitFractionsCoverZeroToOne) {
    // The platform is a temporary that is destroyed at the end of this statement, so the stream
    // has to carry its own state and not refer back to it.
    RandomStream s = headless::HeadlessPlatform("", "", 5).stream("particles");
    std::set<int> tenths;
    for (int i = 0; i < 1000; ++i) {
        const double u = s.unit();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
        // Truncation sorts the fractions into tenths: 0.37 goes to 3 and 0.99 to 9, so a full
        // spread gives the ten values 0 to 9.
        tenths.insert(static_cast<int>(u * 10));
    }
    EXPECT_EQ(tenths.size(), 10u);
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles) {
    const auto dir = enginetest::freshDir("files");
    headless::HeadlessPlatform p(dir / "docs", "", 1);  // creates the documents folder
    // `freshDir` left no folder behind, so this one exists only because the constructor made it,
    // parent included.
    ASSERT_TRUE(std::filesystem::is_directory(dir / "docs"));
    const auto file = p.document("settings.dat");
    // A missing file gives an empty optional, which callers can tell from a file with no text in
    // it.
    EXPECT_FALSE(readTextFile(file));
    ASSERT_TRUE(writeTextFileAtomic(file, "T\nT\nT\nT\n"));
    // A second name for the old file's contents: a write in place (truncate, then write) would change
    // them, so a run killed in the middle could leave them short; a new file renamed over it does not.
    const auto old = dir / "docs" / "old.dat";
    std::filesystem::create_hard_link(file, old);
    ASSERT_TRUE(writeTextFileAtomic(file, "F\nT\n"));
    EXPECT_EQ(readTextFile(file), "F\nT\n");
    EXPECT_EQ(readTextFile(old), "T\nT\nT\nT\n");
    // The extra name goes first, so the count below expects `settings.dat` alone; a temporary file
    // left behind would make it two.
    std::filesystem::remove(old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "docs"), {}), 1);
    // The write does not make missing parent folders: it reports failure by returning false.
    EXPECT_FALSE(writeTextFileAtomic(dir / "no" / "such" / "folder.dat", "x"));
}

// A link or a file planted under a temporary name is passed over, never followed or truncated: the write
// goes on under the next name, and with every name taken it fails with the planted targets untouched.
TEST(Files, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    const auto dir = enginetest::freshDir("files-planted");
    std::filesystem::create_directories(dir / "docs");
    const auto file = dir / "docs" / "settings.dat";
    std::ofstream(dir / "target", std::ios::binary) << "precious";
    // A temporary name is the target's name, then `.tmp-`, then the suffix supplied. The planted
    // entries must follow that scheme, or the write would never meet them and the test would prove
    // nothing.
    std::filesystem::create_symlink(dir / "target", dir / "docs" / "settings.dat.tmp-aaaaaa");
    std::ofstream(dir / "docs" / "settings.dat.tmp-bbbbbb", std::ios::binary) << "planted";
    std::vector<std::string> names = {"aaaaaa", "bbbbbb", "cccccc"};
    std::size_t next = 0;
    // The third suffix is the only free one. `at` throws on a fourth request, so the write has to
    // succeed within these three.
    ASSERT_TRUE(writeTextFileAtomic(file, "T\nF", [&] { return names.at(next++); }));
    EXPECT_EQ(readTextFile(file), "T\nF");
    EXPECT_EQ(readTextFile(dir / "target"), "precious");
    // Still being a link shows that the entry was neither replaced by the new file nor removed in
    // a clean-up.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "docs" / "settings.dat.tmp-aaaaaa"));
    EXPECT_EQ(readTextFile(dir / "docs" / "settings.dat.tmp-bbbbbb"), "planted");
    // This source offers the same taken name each time, so the write has to give up after a
    // limited number of tries.
    EXPECT_FALSE(writeTextFileAtomic(file, "F\nF", [] { return std::string("aaaaaa"); }));
    EXPECT_EQ(readTextFile(dir / "target"), "precious");
    // A failed write leaves the earlier contents in place.
    EXPECT_EQ(readTextFile(file), "T\nF");
}

// The data home by the XDG rules, with one note whenever the environment's choice is set aside. "FILE"
// stands for a regular file that exists.
struct DataHomeCase {
    const char* label;
    // Null means the variable is not set, which is a different case from an empty value.
    const char* xdg;
    const char* home;
    // The fallback home, used when `home` is null or not an absolute path.
    std::string passwd;
    std::string folder;  // empty: no home at all
    bool noted;
};

// An absolute `xdg` is taken even if the folder does not exist yet. Unset or empty, it falls back
// to `.local/share` under the home without a note; relative or naming a file, it falls back with
// one. An unusable home gives way to `passwd`, also noted.
TEST(DataHome, FollowsTheXdgRulesAndNamesAnyFolderChosenInstead) {
    const auto dir = enginetest::freshDir("data-home");
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "afile").string();
    std::ofstream(file) << "x";
    const DataHomeCase cases[] = {
        {"xdgAbsolute", "/x/data", "/home/u", "/pw", "/x/data", false},
        {"xdgMissingFolderIsMadeLater", "/x/new", nullptr, "/pw", "/x/new", false},
        {"xdgEmpty", "", "/home/u", "/pw", "/home/u/.local/share", false},
        {"xdgUnset", nullptr, "/home/u", "/pw", "/home/u/.local/share", false},
        {"xdgRelative", "rel/data", "/home/u", "/pw", "/home/u/.local/share", true},
        {"xdgAFile", "FILE", "/home/u", "/pw", "/home/u/.local/share", true},
        {"homeUnset", nullptr, nullptr, "/pw", "/pw/.local/share", true},
        {"homeRelative", nullptr, "here", "/pw", "/pw/.local/share", true},
        {"noHomeAnywhere", "rel", nullptr, "", "", true},
    };
    for (const DataHomeCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string note;
        // The real file's path is known only at run time, so the table carries a marker that is
        // exchanged here.
        const char* xdg = c.xdg != nullptr && std::string(c.xdg) == "FILE" ? file.c_str() : c.xdg;
        EXPECT_EQ(dataHome(xdg, c.home, c.passwd, note), std::filesystem::path(c.folder));
        EXPECT_EQ(!note.empty(), c.noted) << note;
        // With no home at all there is no chosen folder for the note to name.
        if (c.noted && !c.folder.empty()) {
            EXPECT_NE(note.find(c.folder), std::string::npos) << note;
        }
        EXPECT_EQ(note.find('\n'), std::string::npos) << "one line";
    }
}

TEST(Files, AFolderAtThePathIsNoFile) {
    const auto dir = enginetest::freshDir("files-folder");
    std::filesystem::create_directories(dir / "settings.dat");
    // On Linux a folder can be opened for reading and only the read fails, so a reader that
    // checked just the opening could mistake it for an empty file.
    EXPECT_FALSE(readTextFile(dir / "settings.dat"));
    EXPECT_EQ(readTextFile(dir / "settings.dat" / ".." / "missing.dat"), std::nullopt);
    // An empty file reads back as a present, empty string, not as `nullopt`.
    ASSERT_TRUE(writeTextFileAtomic(dir / "empty.dat", ""));
    EXPECT_EQ(readTextFile(dir / "empty.dat"), "");
}

// One command line without the program's name, and what the parse must make of it. The fields
// after `request` are compared only when that is `Run`; in other rows they are filler.
struct Args {
    std::vector<std::string> args;
    Request request;
    bool headless;
    // Empty when no seed was given, so that a missing seed differs from a seed of 0.
    std::optional<std::uint32_t> seed;
    bool childLock = false;
};

// Names the case by its arguments in test listings.
void PrintTo(const Args& c, std::ostream* os) {
    // gtest finds `PrintTo` by argument-dependent lookup, so it has to stay in the namespace of
    // `Args`. An empty list gets words of its own, as it would otherwise print as nothing.
    if (c.args.empty()) {
        *os << "no arguments";
    }
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        *os << (i ? " " : "") << c.args[i];
    }
}

class ParseCommandLine : public ::testing::TestWithParam<Args> {};

TEST_P(ParseCommandLine, AcceptsTheOptionsAndRefusesTheRest) {
    // Element 0 holds the program's name, as `argv[0]` does in a real start.
    std::vector<std::string> storage = {"kidsaw"};
    for (const auto& a : GetParam().args)
        storage.push_back(a);
    // The pointers are taken only once `storage` is complete: a later `push_back` could move the
    // strings and leave the earlier pointers dangling.
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back(s.data());
    const CommandLine cl = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_EQ(cl.request, GetParam().request) << cl.error;
    // An error text is present exactly when the request is `Bad`.
    EXPECT_EQ(cl.error.empty(), cl.request != Request::Bad);
    if (cl.request != Request::Run)
        return;
    EXPECT_EQ(cl.options.headless, GetParam().headless);
    EXPECT_EQ(cl.options.seed, GetParam().seed);
    EXPECT_EQ(cl.options.childLock, GetParam().childLock);
}

// Arguments are judged from left to right: `--version` settles the request before `--bogus` is
// reached, while `--bogus` ahead of `--help` is refused. An option without its value is refused,
// and so is `--script` without `--headless`.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    ::testing::Values(
        Args{{}, Request::Run, false, {}},
        Args{{"--headless", "--seed", "12", "--script", "s.txt", "--assets", "a", "--documents", "d"},
             Request::Run,
             true,
             12u},
        Args{{"--fullscreen"}, Request::Run, false, {}},
        Args{{"--child-lock"}, Request::Run, false, {}, true},
        Args{{"--headless", "--child-lock"}, Request::Run, true, {}, true},
        Args{{"--child-lock=1"}, Request::Bad, false, {}}, Args{{"--help"}, Request::Help, false, {}},
        Args{{"--seed", "1", "--version", "--bogus"}, Request::Version, false, {}},
        Args{{"--seed", "x1"}, Request::Bad, false, {}}, Args{{"--seed", "-3"}, Request::Bad, false, {}},
        Args{{"--seed"}, Request::Bad, false, {}}, Args{{"--assets"}, Request::Bad, false, {}},
        Args{{"--script", "s.txt"}, Request::Bad, false, {}},
        Args{{"--language", "de", "--headless"}, Request::Run, true, {}},
        Args{{"--language"}, Request::Bad, false, {}}, Args{{"--bogus", "--help"}, Request::Bad, false, {}}));

// A folder as the start finds it: what it holds (nothing, a file, a stamp's text or none) and what the
// check says, with a word the line must carry.
enum class Holds { Nothing, AFile, AnEmptyFolder, Files };
struct FolderCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* stamp;  // null: no stamp in the folder
    // A row with a stamp needs `Files` here, because the stamp is written into a folder that must
    // already exist.
    Holds holds;
    // True when the game must not start; a mere warning leaves it false.
    bool problem;
    const char* words;  // in the problem or, without one, in the warning ("" for neither)
};

class AssetsFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AssetsFolder, TheStampSaysWhetherTheGameCanStart) {
    const FolderCase& c = GetParam();
    const auto dir = enginetest::freshDir("assets");
    std::filesystem::create_directories(dir);
    const auto folder = dir / "assets";
    // `Nothing` matches neither branch, so the path stays absent.
    if (c.holds == Holds::AFile) {
        std::ofstream(folder) << "x";
    } else if (c.holds != Holds::Nothing) {
        std::filesystem::create_directories(folder);
    }
    if (c.holds == Holds::Files) {
        // Some file that is not the stamp, as /usr/share has.
        std::ofstream(folder / "README") << "x";
    }
    if (c.stamp != nullptr) {
        std::ofstream(folder / kAssetsStampFile) << c.stamp;
    }
    const AssetsVerdict v = checkAssets(folder, "kidsaw", "0.2.0");
    ASSERT_EQ(v.problem.has_value(), c.problem) << v.problem.value_or("no problem");
    const std::string line = v.problem ? *v.problem : v.warning.value_or("");
    // The row expects neither line. A problem is already ruled out by the assertion above, so only
    // the warning is left to check, and there is no text to search.
    if (*c.words == '\0') {
        EXPECT_FALSE(v.warning) << *v.warning;
        return;
    }
    EXPECT_NE(line.find(folder.string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.words), std::string::npos) << line;
    // A verdict carries a problem or a warning, not both.
    EXPECT_FALSE(v.problem && v.warning);
}

// The table keeps `c_str()` pointers into these strings, so they have to be objects that outlive
// the tests, not temporaries.
const std::string kRight = stampText({assetsOf("kidsaw"), 2100, "0.2.0"});
const std::string kOlder = stampText({assetsOf("kidsaw"), 2100, "0.1.0"});
const std::string kOther = stampText({assetsOf("paint"), 12, "0.2.0"});

// Another application's stamp stops the start, while another version's only warns. The row `right`
// passes with a stamp that claims 2100 files in a folder holding two, so the verdict does not rest
// on the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsFolder,
    ::testing::Values(FolderCase{"missing", nullptr, Holds::Nothing, true, "no assets folder"},
                      FolderCase{"aFile", nullptr, Holds::AFile, true, "not a folder"},
                      FolderCase{"empty", nullptr, Holds::AnEmptyFolder, true, "empty"},
                      FolderCase{"noStamp", nullptr, Holds::Files, true, "assets-stamp.json"},
                      FolderCase{"damaged", "{\"made\": \"kidsaw assets\", \"files\": ", Holds::Files, true,
                                 "damaged"},
                      FolderCase{"wrongFields", "{\"made\": 1, \"files\": -3, \"version\": []}", Holds::Files,
                                 true, "damaged"},
                      FolderCase{"anotherApplication", kOther.c_str(), Holds::Files, true, "paint assets"},
                      FolderCase{"anotherVersion", kOlder.c_str(), Holds::Files, false, "0.1.0"},
                      FolderCase{"right", kRight.c_str(), Holds::Files, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain `TEST` can use this suite name because the parameterised suite is registered as
// `Cases/AssetsFolder`.
TEST(AssetsFolder, TheGeneratedAssetsCarryAStampOfThisVersion) {
    EXPECT_EQ(checkAssets(KIDSAW_TEST_ASSETS, "kidsaw", KIDSAW_VERSION).problem, std::nullopt);
    const auto stamp = parseStamp(
        readFile(std::filesystem::path(KIDSAW_TEST_ASSETS) / kAssetsStampFile, readLimits::kDocument).bytes);
    ASSERT_TRUE(stamp);
    // A different version would be only a warning in the verdict above, so it is compared here
    // directly.
    EXPECT_EQ(stamp->version, KIDSAW_VERSION);
    // The folder holds at least what the stamp says was made (the generator's own records aside).
    std::size_t present = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(KIDSAW_TEST_ASSETS)) {
        // The bool adds 0 or 1. Only the immediate parent's name is looked at, so files in
        // subfolders of `.stamps` would be counted.
        present += e.is_regular_file() && e.path().parent_path().filename() != ".stamps";
    }
    // A count of zero would satisfy the next check whatever the folder held.
    EXPECT_GT(stamp->files, 0u);
    // Not an equality, because the walk also counts files the stamp need not include, such as the
    // stamp itself.
    EXPECT_LE(stamp->files, present);
}

TEST(FindAssets, TheOptionWinsElseTheInstalledFolder) {
    RunOptions opt;
    opt.assets = "/some/where";
    EXPECT_EQ(findAssets(opt, "/nowhere/kidsaw"), "/some/where");
    // Without the option the folder is worked out from the program's path.
    opt.assets.reset();
    // The test binary has no "assets" folder beside it.
    EXPECT_EQ(findAssets(opt, "/nowhere/kidsaw").filename(), "assets");
    EXPECT_NE(findAssets(opt, "/nowhere/kidsaw").string().find("share/kidsaw"), std::string::npos);
}

}  // namespace

namespace {

struct StoreLink {
    const char* link;
    const char* page;  // null: not opened
};
void PrintTo(const StoreLink& s, std::ostream* os) {
    *os << s.link;
}

class StoreLinks : public ::testing::TestWithParam<StoreLink> {};

TEST_P(StoreLinks, OpenTheStoresWebPageOnlyForTheTwoWellFormedForms) {
    const auto page = storeWebPage(GetParam().link);
    // Null needs its own branch: comparing a string with a null `char*` is undefined.
    if (GetParam().page == nullptr) {
        EXPECT_EQ(page, std::nullopt);
    } else {
        EXPECT_EQ(page, GetParam().page);
    }
}

// An id is made of non-empty parts joined by dots, so `com..kidsaw`, `.com` and `com.` fail. A
// search passes its text on unchanged, `+`, `:` and complete escapes such as `%20` included, but a
// cut-off `%2`, a space, a quote or an `&` refuses the whole link. The scheme must be in lower
// case.
INSTANTIATE_TEST_SUITE_P(
    Links, StoreLinks,
    ::testing::Values(
        StoreLink{"market://details?id=com.kidsaw.picturepuzzle",
                  "https://play.google.com/store/apps/details?id=com.kidsaw.picturepuzzle"},
        StoreLink{"market://details?id=Abc_9", "https://play.google.com/store/apps/details?id=Abc_9"},
        StoreLink{"market://search?q=Kidsaw", "https://play.google.com/store/search?q=Kidsaw"},
        StoreLink{"market://search?q=pub:Kid+saw%20Games",
                  "https://play.google.com/store/search?q=pub:Kid+saw%20Games"},
        StoreLink{"market://details?id=", nullptr}, StoreLink{"market://details?id=com..kidsaw", nullptr},
        StoreLink{"market://details?id=.com", nullptr}, StoreLink{"market://details?id=com.", nullptr},
        StoreLink{"market://details?id=com.kidsaw&x=1", nullptr},
        StoreLink{"market://details?id=com.kidsaw;rm -rf ~", nullptr},
        StoreLink{"market://details?id=com.kidsaw$(reboot)", nullptr},
        StoreLink{"market://search?q=", nullptr}, StoreLink{"market://search?q=a b", nullptr},
        StoreLink{"market://search?q=a%2", nullptr}, StoreLink{"market://search?q=a%zz", nullptr},
        StoreLink{"market://search?q=a'b", nullptr}, StoreLink{"market://search?q=a&id=b", nullptr},
        StoreLink{"https://example.com/", nullptr}, StoreLink{"file:///etc/passwd", nullptr},
        StoreLink{"market://details?id=x\n", nullptr}, StoreLink{"MARKET://details?id=x", nullptr}));

}  // namespace
