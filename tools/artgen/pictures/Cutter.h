// Jigsaw cutting: cut lines with cubic-Bezier knobs, the faces they bound, and the per-pixel piece map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Random.h"

namespace artgen::pictures {

struct Pt {
    double x = 0;
    double y = 0;
};
using Polyline = std::vector<Pt>;

using artgen::hashText;
using artgen::Rng;

// A knob on a straight edge: centred at `at` (0..1 along the edge), `size` pixels (the head stands about
// 1.55 x size off the edge, 1.6 x size wide), on the left of the edge's direction when side is +1.
struct Knob {
    double at = 0.5;
    double size = 0;
    int side = 1;
};

// Appends the edge from a to b (a itself excluded when `out` already ends there) with an optional knob
// made of six cubic Beziers.
void appendEdge(Polyline& out, Pt a, Pt b, const Knob* knob);

// The object's coverage: alpha per pixel, row by row.
struct Mask {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> alpha;
    std::uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * w + x]; }
};

// A planar subdivision: edges shared by the faces on their two sides. A face is a closed boundary made
// of edges, each walked forwards or backwards; face i is piece i.
struct FaceGraph {
    struct Use {
        int edge;
        bool reversed;
    };
    std::vector<Polyline> edges;
    std::vector<bool> interior;  // the edge is a cut between two pieces (drawn), not the outer border
    std::vector<std::vector<Use>> faces;
};

// The cut of a w x h object image: the piece of every pixel (-1 where no face covers it) and the cut
// lines between pieces.
struct Cut {
    int w = 0;
    int h = 0;
    int count = 0;
    std::vector<std::int8_t> label;
    std::vector<Polyline> lines;
    std::vector<std::uint8_t> nearCut;  // 1 within a few pixels of a boundary between two pieces
    int at(int x, int y) const { return label[static_cast<size_t>(y) * w + x]; }
};

// Labels every pixel by the face containing its centre. Faces that share an edge split the pixels along
// it exactly: each pixel centre lands in one face only. Throws when a pixel lies in two faces, or when a
// pixel of the mask that is not fully transparent lies in none.
Cut labelFaces(const FaceGraph& graph, const Mask& mask);

// Hands each small stray island of a piece (a bit of the object cut off from the piece's main part, such
// as the tip of a bead) and each sliver to the neighbouring piece it touches most, where
// `allowed(piece, x, y)` lets it; then marks the pixels near the boundaries between pieces (where the cut
// line shows).
void finishCut(Cut& cut, const Mask& mask, const std::function<bool(int, int, int)>& allowed);

// A sliver: a connected part of a piece's opaque pixels (alpha from 128) that a 9 x 9 square cannot
// enter, joined to at most one thick part of the piece (a knob's neck joins two), lying along a cut (at
// least half of it within 2 pixels of another piece's opaque pixels), of 40 pixels or more: a strip of the
// outline of what lies beyond the cut, left on the wrong side of it.
struct Sliver {
    int piece = 0;
    std::vector<std::size_t> pixels;  // y * w + x
};
std::vector<Sliver> findSlivers(const Cut& cut, const Mask& mask);

// Cuts the object into `count` pieces on an irregular grid of rows (each row its own number of columns)
// chosen for the object's shape so that pieces are chunky and share its opaque pixels fairly; knobs
// deterministic from `seed`.
Cut cutGrid(const Mask& mask, int count, std::uint64_t seed);

}  // namespace artgen::pictures
