// Long random play: many seeds, each failing run shrunk to a case file. Used by scripts/reliability.sh.
#include <cstdlib>
#include <iostream>
#include <string>

#include "Harness.h"

// Plays the game at random once per seed, adds up what the runs report and shrinks each failing
// run to a shorter script. The arguments are read first. A positive tour set then prints one
// scripted walk and ends the program, otherwise the seeds run in turn and the totals follow. The
// exit status is 0 when no seed failed, 1 when at least one did and 2 for unusable arguments.
int main(int argc, char** argv) {
    reliability::RunOptions options;
    int steps = 2000;
    std::uint32_t first = 1, count = 10;
    std::string cases;
    int tourSet = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The one option that takes no value, so it is handled before the check for a following
        // argument, which would refuse it in last place.
        if (a == "--child-lock") {
            options.childLock = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << a << " needs a value\n";
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--assets") {
            options.assets = v;
        } else if (a == "--steps") {
            steps = std::stoi(v);
        } else if (a == "--seed") {
            first = static_cast<std::uint32_t>(std::stoul(v));
        } else if (a == "--seeds") {
            count = static_cast<std::uint32_t>(std::stoul(v));
        } else if (a == "--tour") {
            tourSet = std::stoi(v);
        } else if (a == "--cases") {
            cases = v;
        } else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    if (options.assets.empty()) {
        std::cerr << "usage: kidsaw_random_play --assets DIR [--steps N] [--seed FIRST] [--seeds COUNT] "
                     "[--cases DIR] [--tour SET] [--child-lock]\n";
        return 2;
    }
    if (tourSet > 0) {
        // Prints the script of a tour of every screen, solving the first picture of the set.
        reliability::ScratchDir docs("tour");
        reliability::Session session(options.assets, docs.path(), first);
        reliability::Walker walker(session);
        reliability::tour(walker, tourSet, 1);
        for (const std::string& l : walker.lines()) {
            std::cout << l << "\n";
        }
        return 0;
    }
    long events = 0;
    int failures = 0, openings = 0;
    std::map<std::string, int> remarks, screens;
    // Seeds are consecutive: --seed 5 --seeds 3 plays 5, 6 and 7.
    for (std::uint32_t seed = first; seed < first + count; ++seed) {
        options.seed = seed;
        const reliability::RunResult r = reliability::randomPlay(options, steps);
        // Totals are taken before the failure check, so failing runs count in the summary too.
        events += r.events;
        openings += r.gateOpenings;
        for (const auto& [name, n] : r.screens) {
            screens[name] += n;
        }
        for (const auto& [what, n] : r.remarks) {
            remarks[what] += n;
        }
        if (!r.failure) {
            continue;
        }
        ++failures;
        std::vector<std::string> prefix(r.lines.begin(),
                                        r.lines.begin() + static_cast<long>(r.failedLine) + 1);
        // options still holds this run's seed here, so the shrinking gets the same settings as the
        // run that failed.
        const auto shrunk = reliability::shrink(options, prefix, r.failure->rule);
        std::cout << "seed " << seed << ": " << r.failure->what << " (after line " << r.failedLine + 1
                  << ", shrunk to " << shrunk.size() << " lines)\n";
        for (const std::string& l : shrunk) {
            std::cout << "    " << l << "\n";
        }
        if (!cases.empty()) {
            // The name depends on the seed alone, such as seed7.script, so runs with different
            // settings need different directories to keep their cases apart.
            const auto file = std::filesystem::path(cases) / ("seed" + std::to_string(seed) + ".script");
            reliability::writeCase(file, {seed, r.failure->rule, shrunk}, r.failure->what);
            std::cout << "    written to " << file.string() << "\n";
        }
    }
    for (const auto& [what, n] : remarks) {
        std::cout << "remark (" << n << "x): " << what << "\n";
    }
    for (const auto& [name, n] : screens) {
        std::cout << "screen " << name << ": " << n << " lines\n";
    }
    if (options.childLock) {
        std::cout << "child lock: the gate opened " << openings << " times\n";
    }
    std::cout << count << " seeds, " << steps << " actions each, " << events << " input events, " << failures
              << " failing\n";
    // Remarks are only printed; failures alone decide the status.
    return failures == 0 ? 0 : 1;
}
