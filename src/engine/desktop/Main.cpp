// The desktop executable's start: the command line, the assets folder, then the window or headless.
#include "engine/desktop/Main.h"

#include <iostream>

#include "engine/AssetsStamp.h"
#include "engine/desktop/Host.h"
#include "engine/headless/RunHeadless.h"
#include "engine/sdl/Window.h"

namespace engine {

// Help, version and a bad command line are answered before the assets are looked for, so they work
// without an assets folder. Exit code 2 marks a refusal before the application starts; after that
// the code is the one the chosen runner returns.
int runMain(int argc, char** argv, const AppFactory& factory, RunOptions base) {
    const CommandLine cl = parseCommandLine(argc, argv, std::move(base));
    const RunOptions& opt = cl.options;
    switch (cl.request) {
        case Request::Help:
            std::cout << help(opt);
            return 0;
        case Request::Version:
            std::cout << opt.appName << ' ' << opt.version << '\n';
            return 0;
        case Request::Bad:
            std::cerr << opt.appName << ": " << cl.error << '\n' << usage(opt);
            return 2;
        case Request::Run:
            break;
    }
    // argv may be empty, and findAssets() accepts a null name.
    const std::filesystem::path assets = findAssets(opt, argc > 0 ? argv[0] : nullptr);
    const AssetsVerdict verdict = checkAssets(assets, opt.appName, opt.version);
    // A problem ends the start here, whereas a warning further down is printed and the run goes
    // on.
    if (verdict.problem) {
        std::cerr << opt.appName << ": " << *verdict.problem
                  << "; generate the assets by building the game (scripts/setup.sh, or cmake --build build, "
                     "in its source folder) or name their folder with --assets DIR\n";
        return 2;
    }
    if (verdict.warning) {
        std::cerr << opt.appName << ": " << *verdict.warning << '\n';
    }
    return opt.headless ? runHeadless(opt, assets, factory) : runWindow(opt, assets, factory);
}

}  // namespace engine
