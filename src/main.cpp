// The kidsaw executable: the game in a window, or headless under the script driver.
#ifdef __EMSCRIPTEN__
#include "engine/web/Main.h"
#else
#include "engine/desktop/Main.h"
#endif
#include "screens/Kidsaw.h"

int main(int argc, char** argv) {
    engine::RunOptions base;
    base.version = KIDSAW_VERSION;
    return engine::runMain(
        argc, argv,
        [](engine::Engine& e) -> std::unique_ptr<engine::Application> { return screens::newKidsaw(e); },
        base);
}
