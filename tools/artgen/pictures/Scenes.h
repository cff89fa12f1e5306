// The eleven sets' places (toys' room, castle, playground, sea ...) drawn as full-screen scenes.
#pragma once

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::pictures {

constexpr int kSceneWidth = 1280;
constexpr int kSceneHeight = 800;

// How a scene is used: Chooser, the picture chooser's background; Board, the puzzle board's background
// (calm, so the object's silhouette and the pieces read on it); Finished, the completion screen (the same
// place, festive).
enum class SceneUse { Chooser, Board, Finished };

// The scene of `set` (1 to 11), 1280 x 800, opaque.
Surface drawScene(const Context& ctx, int set, SceneUse use);

}  // namespace artgen::pictures
