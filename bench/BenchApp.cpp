// The benchmark's stand-in game: the 200-object scene run under the real entry points, headless or in a
// window. A first argument "--still" builds it with nothing moving.
#include <string_view>

#include "Scene.h"

int main(int argc, char** argv) {
    const bool still = argc > 1 && std::string_view(argv[1]) == "--still";
    if (still) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    std::string err;
    auto opt = engine::parseCommandLine(argc, argv, err);
    if (!opt)
        return err.empty() ? 0 : 2;
    if (!opt->assets)
        opt->assets = KIDSAW_BENCH_DATA;
    const auto assets = engine::findAssets(*opt, argv[0]);
    auto factory = [still](engine::Engine& e) { return std::make_unique<bench::SceneApp>(e, still); };
    return opt->headless ? engine::runHeadless(*opt, assets, factory)
                         : engine::runWindow(*opt, assets, factory);
}
