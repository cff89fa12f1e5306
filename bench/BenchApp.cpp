// The benchmark's stand-in game: the 200-object scene run under the real entry points, headless or in a
// window, on the engine's test pictures unless told otherwise. A first argument "--still" builds it with
// nothing moving.
#include <string_view>

#include "Scene.h"
#include "engine/desktop/Main.h"

int main(int argc, char** argv) {
    const bool still = argc > 1 && std::string_view(argv[1]) == "--still";
    if (still) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    engine::RunOptions base;
    base.assets = KIDSAW_BENCH_DATA;
    return engine::runMain(
        argc, argv, [still](engine::Engine& e) { return std::make_unique<bench::SceneApp>(e, still); }, base);
}
