// The benchmark's stand-in game: the 200-object scene run under the real headless entry point.
#include "Scene.h"

int main(int argc, char** argv) {
    std::string err;
    auto opt = engine::parseCommandLine(argc, argv, err);
    if (!opt)
        return err.empty() ? 0 : 2;
    if (!opt->assets)
        opt->assets = KIDSAW_BENCH_DATA;
    const auto assets = engine::findAssets(*opt, argv[0]);
    auto factory = [](engine::Engine& e) { return std::make_unique<bench::SceneApp>(e); };
    return opt->headless ? engine::runHeadless(*opt, assets, factory)
                         : engine::runWindow(*opt, assets, factory);
}
