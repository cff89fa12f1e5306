// The real game headless: from nothing to the main menu's first rendered frame, and the engine's work per
// frame with star bursts alive, with the generated assets.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Game.h"
#include "Process.h"
#include "engine/headless/Rig.h"
#include "screens/Kidsaw.h"

namespace {

using bench::docsFolder;
using bench::haveAssets;

// The engine's work for one frame (timers, tweens, animations, the stars' update with their births and
// removals) on the main menu while range(0) bursts are emitting at once: a new one every 1/range(0) s,
// all over the screen. Drawing is not included. The counter is the stars alive on an average frame.
void BM_StarBurstsFrame(benchmark::State& state) {
    if (!haveAssets(state)) {
        return;
    }
    engine::headless::Rig rig(KIDSAW_ASSET_DIR, docsFolder(), 1);
    auto game = screens::newKidsaw(rig.engine());
    game->start();
    auto& e = rig.engine();
    bench::SteadyBursts bursts(*game, static_cast<double>(state.range(0)));
    bench::timeSteadyFrames(state, e, [&] {
        bursts.frame();
        e.advanceFrame();
    });
}
BENCHMARK(BM_StarBurstsFrame)->Arg(0)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFirstFrame(benchmark::State& state) {
    if (!haveAssets(state)) {
        return;
    }
    const auto docs = docsFolder();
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

// A tap on the carousel's centre card to the picture chooser's first rendered frame: the carousel's
// clean-up, the progress file read, the set's buttons and track loaded, one frame run and drawn. The
// largest set (21 pictures) is chosen, through a drag from set 11 to set 1.
void BM_CardTapToChooserFrame(benchmark::State& state) {
    if (!haveAssets(state)) {
        return;
    }
    const auto docs = docsFolder("chooser-docs");
    for (auto _ : state) {
        state.PauseTiming();
        engine::headless::Rig rig(KIDSAW_ASSET_DIR, docs, 1);
        auto game = screens::newKidsaw(rig.engine());
        game->start();
        auto& e = rig.engine();
        e.injectTouch(engine::TouchPhase::Began, 640, 470);
        e.injectTouch(engine::TouchPhase::Ended, 640, 470);
        e.injectTouch(engine::TouchPhase::Began, 640, 650);
        e.injectTouch(engine::TouchPhase::Moved, 400, 650);
        e.injectTouch(engine::TouchPhase::Ended, 400, 650);
        rig.advance(400);
        rig.render();
        state.ResumeTiming();
        e.injectTouch(engine::TouchPhase::Began, 640, 300);
        e.injectTouch(engine::TouchPhase::Ended, 640, 300);
        e.advanceFrame();
        rig.render();
        benchmark::DoNotOptimize(rig.pixel(640, 400));
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CardTapToChooserFrame)->Unit(benchmark::kMillisecond);

// The kidsaw executable itself: process start, the main menu built, its first frame drawn and saved as a
// PNG, exit.
void BM_GameProcessFirstFrame(benchmark::State& state) {
    bench::runHeadlessToFirstFrame(state, KIDSAW_EXECUTABLE, {"--assets", KIDSAW_ASSET_DIR},
                                   std::filesystem::temp_directory_path() / "kidsaw-bench" / "game-process");
}
BENCHMARK(BM_GameProcessFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
