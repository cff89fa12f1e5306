// The puzzle board on the generated assets: a tap on a picture to the board's first rendered frame, and
// the engine's work per frame on the busiest board with a piece dragged and twenty bursts alive.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/headless/Rig.h"
#include "screens/Kidsaw.h"

namespace {

namespace fs = std::filesystem;

// The busiest boards have twelve pieces; set 11's "lion" is the third picture of its set.
constexpr int kSet = 11;
constexpr int kPicture = 3;

struct Played {
    std::unique_ptr<engine::headless::Rig> rig;
    std::unique_ptr<app::Game> game;
};

// The game started on the generated assets with set 11 chosen, as the chooser leaves it.
std::optional<Played> startOnSet(benchmark::State& state, const std::string& tag) {
    if (!fs::exists(fs::path(KIDSAW_ASSET_DIR) / "ok.wav")) {
        state.SkipWithError("no generated assets in " KIDSAW_ASSET_DIR);
        return std::nullopt;
    }
    const auto docs = fs::temp_directory_path() / "kidsaw-bench" / tag;
    fs::remove_all(docs);
    fs::create_directories(docs);
    Played p;
    p.rig = std::make_unique<engine::headless::Rig>(KIDSAW_ASSET_DIR, docs, 1);
    p.game = screens::newKidsaw(p.rig->engine());
    p.game->start();
    p.game->currentSet = kSet;
    p.game->setPictures = p.game->menuData.vyberSkupinu(kSet);
    p.game->menuData.zjistiSplneno(p.game->setPictures, kSet, docs, {});
    return p;
}

// The chooser's tap on the picture where the game has a chooser; otherwise what that tap does.
void tapPicture(Played& p) {
    app::Game& g = *p.game;
    if (g.currentScreen() == app::ScreenId::Chooser) {
        const catalogue::PictureRecord& r = *g.setPictures[kPicture - 1];
        p.rig->engine().injectTouch(engine::TouchPhase::Began, r.sX + 20, r.sY + 20);
        p.rig->engine().injectTouch(engine::TouchPhase::Ended, r.sX + 20, r.sY + 20);
        return;
    }
    g.zvuky.vypniHudbu();
    g.currentPicture = kPicture;
    g.moveTo(app::ScreenId::Puzzle);
}

// Warm files: the first board opened before timing, so its files are in the page cache; each iteration
// goes back to the chooser (untimed) and taps the picture again.
void BM_TapToBoardFirstFrame(benchmark::State& state) {
    auto p = startOnSet(state, "tap");
    if (!p) {
        return;
    }
    tapPicture(*p);
    for (auto _ : state) {
        state.PauseTiming();
        p->game->moveTo(app::ScreenId::Chooser);
        p->rig->engine().advanceFrame();
        state.ResumeTiming();
        tapPicture(*p);
        p->rig->engine().advanceFrame();
        p->rig->render();
        benchmark::DoNotOptimize(p->rig->pixel(640, 400));
    }
    if (p->game->currentScreen() != app::ScreenId::Puzzle || p->game->currentPicture != kPicture) {
        state.SkipWithError("the tap did not open the picture's board");
    }
}
BENCHMARK(BM_TapToBoardFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of the engine's own work (timers, tweens, the bursts' update, frame listeners, the touch
// routing of a dragged piece): no drawing. Twenty bursts are made every 50 frames, so about twenty to
// forty are alive at any time, where the game has its star bursts.
void BM_BusiestBoardFrame(benchmark::State& state) {
    auto p = startOnSet(state, "frame");
    if (!p) {
        return;
    }
    tapPicture(*p);
    auto& e = p->rig->engine();
    const auto& piece = *p->game->layers.piecesGroup->child(11);
    const double x = piece.x + piece.width() / 2, y = piece.y + piece.height() / 2;
    e.injectTouch(engine::TouchPhase::Began, x, y);
    int frame = 0;
    for (auto _ : state) {
        if (frame % 50 == 0 && p->game->stars) {
            for (int b = 0; b < 20; ++b) {
                p->game->stars->nastavEfekt(100 + 50 * b, 100 + 25 * b);
            }
        }
        const double dx = (frame % 120) < 60 ? frame % 60 : 60 - frame % 60;
        e.injectTouch(engine::TouchPhase::Moved, x + dx, y);
        e.advanceFrame();
        ++frame;
    }
    state.counters["stars"] = p->game->stars ? p->game->stars->dump()["count"].get<double>() : 0;
}
BENCHMARK(BM_BusiestBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
