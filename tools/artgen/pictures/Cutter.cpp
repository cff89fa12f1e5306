// Jigsaw cutting: knobbed edges, face labelling by exact scanlines, and the grid chosen for an object.
#include "pictures/Cutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace artgen::pictures {

namespace {

// The left half of a knob in knob units: u along the edge from the knob's centre, v off the edge. Each
// row is one cubic (two control points, end point) after the start point (-1, 0); the right half mirrors it.
constexpr std::array<std::array<Pt, 3>, 3> kKnobHalf = {{
    {{{-0.6, 0}, {-0.35, 0.25}, {-0.45, 0.55}}},
    {{{-0.55, 0.75}, {-0.8, 0.8}, {-0.8, 1.05}}},
    {{{-0.8, 1.35}, {-0.45, 1.55}, {0, 1.55}}},
}};
// Straight segments per cubic; a knob has six cubics, so it becomes 48 segments.
constexpr int kCubicSteps = 8;

// Evaluates the cubic in Bernstein form. At t = 1 the first three weights are zero and the result
// is exactly p3, so consecutive cubics join without a gap.
Pt cubicAt(Pt p0, Pt p1, Pt p2, Pt p3, double t) {
    const double s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Skips a point equal to the last one, so chains that share an end point can be joined without a
// zero-length segment. The exact comparison works because shared corners are copies of the same
// value.
void push(Polyline& out, Pt p) {
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) {
        out.push_back(p);
    }
}

}  // namespace

// Appends the path from a to b, both included, to whatever `out` already holds. With a null knob
// or size 0 it is a straight line. With a knob, a and b must differ, because the direction is
// divided by the length. A knob of size 30 has a base 60 wide and stands 46.5 off the edge.
void appendEdge(Polyline& out, Pt a, Pt b, const Knob* knob) {
    push(out, a);
    if (knob != nullptr && knob->size > 0) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        const Pt t{dx / len, dy / len};
        // For an edge running right, t is (1, 0) and side +1 gives n = (0, -1), which points up on
        // the screen; side -1 turns the knob to the other face.
        const Pt n{t.y * knob->side, -t.x * knob->side};  // left of the direction for side +1 (y down)
        const Pt c{a.x + dx * knob->at, a.y + dy * knob->at};
        // Takes knob units to the picture: x runs along the edge from the knob's centre, y away
        // from it, both scaled by the knob's size.
        const auto map = [&](Pt k) {
            return Pt{c.x + (t.x * k.x + n.x * k.y) * knob->size, c.y + (t.y * k.x + n.y * k.y) * knob->size};
        };
        // The six cubics: the left half as listed, then the right half mirrored and walked backwards.
        std::array<std::array<Pt, 4>, 6> cubics{};
        Pt start{-1, 0};
        for (int i = 0; i < 3; ++i) {
            cubics[i] = {start, kKnobHalf[i][0], kKnobHalf[i][1], kKnobHalf[i][2]};
            start = kKnobHalf[i][2];
        }
        // Mirroring negates x, and reversing the four points keeps the path running forwards.
        // Starting with the last left cubic, the right half begins at the top (0, 1.55), where the
        // left half stopped, and ends on the edge at (1, 0).
        for (int i = 0; i < 3; ++i) {
            const auto& l = cubics[2 - i];
            const auto m = [](Pt p) { return Pt{-p.x, p.y}; };
            cubics[3 + i] = {m(l[3]), m(l[2]), m(l[1]), m(l[0])};
        }
        push(out, map(cubics[0][0]));
        for (const auto& cb : cubics) {
            // Counting starts at 1 because the start of each cubic is the end of the one before;
            // the very first start is pushed above.
            for (int s = 1; s <= kCubicSteps; ++s) {
                push(out, map(cubicAt(cb[0], cb[1], cb[2], cb[3], static_cast<double>(s) / kCubicSteps)));
            }
        }
    }
    push(out, b);
}

// Fills each face as a polygon by the even-odd rule, sampling at pixel centres, and stores the
// face index as the label; -1 means no face. Edges are shared between neighbouring faces, and the
// half-open intervals below give a centre on a common border to exactly one of them. It throws
// when two faces claim a pixel or when a pixel of the object is left over, so a returned cut
// covers the object exactly once.
Cut labelFaces(const FaceGraph& graph, const Mask& mask) {
    Cut cut;
    cut.w = mask.w;
    cut.h = mask.h;
    cut.count = static_cast<int>(graph.faces.size());
    // Labels are stored as signed bytes with -1 for none, so the index has to fit in 0 to 127.
    if (cut.count > 127) {
        throw std::runtime_error("too many faces");
    }
    cut.label.assign(static_cast<size_t>(mask.w) * mask.h, -1);
    // One list per pixel row, emptied for each face rather than allocated again.
    std::vector<std::vector<double>> crossings(mask.h);
    for (int f = 0; f < cut.count; ++f) {
        Polyline poly;
        for (const FaceGraph::Use& use : graph.faces[f]) {
            const Polyline& e = graph.edges[use.edge];
            // A face walks a shared edge in its own direction. The corner where two edges meet is
            // dropped once by push.
            if (use.reversed) {
                for (auto it = e.rbegin(); it != e.rend(); ++it) {
                    push(poly, *it);
                }
            } else {
                for (const Pt& p : e) {
                    push(poly, p);
                }
            }
        }
        for (auto& row : crossings) {
            row.clear();
        }
        for (size_t i = 0; i < poly.size(); ++i) {
            // The modulo closes the polygon from its last point back to the first. If those
            // coincide, the segment has no height and is skipped.
            Pt a = poly[i], b = poly[(i + 1) % poly.size()];
            // A horizontal segment crosses no scanline, and its zero height would be a divisor
            // below.
            if (a.y == b.y) {
                continue;
            }
            if (a.y > b.y) {
                std::swap(a, b);  // the same arithmetic for both faces that share this segment
            }
            // The first row whose centre is at or below the segment's upper end. Rows count while
            // the centre lies in [a.y, b.y), so a vertex exactly on a scanline is counted once: at
            // y = 2.5 the segment starting there includes row 2 and the one ending there does not.
            const int first = std::max(0, static_cast<int>(std::ceil(a.y - 0.5)));
            for (int y = first; y < mask.h && y + 0.5 < b.y; ++y) {
                const double yc = y + 0.5;
                if (yc < a.y) {
                    continue;
                }
                // Where the segment meets the row's centre line. Since the ends are ordered by y
                // first, both faces on this segment get the identical number, with no rounding
                // difference between them.
                crossings[y].push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        for (int y = 0; y < mask.h; ++y) {
            auto& row = crossings[y];
            std::sort(row.begin(), row.end());
            // Sorted crossings pair up as entry and exit. The face covers pixels whose centres lie
            // in [entry, exit): crossings at 3.2 and 6.5 give x0 = 3 and x1 = 6, thus pixels 3, 4
            // and 5, and pixel 6 is left to the neighbour.
            for (size_t k = 0; k + 1 < row.size(); k += 2) {
                const int x0 = std::max(0, static_cast<int>(std::ceil(row[k] - 0.5)));
                const int x1 = std::min(mask.w, static_cast<int>(std::ceil(row[k + 1] - 0.5)));
                for (int x = x0; x < x1; ++x) {
                    std::int8_t& l = cut.label[static_cast<size_t>(y) * mask.w + x];
                    // A pixel already taken means that two faces overlap, for instance where a
                    // knob runs across another edge.
                    if (l != -1) {
                        throw std::runtime_error("pieces overlap at pixel " + std::to_string(x) + "," +
                                                 std::to_string(y));
                    }
                    l = static_cast<std::int8_t>(f);
                }
            }
        }
    }
    // Even the faintest pixel of the object needs a piece, otherwise it would vanish from the
    // assembled picture. Transparent pixels inside a face are labelled as well.
    for (int y = 0; y < mask.h; ++y) {
        for (int x = 0; x < mask.w; ++x) {
            if (mask.at(x, y) != 0 && cut.at(x, y) < 0) {
                throw std::runtime_error("object pixel " + std::to_string(x) + "," + std::to_string(y) +
                                         " is in no piece");
            }
        }
    }
    for (size_t e = 0; e < graph.edges.size(); ++e) {
        // The outer frame is not a cut, so only edges between two pieces are kept for drawing.
        if (graph.interior[e]) {
            cut.lines.push_back(graph.edges[e]);
        }
    }
    return cut;
}

namespace {

// The 8-connected parts of each piece's pixels that are not fully transparent, each as its pixel indices.
std::vector<std::vector<size_t>> pieceParts(const Cut& cut, const Mask& mask) {
    const int w = cut.w, h = cut.h;
    const auto idx = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    // Here a pixel counts as soon as its alpha is above zero, unlike in findSlivers, which asks
    // for kSolid.
    const auto solid = [&](int x, int y) { return mask.at(x, y) != 0 && cut.at(x, y) >= 0; };
    std::vector<std::uint8_t> seen(static_cast<size_t>(w) * h, 0);
    std::vector<std::vector<size_t>> comps;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y) || seen[idx(x, y)]) {
                continue;
            }
            const int piece = cut.at(x, y);
            std::vector<size_t> pixels{idx(x, y)};
            seen[idx(x, y)] = 1;
            // The list of pixels is also the queue of the flood fill: it grows while the loop
            // walks it, hence the index instead of an iterator. A part holds pixels of one piece
            // only, so callers may read the label of its first pixel for the whole part.
            for (size_t k = 0; k < pixels.size(); ++k) {
                const int px = static_cast<int>(pixels[k] % w), py = static_cast<int>(pixels[k] / w);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && !seen[idx(nx, ny)] && solid(nx, ny) &&
                            cut.at(nx, ny) == piece) {
                            seen[idx(nx, ny)] = 1;
                            pixels.push_back(idx(nx, ny));
                        }
                    }
                }
            }
            comps.push_back(std::move(pixels));
        }
    }
    return comps;
}

}  // namespace

namespace {

constexpr std::uint8_t kSolid = 128;  // alpha from which a pixel counts for slivers
constexpr int kSliverRadius = 4;      // half the side of the square a sliver is too thin for
constexpr int kAlongCut = 2;          // how near another piece a sliver's pixel lies
// Thin parts with fewer pixels than this are left where they are.
constexpr std::size_t kSliverArea = 40;

// `in` shrunk (erode) or grown (dilate) by the square of half side r, as a separable minimum or maximum.
std::vector<std::uint8_t> squareFilter(const std::vector<std::uint8_t>& in, int w, int h, int r, bool erode) {
    // Works on 0 and 1 values. A square's minimum or maximum can be taken along x and then along
    // y, which costs two runs of 2r + 1 reads per pixel instead of a full square.
    std::vector<std::uint8_t> rows(in.size()), out(in.size());
    const auto pass = [&](const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, bool alongX) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t v = erode ? 1 : 0;
                for (int d = -r; d <= r; ++d) {
                    const int nx = alongX ? x + d : x, ny = alongX ? y : y + d;
                    const bool inside = nx >= 0 && ny >= 0 && nx < w && ny < h;
                    // Outside the array counts as empty, so erosion also eats inwards from the
                    // array's border. That lets the caller pass just a piece's box.
                    const std::uint8_t f = inside ? from[static_cast<size_t>(ny) * w + nx] : 0;
                    v = erode ? std::min(v, f) : std::max(v, f);
                }
                to[static_cast<size_t>(y) * w + x] = v;
            }
        }
    };
    pass(in, rows, true);
    pass(rows, out, false);
    return out;
}

}  // namespace

// Finds strips of a piece that are too thin to look right beside a cut. For each piece it removes
// what a 9 by 9 square cannot fit into, then keeps a removed part if it has at least kSliverArea
// pixels, does not join two thick parts, and lies at least half along another piece. The labels
// are only read; finishCut does the moving.
std::vector<Sliver> findSlivers(const Cut& cut, const Mask& mask) {
    const int w = cut.w, h = cut.h;
    const auto idx = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    // The piece of a pixel by global index, or -1 when the pixel is too faint to count.
    const auto solidOf = [&](size_t i) { return mask.alpha[i] >= kSolid ? cut.label[i] : -1; };
    // Each piece's box, so that its square filters run over its own pixels only.
    std::vector<std::array<int, 4>> boxes(static_cast<size_t>(cut.count), {w, h, -1, -1});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int piece = solidOf(idx(x, y));
            if (piece >= 0) {
                auto& b = boxes[static_cast<size_t>(piece)];
                // Smallest x and y, then largest x and y, the latter inclusive. The starting
                // values are inverted, so a piece without solid pixels keeps b[2] below b[0] and
                // is skipped later.
                b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
            }
        }
    }
    std::vector<Sliver> slivers;
    for (int piece = 0; piece < cut.count; ++piece) {
        const auto& b = boxes[static_cast<size_t>(piece)];
        if (b[2] < b[0]) {
            continue;
        }
        const int bx = b[0], by = b[1], bw = b[2] - b[0] + 1, bh = b[3] - b[1] + 1;
        // Index within the piece's box; `idx` is the index in the whole image, and the two must
        // not be mixed.
        const auto local = [&](int x, int y) { return static_cast<size_t>(y) * bw + x; };
        std::vector<std::uint8_t> in(static_cast<size_t>(bw) * bh, 0);
        for (int y = 0; y < bh; ++y) {
            for (int x = 0; x < bw; ++x) {
                in[local(x, y)] = solidOf(idx(x + bx, y + by)) == piece;
            }
        }
        // Eroding and then growing back leaves the places where the square fits. A long strip 8
        // pixels wide disappears, while one 9 pixels wide shrinks to a line and returns at full
        // width.
        const auto opened =
            squareFilter(squareFilter(in, bw, bh, kSliverRadius, true), bw, bh, kSliverRadius, false);
        std::vector<std::uint8_t> thin(in.size(), 0);
        for (size_t i = 0; i < in.size(); ++i) {
            thin[i] = in[i] && !opened[i];
        }
        // The piece's thick parts, numbered: a thin part between two of them (a knob's neck) is no sliver.
        std::vector<int> thick(in.size(), -1);
        int thickCount = 0;
        for (size_t start = 0; start < in.size(); ++start) {
            if (!opened[start] || thick[start] >= 0) {
                continue;
            }
            // Flood fill over one thick region. A pixel gets its number when it is pushed, so it
            // enters the stack once.
            std::vector<size_t> stack{start};
            thick[start] = thickCount;
            while (!stack.empty()) {
                const size_t q = stack.back();
                stack.pop_back();
                const int px = static_cast<int>(q % bw), py = static_cast<int>(q / bw);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx >= 0 && ny >= 0 && nx < bw && ny < bh && opened[local(nx, ny)] &&
                            thick[local(nx, ny)] < 0) {
                            thick[local(nx, ny)] = thickCount;
                            stack.push_back(local(nx, ny));
                        }
                    }
                }
            }
            ++thickCount;
        }
        for (size_t start = 0; start < thin.size(); ++start) {
            if (!thin[start]) {
                continue;
            }
            // Gathers one connected thin part, clearing each pixel as it is taken so that the
            // outer scan does not start on it again.
            std::vector<size_t> part{start};
            thin[start] = 0;
            for (size_t k = 0; k < part.size(); ++k) {
                const int px = static_cast<int>(part[k] % bw), py = static_cast<int>(part[k] / bw);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx >= 0 && ny >= 0 && nx < bw && ny < bh && thin[local(nx, ny)]) {
                            thin[local(nx, ny)] = 0;
                            part.push_back(local(nx, ny));
                        }
                    }
                }
            }
            if (part.size() < kSliverArea) {
                continue;
            }
            // Looks at the thick regions around the part. `touched` holds the number met last, and
            // meeting a different one proves a bridge. Moving a bridge would tear the piece, for
            // example a knob's head from its body.
            int touched = -1;
            bool bridge = false;
            for (size_t k = 0; k < part.size() && !bridge; ++k) {
                const int px = static_cast<int>(part[k] % bw), py = static_cast<int>(part[k] / bw);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= bw || ny >= bh || thick[local(nx, ny)] < 0) {
                            continue;
                        }
                        bridge = bridge || (touched >= 0 && thick[local(nx, ny)] != touched);
                        touched = thick[local(nx, ny)];
                    }
                }
            }
            if (bridge) {
                continue;
            }
            Sliver sliver{piece, {}};
            std::size_t along = 0;
            for (size_t p : part) {
                const int px = static_cast<int>(p % bw) + bx, py = static_cast<int>(p / bw) + by;
                sliver.pixels.push_back(idx(px, py));
                // Is a solid pixel of another piece within kAlongCut pixels? The loops stop at the
                // first one.
                bool near = false;
                for (int dy = -kAlongCut; dy <= kAlongCut && !near; ++dy) {
                    for (int dx = -kAlongCut; dx <= kAlongCut && !near; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h) {
                            const int other = solidOf(idx(nx, ny));
                            near = other >= 0 && other != piece;
                        }
                    }
                }
                along += near;
            }
            // At least half the part has to run beside another piece: 25 pixels of a part of 50. A
            // thin bit of the object itself, away from the cut, stays with its piece.
            if (along * 2 >= part.size()) {
                slivers.push_back(std::move(sliver));
            }
        }
    }
    return slivers;
}

// Tidies a labelled cut in three steps whose order matters: small loose parts go to a neighbour,
// slivers are then searched on the updated labels, and nearCut is worked out last from the final
// ones. `allowed(piece, x, y)` may refuse a pixel to a new piece. Only labels and nearCut change;
// cut.lines keeps the edges as they were drawn.
void finishCut(Cut& cut, const Mask& mask, const std::function<bool(int, int, int)>& allowed) {
    const int w = cut.w, h = cut.h;
    const auto idx = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    const auto solid = [&](int x, int y) { return mask.at(x, y) != 0 && cut.at(x, y) >= 0; };
    const std::vector<std::vector<size_t>> comps = pieceParts(cut, mask);
    std::vector<int> pieceArea(cut.count, 0);
    for (const auto& c : comps) {
        pieceArea[cut.label[c[0]]] += static_cast<int>(c.size());
    }
    std::vector<size_t> largest(cut.count, 0);
    std::vector<int> largestId(cut.count, -1);
    for (size_t c = 0; c < comps.size(); ++c) {
        const int piece = cut.label[comps[c][0]];
        // The strict comparison keeps the first of equally large parts, so exactly one part per
        // piece counts as its main one.
        if (comps[c].size() > largest[piece]) {
            largest[piece] = comps[c].size();
            largestId[piece] = static_cast<int>(c);
        }
    }
    for (size_t c = 0; c < comps.size(); ++c) {
        const int piece = cut.label[comps[c][0]];
        // The main part never moves, so this step cannot empty a piece. Other parts move only up
        // to a quarter of the piece's area: with 1000 pixels, a part of 250 may go and one of 251
        // stays. The areas are those from before the first move.
        if (static_cast<int>(c) == largestId[piece] ||
            comps[c].size() * 4 > static_cast<size_t>(pieceArea[piece])) {
            continue;
        }
        // Counts contacts between the part and each other piece. A neighbour touching several
        // pixels of the part counts each time, so a longer common border weighs more.
        std::vector<int> touches(cut.count, 0);
        for (size_t p : comps[c]) {
            const int px = static_cast<int>(p % w), py = static_cast<int>(p / w);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && solid(nx, ny) && cut.at(nx, ny) != piece) {
                        ++touches[cut.at(nx, ny)];
                    }
                }
            }
        }
        // On a tie the lowest piece number wins. Zero contacts mean that the part stands alone,
        // and it keeps its piece.
        const int to = static_cast<int>(std::max_element(touches.begin(), touches.end()) - touches.begin());
        if (touches[to] == 0) {
            continue;
        }
        // The part moves as a whole or not at all; one refused pixel keeps it in place.
        bool ok = true;
        for (size_t p : comps[c]) {
            ok = ok && allowed(to, static_cast<int>(p % w), static_cast<int>(p / w));
        }
        if (ok) {
            for (size_t p : comps[c]) {
                cut.label[p] = static_cast<std::int8_t>(to);
            }
        }
    }
    // Each sliver to the piece whose opaque pixels lie most near it.
    for (const Sliver& sliver : findSlivers(cut, mask)) {
        // Votes by solid pixels within kAlongCut, the same reach findSlivers used to decide that
        // the strip lies along a cut. The sliver's own piece has no vote.
        std::vector<int> near(cut.count, 0);
        for (size_t p : sliver.pixels) {
            const int px = static_cast<int>(p % w), py = static_cast<int>(p / w);
            for (int dy = -kAlongCut; dy <= kAlongCut; ++dy) {
                for (int dx = -kAlongCut; dx <= kAlongCut; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && mask.at(nx, ny) >= kSolid &&
                        cut.at(nx, ny) >= 0 && cut.at(nx, ny) != sliver.piece) {
                        ++near[cut.at(nx, ny)];
                    }
                }
            }
        }
        const int to = static_cast<int>(std::max_element(near.begin(), near.end()) - near.begin());
        // Without a single vote `to` would merely be piece 0, so the strip stays. As with loose
        // parts, one refused pixel also stops the move.
        bool ok = near[to] > 0;
        for (size_t p : sliver.pixels) {
            ok = ok && allowed(to, static_cast<int>(p % w), static_cast<int>(p / w));
        }
        if (!ok) {
            continue;
        }
        for (size_t p : sliver.pixels) {
            cut.label[p] = static_cast<std::int8_t>(to);
        }
        // The faint edge of the strip goes with it.
        for (size_t p : sliver.pixels) {
            const int px = static_cast<int>(p % w), py = static_cast<int>(p / w);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    // Soft edge pixels were not part of the sliver, and left behind they would
                    // stay as a faint fringe of the old piece. Each is asked for on its own, so a
                    // refusal here holds back that pixel only.
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && mask.at(nx, ny) < kSolid &&
                        cut.at(nx, ny) == sliver.piece && allowed(to, nx, ny)) {
                        cut.label[idx(nx, ny)] = static_cast<std::int8_t>(to);
                    }
                }
            }
        }
    }
    // Pixels of the object next to a pixel of another piece, grown by three pixels.
    constexpr int kGrow = 3;
    std::vector<std::uint8_t> edge(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y)) {
                continue;
            }
            // The test is mutual, so pixels on both sides of a cut are marked. The inner break
            // leaves one loop, and the condition on the outer loop ends the other.
            for (int dy = -1; dy <= 1 && !edge[idx(x, y)]; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && solid(nx, ny) &&
                        cut.at(nx, ny) != cut.at(x, y)) {
                        edge[idx(x, y)] = 1;
                        break;
                    }
                }
            }
        }
    }
    // Grows the marks in x here and in y below, together a square of 7 by 7: an edge pixel at x =
    // 10 marks columns 7 to 13. The growth is not limited to the object, so nearCut can include
    // pixels outside it.
    std::vector<std::uint8_t> rows(edge.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int d = -kGrow; d <= kGrow && !rows[idx(x, y)]; ++d) {
                const int nx = x + d;
                rows[idx(x, y)] = nx >= 0 && nx < w && edge[idx(nx, y)];
            }
        }
    }
    cut.nearCut.assign(edge.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int d = -kGrow; d <= kGrow && !cut.nearCut[idx(x, y)]; ++d) {
                const int ny = y + d;
                cut.nearCut[idx(x, y)] = ny >= 0 && ny < h && rows[idx(x, ny)];
            }
        }
    }
}

namespace {

constexpr std::uint8_t kOpaque = 96;  // alpha from which a pixel counts as the object's
constexpr double kMinAcross = 120;    // wished-for least width and height of a piece's opaque part
constexpr double kBorder = 2;         // the outer frame of the faces lies this far outside the image

// Opaque-pixel counts with prefix sums along columns and along rows.
class MassMap {
  public:
    explicit MassMap(const Mask& m) : w_(m.w), h_(m.h) {
        // Each array has one extra leading zero per column or row, so the count of a range is a
        // single subtraction. A column with opaque flags 1, 0, 1, 1 is stored as 0, 1, 1, 2, 3,
        // and its rows [1, 4) hold 3 - 1 = 2.
        col_.assign(static_cast<size_t>(h_ + 1) * w_, 0);
        row_.assign(static_cast<size_t>(h_) * (w_ + 1), 0);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const int o = m.at(x, y) >= kOpaque ? 1 : 0;
                col_[static_cast<size_t>(y + 1) * w_ + x] = col_[static_cast<size_t>(y) * w_ + x] + o;
                row_[static_cast<size_t>(y) * (w_ + 1) + x + 1] =
                    row_[static_cast<size_t>(y) * (w_ + 1) + x] + o;
            }
        }
    }
    int w() const { return w_; }
    int h() const { return h_; }
    // Opaque pixels of column x within rows [y0, y1), and of row y within columns [x0, x1).
    int colMass(int x, int y0, int y1) const {
        // No bounds are checked: the caller passes 0 <= y0 <= y1 <= h, which the planning code
        // gets through clampInt.
        return col_[static_cast<size_t>(y1) * w_ + x] - col_[static_cast<size_t>(y0) * w_ + x];
    }
    int rowMass(int y, int x0, int x1) const {
        return row_[static_cast<size_t>(y) * (w_ + 1) + x1] - row_[static_cast<size_t>(y) * (w_ + 1) + x0];
    }

  private:
    int w_, h_;
    std::vector<int> col_, row_;
};

// Rounds first and clamps second, so a fractional border becomes a valid index for the MassMap
// sums.
int clampInt(double v, int lo, int hi) {
    return std::clamp(static_cast<int>(std::lround(v)), lo, hi);
}

// Where the cumulative mass reaches each of k/parts of the total (k = 1 .. parts-1), over positions
// 0 .. masses.size(), interpolated within a position.
std::vector<double> quantiles(const std::vector<int>& masses, int parts) {
    // For masses 2, 4, 4 in two parts the goal is 5: the first position brings 2, the second would
    // pass the goal, so the cut lies (5 - 2) / 4 into it, at 1.75.
    double total = 0;
    for (int m : masses) {
        total += m;
    }
    std::vector<double> out;
    double cum = 0;
    size_t i = 0;
    for (int k = 1; k < parts; ++k) {
        const double want = total * k / parts;
        // The goals rise with k, so position and running sum carry over from one cut to the next.
        while (i < masses.size() && cum + masses[i] < want) {
            cum += masses[i];
            ++i;
        }
        // An empty position has nothing to interpolate, so the cut falls on its start; this also
        // avoids dividing by zero when no mass exists at all.
        const double frac = i < masses.size() && masses[i] > 0 ? (want - cum) / masses[i] : 0;
        out.push_back(static_cast<double>(i) + frac);
    }
    return out;
}

// One row of the grid: its band [y0, y1), the opaque extent of the band, and the column cuts (interior).
struct PlanRow {
    double y0 = 0, y1 = 0;
    double xa = 0, xb = 0;
    // Cuts between neighbouring cells, one fewer than the row has columns.
    std::vector<double> cuts;
};
// The cost stays infinite until planCost has judged the plan.
struct Plan {
    std::vector<PlanRow> rows;
    double cost = std::numeric_limits<double>::infinity();
};

struct Extent {
    int lo = 0, hi = 0;  // [lo, hi)
    int mass = 0;
};

// Measures the opaque pixels of a band per column and finds how far the object reaches in it.
// `masses` may be null; otherwise it is resized and filled for quantiles.
Extent bandColumns(const MassMap& mm, int y0, int y1, std::vector<int>* masses) {
    Extent e{mm.w(), 0, 0};
    if (masses != nullptr) {
        masses->assign(mm.w(), 0);
    }
    for (int x = 0; x < mm.w(); ++x) {
        const int m = mm.colMass(x, y0, y1);
        if (masses != nullptr) {
            (*masses)[x] = m;
        }
        e.mass += m;
        // A single opaque pixel in a column does not widen the extent, so specks do not pull the
        // columns outwards.
        if (m >= 2) {
            e.lo = std::min(e.lo, x);
            e.hi = std::max(e.hi, x + 1);
        }
    }
    // A band with no such column is treated as full width, which keeps later widths above zero.
    if (e.hi <= e.lo) {
        e = {0, mm.w(), e.mass};
    }
    return e;
}

// The cost of a plan: pieces too thin, too empty or too unequal, and cells far from square.
double planCost(const MassMap& mm, const Plan& plan, int count, double meanMass) {
    double cost = 0;
    for (const PlanRow& row : plan.rows) {
        const int y0 = clampInt(row.y0, 0, mm.h()), y1 = clampInt(row.y1, 0, mm.h());
        // The outer cells reach to the image's edges here, not to xa and xb, just as the real
        // faces do.
        std::vector<double> xs{0};
        xs.insert(xs.end(), row.cuts.begin(), row.cuts.end());
        xs.push_back(mm.w());
        for (size_t j = 0; j + 1 < xs.size(); ++j) {
            const int x0 = clampInt(xs[j], 0, mm.w()), x1 = clampInt(xs[j + 1], 0, mm.w());
            // The bounds start inverted, so a cell in which no row or column counts is recognised
            // by hx <= lx or hy <= ly.
            int mass = 0, lx = x1, hx = x0, ly = y1, hy = y0;
            for (int x = x0; x < x1; ++x) {
                const int m = mm.colMass(x, y0, y1);
                mass += m;
                if (m >= 2) {
                    lx = std::min(lx, x);
                    hx = std::max(hx, x + 1);
                }
            }
            for (int y = y0; y < y1; ++y) {
                if (mm.rowMass(y, x0, x1) >= 2) {
                    ly = std::min(ly, y);
                    hy = std::max(hy, y + 1);
                }
            }
            // Mass relative to an equal split, with 1 as the ideal. A nearly empty cell gets a
            // flat 100, which outweighs the other terms and avoids a logarithm of zero.
            const double share = mass / meanMass;
            if (share < 0.05 || hx <= lx || hy <= ly) {
                cost += 100;
                continue;
            }
            const double cw = hx - lx, ch = hy - ly;
            const double across = std::min(cw, ch);
            // The penalty grows linearly below the wished size: a cell 90 across costs 8 * 30 /
            // 120 = 2.
            if (across < kMinAcross) {
                cost += 8 * (kMinAcross - across) / kMinAcross;
            }
            if (share < 0.5) {
                cost += 10 * (0.5 - share);
            }
            // Deviation from an equal share counts in both directions. The logarithm treats wide
            // and tall alike: 2:1 and 1:2 both cost about 0.42.
            cost += (share - 1) * (share - 1) + 0.6 * std::abs(std::log(cw / ch));
        }
    }
    return cost / count;
}

// The plans tried, cheapest first by their cells' cost.
std::vector<Plan> rankedPlans(const MassMap& mm, int count) {
    std::vector<int> rowMasses(mm.h());
    double total = 0;
    for (int y = 0; y < mm.h(); ++y) {
        rowMasses[y] = mm.rowMass(y, 0, mm.w());
        total += rowMasses[y];
    }
    // Without opaque pixels the mean mass would be zero, and planCost divides by it.
    if (total <= 0) {
        throw std::runtime_error("the object has no opaque pixels");
    }
    const double meanMass = total / count;
    // 0 spaces the cuts evenly, 1 places them so that the parts hold equal mass, and 0.5 lies
    // midway. Rows and columns are blended independently, so each row count yields nine plans.
    constexpr std::array<double, 3> blends = {0, 0.5, 1};
    std::vector<Plan> plans;
    std::vector<int> colMasses;
    for (int rows = 1; rows <= count; ++rows) {
        const std::vector<double> qy = quantiles(rowMasses, rows);
        for (double by : blends) {
            std::vector<double> ys{0};
            for (int k = 1; k < rows; ++k) {
                ys.push_back((1 - by) * mm.h() * k / rows + by * qy[k - 1]);
            }
            ys.push_back(mm.h());
            // Columns go one by one to the row whose cells are widest for their height.
            std::vector<Extent> ext(rows);
            // Each row starts with one column, and the remaining count - rows are handed out, so
            // the cells add up to count. Two rows 100 high, with extents 400 and 200 and five
            // pieces, end with 3 and 2 columns; on a tie the upper row is served first.
            std::vector<int> cols(rows, 1);
            for (int i = 0; i < rows; ++i) {
                ext[i] = bandColumns(mm, clampInt(ys[i], 0, mm.h()), clampInt(ys[i + 1], 0, mm.h()), nullptr);
            }
            for (int extra = count - rows; extra > 0; --extra) {
                int pick = 0;
                double widest = -1;
                for (int i = 0; i < rows; ++i) {
                    const double cellW = static_cast<double>(ext[i].hi - ext[i].lo) / cols[i];
                    const double ratio = cellW / std::max(1.0, ys[i + 1] - ys[i]);
                    if (ratio > widest) {
                        widest = ratio;
                        pick = i;
                    }
                }
                ++cols[pick];
            }
            for (double bx : blends) {
                Plan plan;
                for (int i = 0; i < rows; ++i) {
                    PlanRow row;
                    row.y0 = ys[i];
                    row.y1 = ys[i + 1];
                    const Extent e =
                        bandColumns(mm, clampInt(row.y0, 0, mm.h()), clampInt(row.y1, 0, mm.h()), &colMasses);
                    row.xa = e.lo;
                    row.xb = e.hi;
                    // The last bandColumns call filled colMasses for this very row, so the
                    // quantiles belong to its band.
                    const std::vector<double> qx = quantiles(colMasses, cols[i]);
                    for (int j = 1; j < cols[i]; ++j) {
                        row.cuts.push_back((1 - bx) *
                                               (e.lo + (e.hi - e.lo) * static_cast<double>(j) / cols[i]) +
                                           bx * qx[j - 1]);
                    }
                    plan.rows.push_back(std::move(row));
                }
                plan.cost = planCost(mm, plan, count, meanMass);
                plans.push_back(std::move(plan));
            }
        }
    }
    // A stable sort keeps the order of creation among equal costs, so the same object always gets
    // the same ranking.
    std::stable_sort(plans.begin(), plans.end(),
                     [](const Plan& a, const Plan& b) { return a.cost < b.cost; });
    return plans;
}

// A knob for an edge of length `len` between cells whose sizes across it are `roomA` and `roomB`, or
// none when the edge is too short for one.
Knob* makeKnob(Rng& rng, double len, double roomA, double roomB, Knob& storage) {
    // The smallest limit wins: 30 pixels, 21% of the edge, or 18% of either cell. With its height
    // of 1.55 sizes and the random factor of up to 1.05, a knob reaches less than 30% into a cell.
    // An edge of 100 between cells of 150 gives min(30, 21, 27) = 21.
    const double size = std::min({30.0, 0.21 * len, 0.18 * roomA, 0.18 * roomB});
    storage.at = 0.5 + rng.uniform(-0.06, 0.06);
    storage.size = size * rng.uniform(0.9, 1.05);
    storage.side = rng.sign();
    // The random numbers are drawn before this test, so a rejected knob uses up as many as an
    // accepted one. The result points into `storage`, which the next call overwrites, so it must
    // be used at once.
    return len >= 56 && size >= 9 ? &storage : nullptr;
}

// The cost of a finished cut, by the same measures as planCost but on the real pieces.
double cutCost(const Cut& cut, const Mask& mask) {
    // The boxes include faint pixels, while the mass counts only those from kOpaque. x0 and y0
    // start at the far side, so a piece without pixels is found by x1 <= x0.
    std::vector<int> mass(cut.count, 0), x0(cut.count, cut.w), y0(cut.count, cut.h), x1(cut.count, 0),
        y1(cut.count, 0);
    double total = 0;
    for (int y = 0; y < cut.h; ++y) {
        for (int x = 0; x < cut.w; ++x) {
            const int l = cut.at(x, y);
            if (l < 0 || mask.at(x, y) == 0) {
                continue;
            }
            x0[l] = std::min(x0[l], x);
            y0[l] = std::min(y0[l], y);
            x1[l] = std::max(x1[l], x + 1);
            y1[l] = std::max(y1[l], y + 1);
            if (mask.at(x, y) >= kOpaque) {
                ++mass[l];
                ++total;
            }
        }
    }
    double cost = 0;
    for (int l = 0; l < cut.count; ++l) {
        if (x1[l] <= x0[l] || mass[l] == 0) {
            cost += 100;
            continue;
        }
        const double share = mass[l] * cut.count / total;
        const double cw = x1[l] - x0[l], ch = y1[l] - y0[l], across = std::min(cw, ch);
        if (across < kMinAcross) {
            cost += 8 * (kMinAcross - across) / kMinAcross;
        }
        if (share < 0.5) {
            cost += 10 * (0.5 - share);
        }
        cost += (share - 1) * (share - 1) + 0.6 * std::abs(std::log(cw / ch));
    }
    // A piece in several sizeable parts (a bit of the object cut off from the rest) reads badly.
    std::vector<size_t> area(cut.count, 0), parts(cut.count, 0);
    const auto comps = pieceParts(cut, mask);
    for (const auto& c : comps) {
        area[cut.label[c[0]]] += c.size();
    }
    for (const auto& c : comps) {
        const int l = cut.label[c[0]];
        // A part counts as sizeable above 2% of the piece's area. The first one is free and each
        // further one adds 3, so a piece in three such parts costs 6 more.
        if (c.size() * 50 > area[l] && ++parts[l] > 1) {
            cost += 3;
        }
    }
    return cost / cut.count;
}

// Declared ahead because cutGrid calls it and the definition follows further down.
Cut cutPlan(const Mask& mask, const Plan& plan, std::uint64_t seed);

}  // namespace

// Chooses in two stages. Plans are first ranked by the cheap estimate on straight cells, then the
// best ten are really cut, with slants, knobs and tidying, and judged again by cutCost. The
// estimate's favourite can therefore lose to a later plan. Each trial uses the same seed, so the
// result depends only on mask, count and seed. An exception from a trial cut is passed on to the
// caller.
Cut cutGrid(const Mask& mask, int count, std::uint64_t seed) {
    const MassMap mm(mask);
    const std::vector<Plan> plans = rankedPlans(mm, count);
    constexpr size_t kTried = 10;
    Cut best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < plans.size() && i < kTried; ++i) {
        Cut cut = cutPlan(mask, plans[i], seed);
        const double cost = cutCost(cut, mask);
        // A later plan has to be clearly cheaper, so rounding noise cannot replace an earlier one.
        if (cost < bestCost - 1e-9) {
            bestCost = cost;
            best = std::move(cut);
        }
    }
    return best;
}

namespace {

Cut cutPlan(const Mask& mask, const Plan& plan, std::uint64_t seed) {
    // Every random choice of the cut comes from this one generator in a fixed order. Adding,
    // dropping or moving a draw changes the cuts that existing seeds produce.
    Rng rng(seed);
    const int rows = static_cast<int>(plan.rows.size());
    const double left = -kBorder, right = mask.w + kBorder;

    // Vertical cut ends: a slight slant, and cuts of neighbouring rows meeting at one point when close.
    std::vector<std::vector<double>> tops(rows), bottoms(rows);
    for (int i = 0; i < rows; ++i) {
        for (double x : plan.rows[i].cuts) {
            // The two ends shift separately by up to 5 pixels, so before any merging a cut leans
            // by at most 10.
            tops[i].push_back(x + rng.uniform(-5, 5));
            bottoms[i].push_back(x + rng.uniform(-5, 5));
        }
    }
    for (int i = 0; i + 1 < rows; ++i) {
        for (double& b : bottoms[i]) {
            for (double& t : tops[i + 1]) {
                // Cuts that almost meet would leave a tiny edge between them. Both get the
                // identical value, for instance 200 and 212 become 206, so that unique below
                // merges them into one breakpoint.
                if (std::abs(b - t) < 18) {
                    b = t = (b + t) / 2;
                }
            }
        }
    }

    // Horizontal lines 0 (top border) .. rows (bottom border), each a chain of breakpoints.
    std::vector<std::vector<Pt>> bps(rows + 1);
    for (int k = 0; k <= rows; ++k) {
        std::vector<double> xs{left, right};
        // An inner line carries the lower ends of the cuts above it and the upper ends of those
        // below it, so each vertical edge finds its corner on the line.
        if (k > 0) {
            xs.insert(xs.end(), bottoms[k - 1].begin(), bottoms[k - 1].end());
        }
        if (k < rows) {
            xs.insert(xs.end(), tops[k].begin(), tops[k].end());
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        const bool border = k == 0 || k == rows;
        // The frame lies kBorder outside the image, so the pixels along the image's edges fall
        // inside a face. Inner lines take the upper border of the row beneath them.
        const double y = k == 0 ? -kBorder : k == rows ? mask.h + kBorder : plan.rows[k].y0;
        for (double x : xs) {
            // Inner breakpoints wander by up to 4 pixels. The point is stored once and both rows
            // use it, so no gap can open there.
            bps[k].push_back({x, border ? y : y + rng.uniform(-4, 4)});
        }
    }
    const auto bpIndex = [&](int k, double x) {
        for (size_t i = 0; i < bps[k].size(); ++i) {
            // Exact equality is intended: x is a copy of the value the breakpoint was made from. A
            // miss means that tops or bottoms changed after the lines were built.
            if (bps[k][i].x == x) {
                return static_cast<int>(i);
            }
        }
        throw std::logic_error("breakpoint lost");
    };
    const auto bandH = [&](int i) {
        return std::min<double>(plan.rows[i].y1, mask.h) - std::max(0.0, plan.rows[i].y0);
    };

    // Each edge is stored once and its faces refer to it by index, so neighbouring pieces share
    // the same points, knobs included. labelFaces relies on that to cover the object without gaps
    // or overlaps.
    FaceGraph g;
    std::vector<std::vector<int>> hEdges(rows + 1);
    Knob storage;
    for (int k = 0; k <= rows; ++k) {
        const bool border = k == 0 || k == rows;
        for (size_t s = 0; s + 1 < bps[k].size(); ++s) {
            const Pt a = bps[k][s], b = bps[k][s + 1];
            // The room on either side is the height of the row above and of the row below. Border
            // edges stay straight and take no random numbers.
            const Knob* knob =
                border ? nullptr
                       : makeKnob(rng, std::hypot(b.x - a.x, b.y - a.y), bandH(k - 1), bandH(k), storage);
            Polyline e;
            appendEdge(e, a, b, knob);
            hEdges[k].push_back(static_cast<int>(g.edges.size()));
            g.edges.push_back(std::move(e));
            g.interior.push_back(!border);
        }
    }
    // Vertical edges of each row: the left border, the cuts, the right border.
    std::vector<std::vector<int>> vEdges(rows);
    std::vector<std::vector<std::pair<int, int>>> vEnds(rows);  // breakpoint index on the line above, below
    for (int i = 0; i < rows; ++i) {
        const PlanRow& row = plan.rows[i];
        // These positions only tell makeKnob how wide the neighbouring cells are. The outer ones
        // use the object's extent, so a cell that is mostly empty gets a smaller knob. The edges
        // themselves run between breakpoints.
        std::vector<double> xs{row.xa};
        xs.insert(xs.end(), row.cuts.begin(), row.cuts.end());
        xs.push_back(row.xb);
        const int n = static_cast<int>(row.cuts.size());
        // n cuts give n + 2 vertical edges. The first and last join the outermost breakpoints of
        // the two lines, the others the stored ends of their cut.
        for (int j = 0; j <= n + 1; ++j) {
            int ti, bi;
            if (j == 0) {
                ti = 0;
                bi = 0;
            } else if (j == n + 1) {
                ti = static_cast<int>(bps[i].size()) - 1;
                bi = static_cast<int>(bps[i + 1].size()) - 1;
            } else {
                ti = bpIndex(i, tops[i][j - 1]);
                bi = bpIndex(i + 1, bottoms[i][j - 1]);
            }
            const Pt a = bps[i][ti], b = bps[i + 1][bi];
            const bool border = j == 0 || j == n + 1;
            const Knob* knob = border ? nullptr
                                      : makeKnob(rng, std::hypot(b.x - a.x, b.y - a.y), xs[j] - xs[j - 1],
                                                 xs[j + 1] - xs[j], storage);
            Polyline e;
            appendEdge(e, a, b, knob);
            vEdges[i].push_back(static_cast<int>(g.edges.size()));
            vEnds[i].push_back({ti, bi});
            g.edges.push_back(std::move(e));
            g.interior.push_back(!border);
        }
    }
    // Faces row by row, left to right: top line forwards, right side down, bottom line back, left side up.
    for (int i = 0; i < rows; ++i) {
        for (size_t j = 0; j + 1 < vEdges[i].size(); ++j) {
            std::vector<FaceGraph::Use> face;
            // One side can consist of several edges, because cuts of the adjacent row also split
            // the line.
            for (int s = vEnds[i][j].first; s < vEnds[i][j + 1].first; ++s) {
                face.push_back({hEdges[i][s], false});
            }
            face.push_back({vEdges[i][j + 1], false});
            // The bottom is walked from right to left, so both the order and the direction of its
            // edges are reversed: between breakpoints 1 and 3 it uses edge 2 and then edge 1.
            for (int s = vEnds[i][j + 1].second - 1; s >= vEnds[i][j].second; --s) {
                face.push_back({hEdges[i + 1][s], true});
            }
            face.push_back({vEdges[i][j], true});
            // The order of the faces becomes the piece numbering.
            g.faces.push_back(std::move(face));
        }
    }
    Cut cut = labelFaces(g, mask);
    // A grid cut has no reserved areas, so any piece may take over any pixel.
    finishCut(cut, mask, [](int, int, int) { return true; });
    return cut;
}

}  // namespace

}  // namespace artgen::pictures
