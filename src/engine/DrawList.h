// The display tree flattened into what a frame draws: the renderer's input, and the test of whether a new
// frame would look different from the one on the screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/Transform.h"

namespace engine {

// One texture to draw: its box (ox, oy, w, h in the object's own units, relative to its reference point)
// placed on the logical screen by `place`, at an opacity that includes every ancestor's.
struct DrawItem {
    // Held, not borrowed: while a drawn frame keeps its texture no new texture can take its address, so
    // comparing textures by identity is sound.
    std::shared_ptr<const Texture> texture;
    Affine place;
    double ox = 0, oy = 0, w = 0, h = 0;
    double alpha = 1;
    Color tint;
    bool operator==(const DrawItem&) const = default;
};

using DrawList = std::vector<DrawItem>;

// Everything the tree under `root` draws, bottom first: visible, not transparent, with a texture and a
// box. `out` is cleared first (its storage is kept, so a list reused every frame does not allocate).
//
// Two lists compare equal exactly when the two frames draw the same pixels, so the window draws a frame
// only when the list changed. The list is derived from the tree itself, not from a record of who changed
// what: a moved, faded or hidden object, an animation's next picture, a new text, a tween's step, an object
// inserted or removed (star bursts included, which are ordinary objects) all show in it, and whatever is
// added to the display later is covered without a word here.
void collectDrawList(const DisplayObject& root, DrawList& out);

}  // namespace engine
