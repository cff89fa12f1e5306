// The command line, the search for the assets folder and the headless entry point.
#include "engine/Run.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include "engine/headless/Driver.h"
#include "engine/headless/Rig.h"
#include "engine/sdl/Host.h"

#ifndef KIDSAW_DATA_DIR
// Used when the build defines no folder of its own; findAssets() falls back to it last, without
// checking that it exists.
#define KIDSAW_DATA_DIR "/usr/local/share/kidsaw/assets"
#endif

namespace engine {

namespace {
const char* kUsage =
    "usage: kidsaw [--fullscreen] [--headless [--script FILE]] [--assets DIR] [--documents DIR] [--seed N]\n";
}

// Reads the arguments left to right, so a repeated option's last value wins. An empty result has
// two meanings that `error` tells apart: with text the command line was wrong and has been
// reported, without text help was asked for.
std::optional<RunOptions> parseCommandLine(int argc, char** argv, std::string& error) {
    RunOptions opt;
    error.clear();
    auto fail = [&](const std::string& why) -> std::optional<RunOptions> {
        error = why;
        std::cerr << why << '\n' << kUsage;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves `i` on to the value it takes, so the loop does not read that value as an option;
        // with no argument left it changes nothing.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--fullscreen") {
            opt.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            // Asked for: the usage goes to standard output and `error` stays empty.
            std::cout << kUsage;
            return std::nullopt;
        } else if (a == "--assets" || a == "--documents" || a == "--script") {
            if (!value(v) || v.empty())
                return fail(a + " needs a path");
            (a == "--assets" ? opt.assets : a == "--documents" ? opt.documents : opt.script) = v;
        } else if (a == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v))
                return fail("--seed needs a number");
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // from_chars stops at the first character it cannot use, so the end is checked too:
            // "12x" gives 12 but stops at the x. An empty value, a minus sign or a number beyond
            // 32 bits sets the error code.
            if (ec != std::errc() || p != v.data() + v.size())
                return fail("--seed needs a whole number, not " + v);
            opt.seed = seed;
        } else {
            return fail("unknown option " + a);
        }
    }
    // Checked after the loop, so --script may also stand before --headless.
    if (opt.script && !opt.headless)
        return fail("--script needs --headless");
    return opt;
}

// Takes --assets as given, unchecked; else an "assets" folder beside the program when there is
// one; else the built-in folder.
std::filesystem::path findAssets(const RunOptions& opt, const char* argv0) {
    if (opt.assets)
        return *opt.assets;
    std::error_code ec;
    std::filesystem::path base;
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    } else if (argv0) {
        base = std::filesystem::absolute(argv0, ec).parent_path();
    }
    if (!base.empty() && std::filesystem::is_directory(base / "assets", ec))
        return base / "assets";
    return KIDSAW_DATA_DIR;
}

// The documents folder: --documents, else the user's folder for this app.
std::filesystem::path documentsFolder(const RunOptions& opt) {
    if (opt.documents)
        return *opt.documents;
    // SDL allocates this string, so it is copied into a path before SDL_free; on null the working
    // folder is used instead.
    if (char* p = SDL_GetPrefPath(opt.orgName.c_str(), opt.appName.c_str())) {
        std::filesystem::path out = p;
        SDL_free(p);
        return out;
    }
    return std::filesystem::current_path() / "documents";
}

// Tests whether a seed was given, not its value, so --seed 0 stays 0.
std::uint32_t seedFor(const RunOptions& opt) {
    return opt.seed ? *opt.seed : std::random_device{}();
}

int runHeadless(const RunOptions& opt, const std::filesystem::path& assets, const AppFactory& factory) {
    // No display and no sound card needed; an explicit choice in the environment still wins.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::ifstream script;
    if (opt.script) {
        script.open(*opt.script);
        if (!script) {
            std::cerr << "cannot read script " << opt.script->string() << '\n';
            return 1;
        }
    }
    headless::Rig rig(assets, documentsFolder(opt), seedFor(opt));
    std::unique_ptr<Application> app;
    // The driver echoes lines from the start, so the application's start-up log is seen too; it reaches
    // the application through this stand-in until the application exists.
    struct Holder : Application {
        std::unique_ptr<Application>* app;
        void start() override {}
        nlohmann::json dumpState() const override {
            return *app ? (*app)->dumpState() : nlohmann::json::object();
        }
        nlohmann::json query(const std::string& w) const override {
            return *app ? (*app)->query(w) : nullptr;
        }
    } holder;
    // Points at the unique_ptr and not at the application, so the assignment from the factory is
    // seen through it. Set before the driver gets the holder, since both its answers dereference
    // this pointer.
    holder.app = &app;
    headless::Driver driver(rig, holder, std::cout);
    app = factory(rig.engine());
    if (app)
        app->start();
    // Sent after start(), so that listeners added there can hear it.
    rig.engine().injectSystem({"system", "applicationStart"});
    driver.run(opt.script ? static_cast<std::istream&>(script) : std::cin);
    rig.engine().injectSystem({"system", "applicationExit"});
    // Let go after the exit event, while the rig and its engine still exist.
    app.reset();
    return 0;
}

}  // namespace engine
