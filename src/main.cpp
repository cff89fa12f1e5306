// The kidsaw executable: parses the command line and runs the game in a window or headless.
#include <iostream>

#include "engine/Run.h"
#include "screens/Kidsaw.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = engine::parseCommandLine(argc, argv, error);
    if (!options) {
        if (!error.empty()) {
            std::cerr << error << "\n";
            return 2;
        }
        return 0;  // --help
    }
    const auto assets = engine::findAssets(*options, argv[0]);
    const engine::AppFactory factory = [](engine::Engine& e) -> std::unique_ptr<engine::Application> {
        return screens::newKidsaw(e);
    };
    return options->headless ? engine::runHeadless(*options, assets, factory)
                             : engine::runWindow(*options, assets, factory);
}
