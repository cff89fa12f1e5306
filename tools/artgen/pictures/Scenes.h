// The eleven sets' places (toys' room, castle, playground, sea ...) as full-screen scenes, and the
// chooser and carousel art drawn from them: picture buttons, chooser backgrounds and set cards.
#pragma once

#include <string>
#include <vector>

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::pictures {

constexpr int kSceneWidth = 1280;
constexpr int kSceneHeight = 800;

// How a scene is used: Chooser, the picture chooser's background; Board, the puzzle board's background
// (calm, so the object's silhouette and the pieces read on it); Finished, the completion screen (the same
// place, festive).
enum class SceneUse { Chooser, Board, Finished };

// The scene of `set` (1 to 11), 1280 x 800, opaque. Throws std::out_of_range for another set.
Surface drawScene(const Context& ctx, int set, SceneUse use);

// A rounded hill of the scenery: its top passes through (x0, y) and (x1, y), bulging `rise` above them.
struct Hill {
    double x0, x1, y, rise;
    unsigned colour;
};
// The hills of the set's scene, back to front (none for a set without hills).
std::vector<Hill> sceneHills(int set);
// One hill drawn alone, outlined as in its scene, on a transparent surface of the scene's size.
Surface drawHillAlone(const Hill& h);

// The set's own bright colour (0xRRGGBB), used for its buttons and card so they match its place.
unsigned setAccent(int set);

// ---- Drawn in PictureJobs.cpp ----

// A picture button's pixel size on its set's chooser, as large as the set's button positions allow.
struct ButtonSize {
    int w, h;
};
ButtonSize buttonSize(int set);

// The chooser button of picture (set, name): `completed` is the bright tile with a gold star ("b"), else
// the pale, dashed tile ("a"). Both show the object.
Surface drawButton(const Context& ctx, int set, const std::string& name, bool completed);

// The set's chooser background, 1280 x 800: its scene with a spot (shelf, frame, mound ...) under each
// button position of the catalogue.
Surface drawChooserBackground(const Context& ctx, int set);

// The set's carousel card: its scene in a rounded frame with three of its objects.
constexpr int kCardHeight = 450;
Surface drawSetCard(const Context& ctx, int set);

}  // namespace artgen::pictures
