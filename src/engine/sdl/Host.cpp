// The host's folders and seed through SDL, and the whole start of an executable.
#include "engine/sdl/Host.h"

#include <SDL.h>

#include <iostream>
#include <random>

#ifndef KIDSAW_DATA_DIR
#define KIDSAW_DATA_DIR "/usr/local/share/kidsaw/assets"
#endif

namespace engine {

// A folder given in the options is returned unchecked and never falls through to the search;
// runMain tests whichever folder comes back.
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
    if (!base.empty()) {
        base = base.lexically_normal();
        // "/opt/game/bin/" becomes "/opt/game/bin". With the separator left on, parent_path()
        // below would strip only that and give "/opt/game/bin" instead of "/opt/game".
        if (base.has_filename() == false)
            base = base.parent_path();  // SDL's folder ends in a separator
        for (const auto& candidate :
             {base / "assets", base.parent_path() / "share" / opt.appName / "assets"}) {
            // With `ec` passed, a candidate that cannot be examined counts as absent instead of
            // throwing.
            if (std::filesystem::is_directory(candidate, ec))
                return candidate;
        }
    }
    return KIDSAW_DATA_DIR;
}

std::filesystem::path documentsFolder(const RunOptions& opt) {
    if (opt.documents)
        return *opt.documents;
    if (char* p = SDL_GetPrefPath(opt.orgName.c_str(), opt.appName.c_str())) {
        // Copied before SDL_free, since SDL's string is ours to release.
        std::filesystem::path out = p;
        SDL_free(p);
        return out;
    }
    return std::filesystem::current_path() / "documents";
}

std::uint32_t seedFor(const RunOptions& opt) {
    // Tests whether a seed was given, not its value, so a seed of 0 is kept.
    return opt.seed ? *opt.seed : std::random_device{}();
}

int runMain(int argc, char** argv, const AppFactory& factory, RunOptions base) {
    // `base` is moved from here on; read the options through `opt`.
    const CommandLine cl = parseCommandLine(argc, argv, std::move(base));
    const RunOptions& opt = cl.options;
    switch (cl.request) {
        case Request::Help:
            std::cout << usage(opt);
            return 0;
        case Request::Version:
            std::cout << opt.appName << ' ' << opt.version << '\n';
            return 0;
        case Request::Bad:
            std::cerr << opt.appName << ": " << cl.error << '\n' << usage(opt);
            // Status 2 marks a start refused for bad arguments or unusable assets; help and
            // version end with 0.
            return 2;
        case Request::Run:
            break;
    }
    const std::filesystem::path assets = findAssets(opt, argc > 0 ? argv[0] : nullptr);
    // Checked before either run function, so both the window and headless start only with a folder
    // that passed.
    if (const auto problem = assetsProblem(assets)) {
        std::cerr << opt.appName << ": " << *problem
                  << "; generate the assets by building the game (scripts/setup.sh, or cmake --build build, "
                     "in its source folder) or name their folder with --assets DIR\n";
        return 2;
    }
    return opt.headless ? runHeadless(opt, assets, factory) : runWindow(opt, assets, factory);
}

}  // namespace engine
