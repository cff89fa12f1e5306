// What the game's benchmarks share: the check for the generated assets, a documents folder of their own,
// and star bursts made at a steady rate.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "app/Game.h"
#include "engine/Particles.h"

namespace bench {

inline bool haveAssets(benchmark::State& state) {
    if (std::filesystem::exists(std::filesystem::path(KIDSAW_ASSET_DIR) / "mainBack.jpg")) {
        return true;
    }
    state.SkipWithError("no generated assets in " KIDSAW_ASSET_DIR);
    return false;
}

inline std::filesystem::path docsFolder(const char* leaf = "game-docs") {
    const auto docs = std::filesystem::temp_directory_path() / "kidsaw-bench" / leaf;
    std::filesystem::create_directories(docs);
    return docs;
}

// Starts bursts all over the screen at `perSecond` a second: since a burst emits for a second, about
// perSecond of them are emitting at any time once the first second has passed.
class SteadyBursts {
  public:
    SteadyBursts(app::Game& game, double perSecond) : game_(game), perFrame_(perSecond / 60) {}
    // Called once per frame, before the frame runs.
    void frame() {
        for (owed_ += perFrame_; owed_ >= 1; owed_ -= 1, ++made_) {
            game_.stars->burstAt(100 + (made_ * 373) % 1080, 100 + (made_ * 211) % 600);
        }
    }

  private:
    app::Game& game_;
    double perFrame_;
    double owed_ = 0;
    int made_ = 0;
};

// Times `frame` (one frame's work) after two seconds of it, when as many bursts start as end; the counter
// "stars" is the stars alive on an average timed frame.
inline void timeSteadyFrames(benchmark::State& state, const engine::Engine& e,
                             const std::function<void()>& frame) {
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    double stars = 0;
    for (auto _ : state) {
        frame();
        stars += static_cast<double>(e.particles().count());
    }
    state.counters["stars"] = benchmark::Counter(stars, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
