// A damaged install: a copy of the assets with files of the game's asset list missing, empty, cut short
// or replaced by garbage. The game plays through every screen (a tour, then random play) without a crash
// or a broken invariant, and names in its log only files that are broken.
#include <gtest/gtest.h>

#include <fstream>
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

// The pristine assets linked file by file, the chosen ones written damaged instead.
std::set<std::string> damage(const fs::path& pristine, const fs::path& copy, const Install& how) {
    for (const auto& entry : fs::recursive_directory_iterator(pristine)) {
        const fs::path rel = fs::relative(entry.path(), pristine);
        if (entry.is_directory()) {
            fs::create_directories(copy / rel);
        } else {
            fs::create_symlink(entry.path(), copy / rel);
        }
    }
    std::set<std::string> broken;
    std::mt19937 rng(static_cast<std::uint32_t>(how.offset * 31 + how.every));
    int i = 0;
    for (const catalogue::AssetSpec& spec : catalogue::requiredAssets()) {
        if (i++ % how.every != how.offset % how.every) {
            continue;
        }
        const fs::path file = copy / spec.file;
        const auto size = fs::exists(pristine / spec.file) ? fs::file_size(pristine / spec.file) : 0;
        std::string bytes;
        if (how.damage == Damage::Truncated) {
            std::ifstream in(pristine / spec.file, std::ios::binary);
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
        broken.insert(spec.file);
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
    std::vector<RunResult> runs;
    {
        ScratchDir docs("rely-tour");
        Session session(o.assets, docs.path(), o.seed);
        Walker walker(session);
        tour(walker, 3, 4);
        runs.push_back(replay(o, walker.lines()));
    }
    runs.push_back(randomPlay(o, 250 * KIDSAW_RELIABILITY_SHARE));
    std::map<std::string, int> reported;
    for (const RunResult& r : runs) {
        EXPECT_FALSE(r.failure) << r.failure->what << " after line " << r.failedLine + 1 << ": "
                                << r.lines[r.failedLine];
        for (const std::string& line : r.output) {
            if (const auto file = namedFile(line)) {
                ++reported[*file];
            }
        }
    }
    for (const auto& [file, n] : reported) {
        EXPECT_TRUE(brokenNames.count(file)) << file << " is whole but reported " << n << " times";
    }
    if (GetParam().damage != Damage::Truncated) {
        EXPECT_FALSE(reported.empty()) << "no broken file was reported";
    }
    std::cout << broken.size() << " files broken, " << reported.size() << " of them reported\n";
}

INSTANTIATE_TEST_SUITE_P(Installs, BrokenAssets, ::testing::ValuesIn(kInstalls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
