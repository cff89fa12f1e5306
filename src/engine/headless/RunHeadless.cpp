// The headless entry point: the script driver over a rig, with the application's start-up and exit.
#include <cstdlib>
#include <fstream>
#include <iostream>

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
    headless::Rig rig(assets, documentsFolder(opt), seedFor(opt));
    rig.platform().setChildLock(opt.childLock);
    rig.platform().setFullscreen(opt.fullscreen || opt.childLock);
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
    holder.app = &app;
    headless::Driver driver(rig, holder, std::cout);
    app = factory(rig.engine());
    if (app)
        app->start();
    rig.engine().injectSystem({"system", "applicationStart"});
    driver.run(opt.script ? static_cast<std::istream&>(script) : std::cin);
    rig.engine().injectSystem({"system", "applicationExit"});
    app.reset();
    return 0;
}

}  // namespace engine
