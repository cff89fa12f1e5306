// A damaged install: a copy of the assets with files of the game's asset list missing, empty, cut short
// or replaced by garbage. The game plays through every screen (a tour, then random play) without a crash
// or a broken invariant, and names in its log only files that are broken.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <regex>

#include "Harness.h"
#include "catalogue/Assets.h"

namespace reliability {
namespace {

enum class Damage { Missing, Empty, Truncated, Garbage };

struct Install {
    const char* name;
    Damage damage;
    int every;  // every n-th file of the asset list is damaged (1: all of them)
    int offset;
};

const Install kInstalls[] = {
    {"missing", Damage::Missing, 5, 0},     {"empty", Damage::Empty, 5, 1},
    {"truncated", Damage::Truncated, 5, 2}, {"garbage", Damage::Garbage, 5, 3},
    {"allMissing", Damage::Missing, 1, 0},  {"allGarbage", Damage::Garbage, 1, 0},
};

// A linked copy with the chosen files written damaged instead.
std::set<std::string> damage(const fs::path& pristine, const fs::path& copy, const Install& how) {
    linkCopy(pristine, copy);
    std::set<std::string> broken;
    std::mt19937 rng(static_cast<std::uint32_t>(how.offset * 31 + how.every));
    int i = 0;
    for (const catalogue::RequiredAsset& asset : catalogue::requiredAssets()) {
        if (i++ % how.every != how.offset % how.every) {
            continue;
        }
        const fs::path file = copy / asset.file;
        const auto size = fs::exists(pristine / asset.file) ? fs::file_size(pristine / asset.file) : 0;
        std::string bytes;
        if (how.damage == Damage::Truncated) {
            std::ifstream in(pristine / asset.file, std::ios::binary);
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, size / 2)(rng));
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        } else if (how.damage == Damage::Garbage) {
            bytes.resize(std::uniform_int_distribution<std::size_t>(1, 4096)(rng));
            for (char& c : bytes) {
                c = static_cast<char>(rng());
            }
        }
        fs::remove(file);
        if (how.damage != Damage::Missing) {
            std::ofstream(file, std::ios::binary) << bytes;
        }
        broken.insert(asset.file);
    }
    return broken;
}

// The file a "cannot load image F: ..." or "cannot load sound F: ..." line names.
std::optional<std::string> namedFile(const std::string& jsonLine) {
    static const std::regex pattern("cannot (?:load image|load sound|open font) (.+?): .*");
    const json j = json::parse(jsonLine, nullptr, false);
    std::smatch m;
    const std::string text = j.is_object() ? j.value("text", "") : "";
    if (j.is_object() && j.value("kind", "") == "log" && std::regex_match(text, m, pattern)) {
        return fs::path(m[1].str()).filename().string();
    }
    return std::nullopt;
}

// Runs `body` in a child process killed after `seconds`, so that a game that hangs or crashes on a broken
// file fails the test instead of stopping the run. `body` gives its failures as text (empty: none); the
// child's standard error (the sanitizers' reports) is kept in `log` and its end added to a failure.
std::string inChild(int seconds, const fs::path& log, const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return "no pipe";
    }
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::alarm(static_cast<unsigned>(seconds));
        const std::string failures = body();
        std::size_t done = 0;
        while (done < failures.size()) {
            const ssize_t n = ::write(fds[1], failures.data() + done, failures.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        std::cout.flush();
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log, std::ios::binary);
        std::string err{std::istreambuf_iterator<char>(in), {}};
        const bool hung = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
        out += std::string(hung ? "the game hung: killed after " + std::to_string(seconds) + " s"
                                : "the game crashed (status " + std::to_string(status) + ")") +
               "; the end of its standard error:\n" + err.substr(err.size() > 400 ? err.size() - 400 : 0);
    }
    return out;
}

class BrokenAssets : public ::testing::TestWithParam<Install> {};

TEST_P(BrokenAssets, EveryScreenPlaysAndOnlyBrokenFilesAreReported) {
    ScratchDir copy("rely-assets");
    const std::set<std::string> broken = damage(KIDSAW_TEST_ASSETS, copy.path(), GetParam());
    std::set<std::string> brokenNames;
    for (const auto& f : broken) {
        brokenNames.insert(fs::path(f).filename().string());
    }
    RunOptions o;
    o.assets = copy.path();
    o.seed = 3;
    const std::string failures = inChild(60, copy.path() / "stderr.log", [&] {
        std::vector<RunResult> runs;
        {
            ScratchDir docs("rely-tour");
            Session session(o.assets, docs.path(), o.seed);
            Walker walker(session);
            tour(walker, 3, 4);
            runs.push_back(replay(o, walker.lines()));
        }
        runs.push_back(randomPlay(o, 250 * KIDSAW_RELIABILITY_SHARE));
        std::string text;
        std::map<std::string, int> reported;
        for (const RunResult& r : runs) {
            if (r.failure) {
                text += r.failure->what + " after line " + std::to_string(r.failedLine + 1) + ": " +
                        r.lines[r.failedLine] + "\n";
            }
            for (const std::string& line : r.output) {
                if (const auto file = namedFile(line)) {
                    ++reported[*file];
                }
            }
        }
        for (const auto& [file, n] : reported) {
            if (!brokenNames.count(file)) {
                text += file + " is whole but reported " + std::to_string(n) + " times\n";
            }
        }
        if (GetParam().damage != Damage::Truncated && reported.empty()) {
            text += "no broken file was reported\n";
        }
        return text;
    });
    EXPECT_EQ(failures, "");
}

// A PNG cut short inside an ancillary chunk (its tRNS) is a broken file like any other: logged, drawn as
// nothing, and the main menu goes on.
TEST(BrokenAssets, APictureCutShortInsideAChunkIsReportedNotReadForever) {
    ScratchDir copy("rely-cut");
    linkCopy(KIDSAW_TEST_ASSETS, copy.path());
    const fs::path file = copy.path() / "mainSett1.png";
    std::string bytes;
    {
        std::ifstream in(fs::path(KIDSAW_TEST_ASSETS) / "mainSett1.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto chunk = bytes.find("tRNS");
    ASSERT_NE(chunk, std::string::npos) << "the settings button has no transparency chunk to cut";
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes.substr(0, chunk + 12);
    const std::string failures = inChild(20, copy.path() / "stderr.log", [&] {
        ScratchDir docs("rely-cut-docs");
        Session session(copy.path(), docs.path(), 1);
        for (const std::string& line : session.startLines()) {
            if (namedFile(line) == "mainSett1.png") {
                return std::string();
            }
        }
        return std::string("mainSett1.png was not reported");
    });
    EXPECT_EQ(failures, "");
}

// Named pipes with no writer in place of an image, a piece, the music, a spoken name, an effect and the font:
// an ordinary open of any of them would wait for ever. Each is refused as a broken file, and a tour
// through every screen plays on.
TEST(BrokenAssets, NamedPipesInPlaceOfAssetsAreRefusedWithoutWaiting) {
    ScratchDir copy("rely-pipes");
    linkCopy(KIDSAW_TEST_ASSETS, copy.path());
    ScratchDir docs("rely-pipes-docs");
    // The picture the tour opens: its spoken name and one of its pieces.
    const catalogue::PictureRecord picture =
        *Session(copy.path(), docs.path(), 1).game().pictures.selectSet(3)[3];
    const std::vector<std::string> pipes = {"mainStart1.png",
                                            "mainBack.jpg",
                                            catalogue::files::pieceImage(picture.fileStem, 2),
                                            "puzzleMenuBack3.ogg",
                                            picture.soundStem + ".ogg",
                                            "ok.wav",
                                            std::string(catalogue::files::bubbleFontFile)};
    for (const std::string& file : pipes) {
        fs::remove(copy.path() / file);
        ASSERT_EQ(::mkfifo((copy.path() / file).c_str(), 0644), 0) << file;
    }
    const std::string failures = inChild(60, copy.path() / "stderr.log", [&] {
        RunOptions o;
        o.assets = copy.path();
        o.seed = 3;
        Session session(o.assets, docs.path(), o.seed);
        Walker walker(session);
        tour(walker, 3, 4);
        const RunResult r = replay(o, walker.lines());
        std::string text;
        if (r.failure) {
            text += r.failure->what + "\n";
        }
        if (!r.screens.count("chooser")) {
            text += "the tour did not reach the chooser\n";
        }
        std::set<std::string> reported;
        for (const std::string& line : r.output) {
            if (const auto file = namedFile(line)) {
                reported.insert(*file);
            }
        }
        for (const std::string& file : pipes) {
            if (!reported.count(fs::path(file).filename().string())) {
                text += file + " was not reported\n";
            }
        }
        return text;
    });
    EXPECT_EQ(failures, "");
}

// The set and position of the picture whose files `asset` is one of ("puzzleMenu03_04a.png",
// "puzzleHotove03_04.png", "a01_0304a.ogg"), or set 3's fourth picture for the menus' and the monkeyShow's.
std::pair<int, int> pictureOf(const std::string& asset, const app::Game& game) {
    static const std::regex stem(
        "(?:puzzleMenu|puzzleHotove)([0-9]{2})_([0-9]{2}).*|a01_([0-9]{2})([0-9]{2}).*");
    std::smatch m;
    if (std::regex_match(asset, m, stem)) {
        const int set = std::stoi(m[1].matched ? m[1].str() : m[3].str());
        const std::string pp = m[2].matched ? m[2].str() : m[4].str();
        const auto list = game.pictures.selectSet(set);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->fileStem.substr(list[i]->fileStem.size() - 2) == pp) {
                return {set, static_cast<int>(i) + 1};
            }
        }
    }
    return {3, 4};
}

// Each asset of the list in turn missing, empty or garbage, with a tour through the picture that uses it.
// CI takes every n-th asset (KIDSAW_ASSET_STRIDE, 1 for all of them), starting at KIDSAW_ASSET_OFFSET (0
// unless set): scripts/reliability.sh runs every asset, in as many processes as it has cores, each with
// the stride of their number and an offset of its own.
TEST(BrokenAssets, EachAssetInTurnKeepsEveryInvariant) {
    const char* env = std::getenv("KIDSAW_ASSET_STRIDE");
    const int stride = env ? std::max(1, std::atoi(env)) : 1000 / KIDSAW_RELIABILITY_SHARE;
    const char* offsetEnv = std::getenv("KIDSAW_ASSET_OFFSET");
    const std::size_t offset = offsetEnv ? static_cast<std::size_t>(std::max(0, std::atoi(offsetEnv))) : 0;
    const std::size_t assetCount = catalogue::requiredAssets().size();
    const std::size_t taken =
        assetCount > offset
            ? (assetCount - offset + static_cast<std::size_t>(stride) - 1) / static_cast<std::size_t>(stride)
            : 0;
    ScratchDir copy("rely-each");
    linkCopy(KIDSAW_TEST_ASSETS, copy.path());
    ScratchDir docs("rely-each-docs");
    // Three tours an asset, each under a second; the watchdog allows ten seconds for each.
    const int watchdog = 60 + 30 * static_cast<int>(taken);
    const std::string failures = inChild(watchdog, copy.path() / "stderr.log", [&] {
        const Session catalogue(copy.path(), docs.path(), 1);
        const auto assets = catalogue::requiredAssets();
        std::string text;
        int runs = 0;
        for (std::size_t i = offset; i < assets.size(); i += static_cast<std::size_t>(stride)) {
            const fs::path file = copy.path() / assets[i].file;
            const auto [set, picture] =
                pictureOf(fs::path(assets[i].file).filename().string(), catalogue.game());
            for (const Damage d : {Damage::Missing, Damage::Empty, Damage::Garbage}) {
                fs::remove(file);
                if (d != Damage::Missing) {
                    std::ofstream(file, std::ios::binary)
                        << (d == Damage::Empty ? "" : "\x89PNG\r\n\x1a\ngarbage");
                }
                RunOptions o;
                o.assets = copy.path();
                o.seed = 5;
                ScratchDir tourDocs("rely-each-tour");
                Session session(o.assets, tourDocs.path(), o.seed);
                Walker walker(session);
                tour(walker, set, picture);
                const RunResult r = replay(o, walker.lines());
                if (r.failure) {
                    text += assets[i].file + ": " + r.failure->what + "\n";
                }
                if (!r.screens.count("chooser")) {
                    text += assets[i].file + ": the tour did not reach the chooser\n";
                }
                ++runs;
            }
            fs::remove(file);
            fs::create_symlink(fs::path(KIDSAW_TEST_ASSETS) / assets[i].file, file);
        }
        std::cout << runs << " tours, each with one asset broken\n";
        return text;
    });
    EXPECT_EQ(failures, "");
}

INSTANTIATE_TEST_SUITE_P(Installs, BrokenAssets, ::testing::ValuesIn(kInstalls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
