// What an application and its host share: the application's interface, the options of a run and the
// command line (the check of an assets folder is in AssetsStamp.h). Each platform declares its own entry
// point (desktop/Main.h, sdl/Window.h, headless/RunHeadless.h, web/Main.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    std::vector<std::filesystem::path> addPictures;  // --add-picture FILE...: no run, these files added
    std::optional<std::string> language;             // --language LL: over the locale's
    // The languages the application has besides the source one (Language.h), each with its folder in the
    // assets.
    std::vector<std::string> languages;
    std::string appName = "kidsaw";  // with orgName, names the documents folder
    std::string orgName = "kidsaw";
    std::string title = "Kidsaw";  // the window's title
    // The desktop's id of the application: its .desktop file's name, its icon's name in the icon theme, the
    // window's class (X11) and app id (Wayland), so docks show the installed icon.
    std::string appId = "com.kidsaw.Kidsaw";
    std::string version;  // what --version prints after appName
};

// What a command line asks for: to run, the usage, the version, or nothing (it is wrong: `error` says why).
enum class Request { Run, Help, Version, Bad };

struct CommandLine {
    Request request = Request::Run;
    RunOptions options;
    std::string error;
};

// Parses --headless, --fullscreen, --child-lock, --assets DIR, --documents DIR, --seed N, --script FILE,
// --language LL, --add-picture FILE... (every argument after it a file), --help and --version over `base`.
// Prints nothing.
CommandLine parseCommandLine(int argc, char** argv, RunOptions base = {});
// The usage lines, ending in a line feed.
std::string usage(const RunOptions& opt);
// --help's text: the usage lines, then a line on what each option does.
std::string help(const RunOptions& opt);
// Puts the language of the run in force on `platform`: --language, else the locale `env` reads
// (chooseLanguage()); what could not be had is one log line.
void useRunLanguage(Platform& platform, const RunOptions& opt,
                    const std::function<const char*(const char*)>& env);

}  // namespace engine
