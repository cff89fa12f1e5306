// The engine's own work for one frame over 200 objects, and the time a headless run takes to a first frame.
//
// Measured on the 15-core development machine (RelWithDebInfo, -O2), medians of three runs:
// - BM_EngineFrame200: 0.009 ms a frame (timers, tweens, animations, tree walk, a hit test).
// - BM_DrawListCompare200: 0.008 ms (the draw list of those 200 objects collected and compared with the
//   last one).
// - BM_RenderFrame200: 1.7 ms a frame (the software renderer into 1280 x 800; drawing, not engine work).
// - BM_HeadlessFirstFrameInProcess: 3.9 ms (rig, 200 objects loaded, one frame advanced and drawn).
// - BM_HeadlessProcessFirstFrame: 40 ms (a whole process: start, 200 objects, the first frame drawn and
//   saved as PNG, exit).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Process.h"
#include "Scene.h"
#include "engine/DrawList.h"
#include "engine/headless/Rig.h"

namespace {

std::filesystem::path scratch(const std::string& leaf) {
    auto dir = std::filesystem::temp_directory_path() / "kidsaw-bench";
    std::filesystem::create_directories(dir);
    return dir / leaf;
}

void BM_EngineFrame200(benchmark::State& state) {
    engine::headless::Rig rig(KIDSAW_BENCH_DATA, scratch("docs"), 1);
    bench::buildScene(rig.engine());
    auto& e = rig.engine();
    int i = 0;
    for (auto _ : state) {
        // One finger moving over the touch targets: a full hit test every frame.
        const double x = (i++ % 1200) + 5.0;
        e.injectTouch(i % 50 == 1 ? engine::TouchPhase::Began : engine::TouchPhase::Moved, x, 205, 2);
        e.advanceFrame();
    }
    benchmark::DoNotOptimize(e.frameCount());
}
BENCHMARK(BM_EngineFrame200)->Unit(benchmark::kMicrosecond);

// What the window does every frame to decide whether to draw: the draw list of 200 objects, collected and
// compared with the last one.
void BM_DrawListCompare200(benchmark::State& state) {
    engine::headless::Rig rig(KIDSAW_BENCH_DATA, scratch("docs"), 1);
    bench::buildScene(rig.engine(), true);
    engine::DrawList shown, next;
    engine::collectDrawList(rig.engine().root(), shown);
    for (auto _ : state) {
        engine::collectDrawList(rig.engine().root(), next);
        benchmark::DoNotOptimize(next == shown);
    }
}
BENCHMARK(BM_DrawListCompare200)->Unit(benchmark::kMicrosecond);

void BM_RenderFrame200(benchmark::State& state) {
    engine::headless::Rig rig(KIDSAW_BENCH_DATA, scratch("docs"), 1);
    bench::buildScene(rig.engine());
    for (auto _ : state)
        rig.render();
}
BENCHMARK(BM_RenderFrame200)->Unit(benchmark::kMillisecond);

void BM_HeadlessFirstFrameInProcess(benchmark::State& state) {
    for (auto _ : state) {
        engine::headless::Rig rig(KIDSAW_BENCH_DATA, scratch("docs"), 1);
        bench::SceneApp app(rig.engine());
        app.start();
        rig.engine().advanceFrame();
        rig.render();
        benchmark::DoNotOptimize(rig.pixel(10, 10));
    }
}
BENCHMARK(BM_HeadlessFirstFrameInProcess)->Unit(benchmark::kMillisecond);

void BM_HeadlessProcessFirstFrame(benchmark::State& state) {
    bench::runHeadlessToFirstFrame(state, KIDSAW_BENCH_APP, {}, scratch("process"));
}
BENCHMARK(BM_HeadlessProcessFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
