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
constexpr BubbleArt kBubble1{1, 288, 112, 66};
// A cloud-shaped variant 40 wider, placed 40 further left, so its tail points at the same place.
constexpr BubbleArt kBubble3{3, 328, 112, 106};

void drawBubble(cairo_t* cr, const BubbleArt& art);

constexpr int kStarCount = 6;
// Star n (1 to 6) filling a size x size square.
void drawStar(cairo_t* cr, int n, double size);

}  // namespace artgen::monkeyShow
