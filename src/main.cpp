// The kidsaw executable: the game in a window, or headless under the script driver; on the desktop also
// `--add-picture FILE...`, which adds a family's photos to the documents folder without opening a window.
#include <iostream>

#ifdef __EMSCRIPTEN__
#include "engine/web/Main.h"
#else
#include "catalogue/OwnPictures.h"
#include "engine/desktop/Host.h"
#include "engine/desktop/Main.h"
#include "engine/headless/Rig.h"
#endif
#include "screens/Kidsaw.h"

#ifndef __EMSCRIPTEN__
namespace {

// Adds the files with the headless host's services (its log on standard error), one line each on
// standard output.
int addPictures(const engine::RunOptions& opt) {
    std::string note;
    engine::headless::HeadlessPlatform platform(engine::documentsFolder(opt, note), {}, 0);
    platform.echo = [](const nlohmann::json& line) {
        if (line.contains("text")) {
            std::cerr << line["text"].get<std::string>() << '\n';
        }
    };
    if (!note.empty()) {
        platform.log(note);
    }
    return catalogue::addPictureFiles(platform, opt.addPictures,
                                      [](const std::string& line) { std::cout << line << '\n'; });
}

}  // namespace
#endif

int main(int argc, char** argv) {
    engine::RunOptions base;
    base.version = KIDSAW_VERSION;
    // The translations po/LINGUAS lists, each generated into its folder of the assets.
    base.languages = {"de", "fr", "es", "it", "cs", "pl", "nl", "pt"};
#ifndef __EMSCRIPTEN__
    const engine::CommandLine cl = engine::parseCommandLine(argc, argv, base);
    if (cl.request == engine::Request::Run && !cl.options.addPictures.empty()) {
        return addPictures(cl.options);
    }
#endif
    return engine::runMain(
        argc, argv,
        [](engine::Engine& e) -> std::unique_ptr<engine::Application> { return screens::newKidsaw(e); },
        base);
}
