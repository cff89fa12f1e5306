// The speech bubbles the monkeyShow's name shows in, and the stars of the snap bursts.
#pragma once

#include <cairo.h>

namespace artgen::monkeyShow {

// A bubble image: the name goes centred across it in its top 65 units; its tail points down at the
// monkeyShow.
struct BubbleArt {
    int type;
    int w, h;
    double tailX;  // where the tail's tip is, from the image's left edge
};
// The name is never wider than the image less 20, so the body reaches as near the image's right edge as
// its left with straight sides behind the letters: the widest name keeps clear of the outline. 276 wide,
// it ends well inside the screen where the monkeyShow stands at the right (the image at x 990).
constexpr BubbleArt kBubble1{1, 276, 112, 66};
// A cloud-shaped variant 40 wider, placed 40 further left, so its tail points at the same place.
constexpr BubbleArt kBubble3{3, 328, 112, 106};

void drawBubble(cairo_t* cr, const BubbleArt& art);

constexpr int kStarCount = 6;
// Star n (1 to 6) filling a size x size square.
void drawStar(cairo_t* cr, int n, double size);

}  // namespace artgen::monkeyShow
