// Entry points: the command line, the assets folder, and running an application in a window or headless.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

// What the game gives the engine to run: it is built on a ready engine and starts itself in start().
class Application {
  public:
    virtual ~Application() = default;
    virtual void start() = 0;
    // The game's part of a headless dump ("screen", "settings", "state", "audio", "stars", ...), merged
    // over the engine's own fields ("layers", "keyListeners", "timers").
    virtual nlohmann::json dumpState() const = 0;
    // Answers a headless `query` command (its words after "query"); null for an unknown query.
    virtual nlohmann::json query(const std::string& words) const = 0;
};

using AppFactory = std::function<std::unique_ptr<Application>(Engine&)>;

struct RunOptions {
    bool headless = false;
    bool fullscreen = false;
    bool childLock = false;  // --child-lock: full screen, the ways out held behind the application's gate
    std::optional<std::filesystem::path> assets;     // --assets DIR
    std::optional<std::filesystem::path> documents;  // --documents DIR
    std::optional<std::uint32_t> seed;               // --seed N
    std::optional<std::filesystem::path> script;     // --script FILE (headless; stdin otherwise)
    std::string appName = "kidsaw";                  // with orgName, names the documents folder
    std::string orgName = "kidsaw";
    std::string title = "Kidsaw";  // the window's title
    std::string version;           // what --version prints after appName
};

// What a command line asks for: to run, the usage, the version, or nothing (it is wrong: `error` says why).
enum class Request { Run, Help, Version, Bad };

struct CommandLine {
    Request request = Request::Run;
    RunOptions options;
    std::string error;
};

// Parses --headless, --fullscreen, --child-lock, --assets DIR, --documents DIR, --seed N, --script FILE,
// --help and
// --version over `base`. Prints nothing.
CommandLine parseCommandLine(int argc, char** argv, RunOptions base = {});
// The usage lines, ending in a line feed.
std::string usage(const RunOptions& opt);

// The assets folder: --assets, else "assets" beside the executable, else "share/<app>/assets" beside the
// folder the executable is in (an installed game, wherever it was installed), else the data folder the
// build was configured to install to.
std::filesystem::path findAssets(const RunOptions& opt, const char* argv0);
// Why a folder cannot be the assets folder (missing, not a folder, empty), or nothing when it can.
std::optional<std::string> assetsProblem(const std::filesystem::path& folder);

int runWindow(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory);
int runHeadless(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory);

// A whole executable: parses the command line, answers --help and --version (exit code 0), refuses a bad
// command line (the usage on standard error, 2) and an assets folder that is missing or empty (one line
// naming it and how to make the assets, 2), and runs the application in a window or headless.
int runMain(int argc, char** argv, const AppFactory& factory, RunOptions base = {});

}  // namespace engine
