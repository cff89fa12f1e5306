// artgen's command line: generate the asset folder (stamped when whole), check a generated folder, or draw
// contact sheets of it.
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Check.h"
#include "core/Job.h"
#include "engine/AssetsStamp.h"
#include "pictures/Objects.h"

namespace {

using namespace artgen;

// Command-line options are parsed into a context and one mode is picked: rewriting layout tables,
// checking a folder, drawing contact sheets, or generating. When several are given, the first in
// that order wins. Generating gathers the jobs of all families, narrows them if asked, and hands
// them to the runner, whose failure count then decides pruning, stamping and the exit status.
// Errors are thrown as exceptions up to the entry point, which prints them and exits with 1; a
// wrong command line exits with 2.
void usage() {
    std::fprintf(
        stderr,
        "usage: artgen --out DIR --noto FILE --source DIR [--fonts DIR] [--only SUBSTR] [-v]\n"
        "       artgen --check DIR\n"
        "       artgen --sheet DIR OUTDIR [--source DIR] [--noto FILE]\n"
        "       artgen --write-layouts [--source DIR] [--noto FILE]   (rewrites the piece layout tables)\n"
        "--noto defaults to the build tree's pinned Noto set, --source to the checkout artgen was built "
        "from.\n"
        "Each language of the source's po/LINGUAS that has its po/<ll>.po gets OUT/<ll>/: the files it "
        "changes, its texts.tsv and index.txt.\n");
}

JobList allJobs(const Context& ctx) {
    JobList jobs;
    for (FamilyJobs& f : familyJobs(ctx)) {
        // Jobs keep the order of their families, and are moved since the family list is not used
        // again.
        std::move(f.jobs.begin(), f.jobs.end(), std::back_inserter(jobs));
    }
    return jobs;
}

// Which files each family's jobs write (for grouping contact sheets).
std::vector<FamilyFiles> familyFiles(const Context& ctx) {
    std::vector<FamilyFiles> out;
    for (const FamilyJobs& f : familyJobs(ctx)) {
        FamilyFiles ff{f.family, {}};
        for (const Job& j : f.jobs) {
            ff.files.insert(ff.files.end(), j.outputs.begin(), j.outputs.end());
        }
        out.push_back(std::move(ff));
    }
    return out;
}

// The checks all add to one list, so a single run shows every problem they find instead of
// stopping at the first.
int check(const fs::path& dir) {
    std::vector<std::string> problems;
    checkAssets(dir, catalogue::requiredAssets(), problems);
    checkPieces(dir, problems);
    checkLanguageFolders(dir, problems);
    // The stamp the game checks at start: a folder the generator finished, of this version.
    const engine::AssetsVerdict stamp = engine::checkAssets(dir, kGameName, ARTGEN_VERSION);
    // A warning is listed like a problem, so it alone is enough to make the exit status 1.
    for (const auto& line : {stamp.problem, stamp.warning}) {
        if (line) {
            problems.push_back(*line);
        }
    }
    for (const std::string& p : problems) {
        std::printf("%s\n", p.c_str());
    }
    std::printf("artgen --check %s: %zu problem%s\n", dir.c_str(), problems.size(),
                problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

int run(int argc, char** argv) {
    Context ctx;
    ctx.fontsDir = "/usr/share/fonts/truetype";
    ctx.sourceDir = ARTGEN_DEFAULT_SOURCE;
    ctx.noto = ARTGEN_DEFAULT_NOTO;
    std::string only, checkDir, sheetDir, sheetOut;
    bool verbose = false, layouts = false;
    // Moves the caller's index on to the value, so the option loop does not read that value as an
    // option.
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) {
            throw std::runtime_error(std::string(argv[i]) + " needs a value");
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            checkDir = value(i);
        } else if (a == "--sheet") {
            // Two calls take two arguments in order: after `--sheet A B`, A is the folder to read
            // and B the one for the sheets.
            sheetDir = value(i);
            sheetOut = value(i);
        } else if (a == "--out") {
            ctx.out = value(i);
        } else if (a == "--noto") {
            ctx.noto = value(i);
        } else if (a == "--source") {
            ctx.sourceDir = value(i);
        } else if (a == "--fonts") {
            ctx.fontsDir = value(i);
        } else if (a == "--only") {
            only = value(i);
        } else if (a == "--write-layouts") {
            layouts = true;
        } else if (a == "-v") {
            verbose = true;
        } else {
            usage();
            return 2;
        }
    }
    if (layouts) {
        return writeLayouts(ctx);
    }
    if (!checkDir.empty()) {
        return check(checkDir);
    }
    if (!sheetDir.empty()) {
        // The sheet functions also receive the context, so its output folder is set to the one
        // being shown.
        ctx.out = sheetDir;
        // Every file by family, every object with its name, and a few boards as the game shows them.
        std::size_t sheets = writeSheets(ctx, sheetDir, sheetOut, familyFiles(ctx)).size();
        sheets += pictures::writeObjectSheets(ctx, sheetOut).size();
        sheets += writeBoardSheets(ctx, sheetDir, sheetOut).size();
        std::printf("artgen --sheet: %zu sheets in %s\n", sheets, sheetOut.c_str());
        return 0;
    }
    if (ctx.out.empty()) {
        usage();
        return 2;
    }
    JobList jobs = allJobs(ctx);
    if (!only.empty()) {
        // Only a job's first output is matched, so a substring found just in a later output does
        // not select the job. A job without outputs is kept, for runJobs to reject.
        std::erase_if(jobs, [&](const Job& j) {
            return !j.outputs.empty() && j.outputs.front().find(only) == std::string::npos;
        });
    }
    const int failed = runJobs(jobs, ctx, verbose);
    // A partial run covers only some of the jobs, so it neither prunes the language folders nor
    // touches the folder's stamp.
    if (only.empty()) {
        // Pruning waits for a run without failures, but stampAssets is called either way, because
        // after a failure it has to remove the old stamp.
        if (failed == 0) {
            pruneLanguageFolders(ctx, jobs);
        }
        stampAssets(ctx, jobs, failed, ARTGEN_VERSION);
    }
    // The count is cut down to 0 or 1, as an exit status keeps only its low 8 bits and 256
    // failures would look like success.
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Reports what is thrown outside the jobs, such as an option lacking its value; exceptions
        // inside jobs are already caught by the workers.
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
