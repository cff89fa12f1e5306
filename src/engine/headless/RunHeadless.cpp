// The headless entry point: the script driver over a rig, with the application's start-up and exit.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/Session.h"
#include "engine/desktop/Host.h"
#include "engine/headless/Driver.h"
#include "engine/headless/Rig.h"
#include "engine/headless/RunHeadless.h"

namespace engine {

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
    std::string documentsNote;
    headless::Rig rig(assets, documentsFolder(opt, documentsNote), seedFor(opt));
    rig.platform().setChildLock(opt.childLock);
    rig.platform().setFullscreen(opt.fullscreen || opt.childLock);
    // The driver echoes lines from the start, so the application's start-up log is seen too: it reaches
    // the application through the session, which stands in for it until it exists.
    Session session(rig.engine());
    headless::Driver driver(rig, session.application(), std::cout);
    if (!documentsNote.empty())
        rig.platform().log(documentsNote);
    useRunLanguage(rig.platform(), opt, [](const char* name) { return std::getenv(name); });
    session.start(factory);
    driver.run(opt.script ? static_cast<std::istream&>(script) : std::cin);
    session.end();
    return 0;
}

}  // namespace engine
