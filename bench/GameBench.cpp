// The real game headless: from nothing to the main menu's first rendered frame, with the generated assets.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Process.h"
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

// The kidsaw executable itself: process start, the main menu built, its first frame drawn and saved as a
// PNG, exit.
void BM_GameProcessFirstFrame(benchmark::State& state) {
    bench::runHeadlessToFirstFrame(state, KIDSAW_EXECUTABLE, {"--assets", KIDSAW_ASSET_DIR},
                                   std::filesystem::temp_directory_path() / "kidsaw-bench" / "game-process");
}
BENCHMARK(BM_GameProcessFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
