// Entry points: run an application in a window or headless under the script driver.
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
    std::optional<std::filesystem::path> assets;     // --assets DIR
    std::optional<std::filesystem::path> documents;  // --documents DIR
    std::optional<std::uint32_t> seed;               // --seed N
    std::optional<std::filesystem::path> script;     // --script FILE (headless; stdin otherwise)
    std::string appName = "kidsaw";                  // with orgName, names the documents folder
    std::string orgName = "kidsaw";
    std::string title = "Kidsaw";  // the window's title
};

// Parses the command line: --headless, --fullscreen, --assets DIR, --documents DIR, --seed N,
// --script FILE, --help. Returns nothing (after printing why) for a bad command line.
std::optional<RunOptions> parseCommandLine(int argc, char** argv, std::string& error);

// The assets folder: --assets, else "assets" beside the executable, else the installed data folder.
std::filesystem::path findAssets(const RunOptions& opt, const char* argv0);

int runWindow(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory);
int runHeadless(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory);

}  // namespace engine
