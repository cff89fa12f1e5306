// Runs a headless process on a one-line script that takes a screenshot, once per benchmark iteration: the
// whole start-up, the first frame drawn and saved as PNG, and the exit.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes a one-line script, spawns the program on it again and again, and times each run from the
// spawn to the collected exit status. The script, arguments and output redirection are made once
// and reused by every run. The work happens in a child process, so the benchmarks here register
// with UseRealTime: the parent's own CPU time would miss it.
extern char** environ;

namespace bench {

inline void runHeadlessToFirstFrame(benchmark::State& state, const std::string& program,
                                    std::vector<std::string> extraArgs,
                                    const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    const auto script = scratch / "first-frame.txt";
    const auto shot = scratch / "first-frame.png";
    std::ofstream(script) << "screenshot " << shot.string() << "\n";
    std::vector<std::string> args = {program,    "--headless",   "--seed",
                                     "1",        "--documents",  (scratch / "docs").string(),
                                     "--script", script.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of args, so args must not change or go away until the
    // last spawn.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        // A picture left by the previous run would otherwise hide that this one saved none.
        std::filesystem::remove(shot);
        pid_t pid;
        if (posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the headless process");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(shot)) {
            state.SkipWithError("the headless process failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&fa);
}

}  // namespace bench
