// Runs the generator's jobs on a thread pool, skipping those whose outputs and stamps are up to date.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "core/Job.h"
#include "core/Stamp.h"
#include "engine/AssetsStamp.h"

namespace artgen {

// Job outputs are made here only when needed. Worker threads take jobs from one shared counter,
// and each job's stamp, a hash of its recipe, outputs and inputs, is compared with the one saved
// after its last good run. A match with all outputs present skips the job; otherwise the old stamp
// goes, the recipe runs, and the new stamp is written last. The jobs are checked before a thread
// starts, because stamps are named after a job's first output. The folder-wide stamp is a separate
// step, to be run after the jobs with their failure count.
std::string hashHex(const std::string& text) {
    uint64_t h = 14695981039346656037ull;  // 64-bit FNV-1a
    for (const unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The code behind job.make is not hashed, so changed drawing code is rerun only when the recipe
// text, the outputs or an input changes too.
std::string jobStamp(const Job& job) {
    std::ostringstream s;
    s << "recipe\n" << job.recipe << "\noutputs\n";
    for (const std::string& out : job.outputs) {
        s << out << '\n';
    }
    s << "inputs\n";
    for (const fs::path& in : job.inputs) {
        std::error_code ec;
        const auto size = fs::file_size(in, ec);
        // A missing input is hashed as such rather than thrown, so the stamp changes as soon as
        // the file appears.
        if (ec) {
            s << in.string() << " missing\n";
            continue;
        }
        const auto time = fs::last_write_time(in, ec);
        s << in.string() << ' ' << size << ' ' << time.time_since_epoch().count() << '\n';
    }
    return hashHex(s.str());
}

// The inner scope closes the stream before the rename, and a failed flush throws before it, so a
// half-written temporary never replaces the old file.
void writeWhole(const fs::path& file, const std::string& text) {
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + temp.string());
        }
    }
    fs::rename(temp, file);
}

fs::path stampPath(const Context& ctx, const Job& job) {
    return ctx.out / ".stamps" / hashHex(job.outputs.front());
}

namespace {

std::string readSmallFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool upToDate(const Context& ctx, const Job& job, const std::string& stamp) {
    for (const std::string& out : job.outputs) {
        std::error_code ec;
        if (!fs::is_regular_file(ctx.out / out, ec)) {
            return false;
        }
    }
    // A stamp file that does not exist reads as empty text, which cannot equal 16 hex digits, so
    // the job runs.
    return readSmallFile(stampPath(ctx, job)) == stamp;
}

// One job: drop its stamp, run it, check its outputs, and stamp it last.
void runOne(const Context& ctx, const Job& job, const std::string& stamp) {
    const fs::path stampFile = stampPath(ctx, job);
    // Dropped before the recipe runs: if it throws or the process dies halfway, no stamp vouches
    // for the half-made outputs and the next run makes them again.
    fs::remove(stampFile);
    for (const std::string& out : job.outputs) {
        fs::create_directories((ctx.out / out).parent_path());
    }
    job.make(ctx);
    for (const std::string& out : job.outputs) {
        std::error_code ec;
        if (!fs::is_regular_file(ctx.out / out, ec)) {
            throw std::runtime_error("the recipe did not write " + out);
        }
    }
    writeWhole(stampFile, stamp);
}

// Two jobs writing the same file would race: reports each such file once.
int reportDuplicateOutputs(const JobList& jobs) {
    std::set<std::string> seen, reported;
    for (const Job& job : jobs) {
        for (const std::string& out : job.outputs) {
            // For a file listed three times, the first insert into `seen` succeeds, the second
            // fails and prints, and the third fails in both sets and stays silent.
            if (!seen.insert(out).second && reported.insert(out).second) {
                std::fprintf(stderr, "artgen: FAILED %s: written by more than one job\n", out.c_str());
            }
        }
    }
    return static_cast<int>(reported.size());
}

}  // namespace

// Returns 0 when all is well, otherwise a positive count: 1 for a malformed job, the number of
// files claimed twice, or the number of failed jobs.
int runJobs(const JobList& jobs, const Context& ctx, bool verbose) {
    const auto start = std::chrono::steady_clock::now();
    for (const Job& job : jobs) {
        if (job.outputs.empty() || !job.make) {
            std::fprintf(stderr, "artgen: FAILED: a job with no outputs or no recipe function\n");
            return 1;
        }
    }
    if (const int duplicates = reportDuplicateOutputs(jobs); duplicates > 0) {
        return duplicates;
    }
    fs::create_directories(ctx.out / ".stamps");

    std::atomic<size_t> next{0};
    std::atomic<int> made{0}, skipped{0}, failed{0};
    std::mutex printMutex;
    auto worker = [&] {
        // The atomic increment gives each index to one thread only, so jobs need no lock and a
        // slow one does not hold up the others.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            std::string error;
            try {
                const std::string stamp = jobStamp(job);
                if (upToDate(ctx, job, stamp)) {
                    ++skipped;
                    continue;
                }
                runOne(ctx, job, stamp);
                ++made;
                if (verbose) {
                    std::lock_guard lock(printMutex);
                    std::printf("artgen: made %s\n", job.outputs.front().c_str());
                }
                continue;
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would end the whole process, so it
                // becomes a message here and the worker goes on to the next job.
                error = e.what();
            } catch (...) {
                error = "unknown exception";
            }
            ++failed;
            std::lock_guard lock(printMutex);
            std::fprintf(stderr, "artgen: FAILED %s: %s\n", job.outputs.front().c_str(), error.c_str());
        }
    };
    // hardware_concurrency may return 0, hence the lower bound: 8 cores and 3 jobs give 3 threads,
    // 0 cores known gives 1.
    const size_t threads =
        std::max<size_t>(1, std::min<size_t>(std::thread::hardware_concurrency(), jobs.size()));
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    // The workers hold references to this function's locals, so all must finish before the
    // counters are read or the function returns.
    for (std::thread& t : pool) {
        t.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu jobs: %d made, %d up to date, %d failed (%.1f s on %zu threads)\n", jobs.size(),
                made.load(), skipped.load(), failed.load(), seconds, threads);
    std::fflush(stdout);
    return failed.load();
}

void stampAssets(const Context& ctx, const JobList& jobs, int failed, const std::string& version) {
    const fs::path file = ctx.out / engine::kAssetsStampFile;
    // A failed run also removes the stamp of an earlier good one, since the folder no longer
    // matches it.
    if (failed > 0) {
        fs::remove(file);
        return;
    }
    std::size_t files = 0;
    for (const Job& job : jobs) {
        files += job.outputs.size();
    }
    writeWhole(file, engine::stampText({engine::assetsOf(kGameName), files, version}));
}

}  // namespace artgen
