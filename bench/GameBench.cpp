// The real game headless: from nothing to the main menu's first rendered frame, with the generated assets.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/headless/Rig.h"
#include "screens/Kidsaw.h"

namespace {

void BM_MainMenuFirstFrame(benchmark::State& state) {
    const auto docs = std::filesystem::temp_directory_path() / "kidsaw-bench" / "game-docs";
    std::filesystem::create_directories(docs);
    if (!std::filesystem::exists(std::filesystem::path(KIDSAW_ASSET_DIR) / "mainBack.jpg")) {
        state.SkipWithError("no generated assets in " KIDSAW_ASSET_DIR);
        return;
    }
    for (auto _ : state) {
        engine::headless::Rig rig(KIDSAW_ASSET_DIR, docs, 1);
        auto game = screens::newKidsaw(rig.engine());
        game->start();
        rig.engine().advanceFrame();
        rig.render();
        benchmark::DoNotOptimize(rig.pixel(640, 400));
    }
}
BENCHMARK(BM_MainMenuFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
