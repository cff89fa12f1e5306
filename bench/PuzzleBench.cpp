// The puzzle board on the generated assets: a tap on a picture to the board's first rendered frame, the
// engine's work per frame on the busiest board with a piece dragged and star bursts alive, and a touch's
// hit test there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Game.h"
#include "engine/headless/Rig.h"
#include "screens/Kidsaw.h"

namespace {

// The busiest boards have twelve pieces; set 11's "lion" is the third picture of its set.
constexpr int kSet = 11;
constexpr int kPicture = 3;

// The game on the generated assets, on the picture chooser of set 11.
struct OnChooser {
    explicit OnChooser(const char* leaf)
        : rig(std::make_unique<engine::headless::Rig>(KIDSAW_ASSET_DIR, bench::docsFolder(leaf), 1)),
          game(screens::newKidsaw(rig->engine())) {
        game->start();
        game->currentSet = kSet;
        game->moveTo(app::ScreenId::Chooser);
        rig->engine().advanceFrame();
    }
    // The chooser's tap on the picture's button.
    void tapPicture() {
        const catalogue::PictureRecord& r = *game->setPictures[kPicture - 1];
        rig->engine().injectTouch(engine::TouchPhase::Began, r.sX + 20, r.sY + 20);
        rig->engine().injectTouch(engine::TouchPhase::Ended, r.sX + 20, r.sY + 20);
    }
    bool onBoard() const {
        return game->currentScreen() == app::ScreenId::Puzzle && game->currentPicture == kPicture;
    }
    std::unique_ptr<engine::headless::Rig> rig;
    std::unique_ptr<app::Game> game;
};

// The tap, the chooser's clean-up, the board built (layout, background, twelve pieces), one frame run and
// drawn. Warm files: the board is opened once before timing; each iteration goes back to the chooser
// (untimed) and taps the picture again.
void BM_TapToBoardFirstFrame(benchmark::State& state) {
    if (!bench::haveAssets(state)) {
        return;
    }
    OnChooser p("board-tap");
    p.tapPicture();
    for (auto _ : state) {
        state.PauseTiming();
        p.game->moveTo(app::ScreenId::Chooser);
        p.rig->engine().advanceFrame();
        state.ResumeTiming();
        p.tapPicture();
        p.rig->engine().advanceFrame();
        p.rig->render();
        benchmark::DoNotOptimize(p.rig->pixel(640, 400));
    }
    if (!p.onBoard()) {
        state.SkipWithError("the tap did not open the picture's board");
    }
}
BENCHMARK(BM_TapToBoardFirstFrame)->Unit(benchmark::kMillisecond);

// The game on the busiest board, or nothing when it cannot be opened (the benchmark then skipped).
std::unique_ptr<OnChooser> onBusiestBoard(benchmark::State& state, const char* leaf) {
    if (!bench::haveAssets(state)) {
        return nullptr;
    }
    auto p = std::make_unique<OnChooser>(leaf);
    p->tapPicture();
    if (!p->onBoard()) {
        state.SkipWithError("the tap did not open the picture's board");
        return nullptr;
    }
    return p;
}

// One frame of the engine's own work on the busiest board (timers, tweens, the stars' update, frame
// listeners, the touch routing and snap test of a dragged piece) while range(0) bursts are emitting at
// once. Drawing is not included. The counter is the stars alive on an average frame.
void BM_BusiestBoardFrame(benchmark::State& state) {
    const auto p = onBusiestBoard(state, "board-frame");
    if (!p) {
        return;
    }
    auto& e = p->rig->engine();
    const auto& piece = *p->game->layers.piecesGroup->child(11);
    const double x = piece.x + piece.width() / 2, y = piece.y + piece.height() / 2;
    e.injectTouch(engine::TouchPhase::Began, x, y);
    bench::SteadyBursts bursts(*p->game, static_cast<double>(state.range(0)));
    int frame = 0;
    bench::timeSteadyFrames(state, e, [&] {
        bursts.frame();
        const double dx = frame % 120 < 60 ? frame % 60 : 60 - frame % 60;  // to and fro, 60 units
        e.injectTouch(engine::TouchPhase::Moved, x + dx, y);
        e.advanceFrame();
        ++frame;
    });
}
BENCHMARK(BM_BusiestBoardFrame)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// A finger put down and lifted off again (cancelled) on the busiest board, at points of a grid over the
// screen in turn: the hit test of twelve loose pieces by their shapes (the opaque pixel under the finger,
// else the nearest within reach) and the piece's pick-up and release.
void BM_TouchOnBusiestBoard(benchmark::State& state) {
    const auto p = onBusiestBoard(state, "board-touch");
    if (!p) {
        return;
    }
    auto& e = p->rig->engine();
    int n = 0;
    for (auto _ : state) {
        const double x = 20 + 40 * (n % 31), y = 20 + 40 * (n / 31 % 19);
        e.injectTouch(engine::TouchPhase::Began, x, y);
        e.injectTouch(engine::TouchPhase::Cancelled, x, y);
        ++n;
    }
}
BENCHMARK(BM_TouchOnBusiestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
