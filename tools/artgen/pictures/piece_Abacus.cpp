// The abacus of set 1, tilted on the board and cut along its bead rows: five bands on the left, two
// pieces of the right-hand column, so that every piece's top-left corner is the board's fixed one.
#include "pictures/piece_Abacus.h"

#include <cmath>
#include <stdexcept>

#include "pictures/Layout.h"

namespace artgen::pictures {

namespace {

// The board positions of the seven pieces: assembled, then scattered.
const std::vector<catalogue::Point> kAssembled = {{459.2, 172.8},  {688.35, 229.3}, {437.45, 248.2},
                                                  {422.3, 314.05}, {403.05, 360.3}, {383.5, 422},
                                                  {640.15, 463.15}};
const std::vector<catalogue::Point> kScattered = {{76, 402.65},     {118.15, 49.05}, {920.95, 575.15},
                                                  {121.25, 614.95}, {853.15, 49.05}, {844.6, 373.65},
                                                  {1012.7, 229.6}};

// The object image's top-left corner on the board: the assembled corners less it, rounded, are the
// piece boxes' corners in the image.
constexpr double kOriginX = 383, kOriginY = 172;

// The abacus's own frame (u along its top edge, v down its left edge), tilted clockwise by atan(0.31)
// with its top-left corner at (kTx, kTy) of the image. The numbers below put each piece's least x and
// least y at or just beyond its corner: a band's least y is where its top cut meets the left edge, its
// least x where its bottom cut does; the right column starts on the vertical line through its corner.
constexpr double kTx = 100, kTy = 1;
constexpr double kFw = 450, kFh = 334;
constexpr double kU = 282;                                     // the right column starts here
constexpr double kBands[4] = {78.52, 147.61, 195.77, 260.68};  // v of the cuts between the bands
constexpr double kCut27Y = 291;                                // image y of the cut between 2 and 7
constexpr double kInset = 2;                                   // the art stays this far inside the frame
constexpr double kBackLeft = 1150, kBackBottom = 110;          // the back button's corner of the screen

struct Frame {
    double s, c;
    Pt at(double u, double v) const { return {kTx + u * c - v * s, kTy + u * s + v * c}; }
};

}  // namespace

bool isAbacus(int artSet, const std::string& name) {
    return artSet == 1 && name == "abacus";
}

void cutAbacus(const Context& ctx, PiecePicture& p) {
    const double theta = std::atan(0.31);
    const Frame f{std::sin(theta), std::cos(theta)};
    const Pt A = f.at(0, 0), B = f.at(kFw, 0), C = f.at(kFw, kFh), D = f.at(0, kFh);
    const int w = static_cast<int>(std::ceil(std::max(B.x, C.x))) + 2;
    const int h = static_cast<int>(std::ceil(std::max(C.y, D.y))) + 2;

    // The art, stretched to the frame (less its inset) and tilted with it.
    const int artSize = static_cast<int>(kFh - 2 * kInset);
    Surface art = drawCropped(ctx, 1, "abacus", artSize * 2, artSize * 2);
    p.object = newSurface(w, h);
    {
        Cairo cr = newCairo(p.object);
        cairo_translate(cr.get(), A.x, A.y);
        cairo_rotate(cr.get(), theta);
        cairo_translate(cr.get(), kInset, kInset);
        cairo_scale(cr.get(), (kFw - 2 * kInset) / cairo_image_surface_get_width(art.get()),
                    (kFh - 2 * kInset) / cairo_image_surface_get_height(art.get()));
        cairo_set_source_surface(cr.get(), art.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_surface_flush(p.object.get());
    }

    // Points of the cut: L on the left edge and M on the right column's line at each band cut, T and
    // BU that line's ends, M27 and R27 the ends of the cut between pieces 2 and 7.
    Pt L[4], M[4];
    for (int k = 0; k < 4; ++k) {
        L[k] = f.at(0, kBands[k]);
        M[k] = f.at(kU, kBands[k]);
    }
    const Pt T = f.at(kU, 0), BU = f.at(kU, kFh);
    const double v27 = (kCut27Y - kTy - kU * f.s) / f.c;
    const Pt M27 = f.at(kU, v27);
    const double vR = (kCut27Y - kTy - kFw * f.s) / f.c;
    const Pt R27 = f.at(kFw, vR);

    FaceGraph g;
    const auto edge = [&](Pt a, Pt b, bool interior, double knobSize, int side) {
        Knob k{0.5, knobSize, side};
        Polyline e;
        appendEdge(e, a, b, knobSize > 0 ? &k : nullptr);
        g.edges.push_back(std::move(e));
        g.interior.push_back(interior);
        return static_cast<int>(g.edges.size()) - 1;
    };
    // Border.
    const int top1 = edge(A, T, false, 0, 1), top2 = edge(T, B, false, 0, 1);
    const int right1 = edge(B, R27, false, 0, 1), right2 = edge(R27, C, false, 0, 1);
    const int bottom1 = edge(C, BU, false, 0, 1), bottom2 = edge(BU, D, false, 0, 1);
    const int left4 = edge(D, L[3], false, 0, 1), left3 = edge(L[3], L[2], false, 0, 1);
    const int left2 = edge(L[2], L[1], false, 0, 1), left1 = edge(L[1], L[0], false, 0, 1);
    const int left0 = edge(L[0], A, false, 0, 1);
    // Band cuts, their knobs pointing down the frame (into the band below).
    const int c1 = edge(L[0], M[0], true, 13.5, -1), c2 = edge(L[1], M[1], true, 9.5, -1);
    const int c3 = edge(L[2], M[2], true, 9.5, -1), c4 = edge(L[3], M[3], true, 13, -1);
    // The right column's line, knobs pointing right (into pieces 2 and 7), and the cut between 2 and 7,
    // its knob pointing down.
    const int u0 = edge(T, M[0], true, 14.5, 1), u1 = edge(M[0], M[1], true, 12.5, 1);
    const int u2 = edge(M[1], M[2], true, 0, 1), u3 = edge(M[2], M27, true, 0, 1);
    const int u4 = edge(M27, M[3], true, 0, 1), u5 = edge(M[3], BU, true, 13.5, 1);
    const int c27 = edge(M27, R27, true, 22, -1);

    using U = FaceGraph::Use;
    g.faces = {
        {U{top1, false}, U{u0, false}, U{c1, true}, U{left0, false}},
        {U{top2, false}, U{right1, false}, U{c27, true}, U{u3, true}, U{u2, true}, U{u1, true}, U{u0, true}},
        {U{c1, false}, U{u1, false}, U{c2, true}, U{left1, false}},
        {U{c2, false}, U{u2, false}, U{c3, true}, U{left2, false}},
        {U{c3, false}, U{u3, false}, U{u4, false}, U{c4, true}, U{left3, false}},
        {U{c4, false}, U{u5, false}, U{bottom2, false}, U{left4, false}},
        {U{c27, false}, U{right2, false}, U{bottom1, false}, U{u5, true}, U{u4, true}},
    };
    const Mask mask = maskOf(p.object.get());
    p.cut = labelFaces(g, mask);

    // Each piece's box starts at its fixed corner; its art must lie within.
    p.originX = kOriginX;
    p.originY = kOriginY;
    p.pieces.assign(kAssembled.size(), PieceBox{});
    std::vector<int> right(kAssembled.size(), 0), bottom(kAssembled.size(), 0);
    for (size_t i = 0; i < kAssembled.size(); ++i) {
        p.pieces[i].x = static_cast<int>(std::lround(kAssembled[i].sX - kOriginX));
        p.pieces[i].y = static_cast<int>(std::lround(kAssembled[i].sY - kOriginY));
    }
    // A stray bit may join a neighbour only within that piece's corner and where the piece still fits
    // the screen (and stays clear of the back button) at its scattered position.
    finishCut(p.cut, mask, [&](int piece, int x, int y) {
        const PieceBox& b = p.pieces[piece];
        const catalogue::Point& s = kScattered[piece];
        const double right = s.sY < kBackBottom ? kBackLeft : 1280;
        return x >= b.x && y >= b.y && s.sX + (x + 1 - b.x) <= right && s.sY + (y + 1 - b.y) <= 800;
    });
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int l = p.cut.at(x, y);
            if (l < 0 || mask.at(x, y) == 0) {
                continue;
            }
            if (x < p.pieces[l].x || y < p.pieces[l].y) {
                throw std::logic_error("abacus piece " + std::to_string(l + 1) +
                                       " reaches beyond its corner");
            }
            right[l] = std::max(right[l], x + 1);
            bottom[l] = std::max(bottom[l], y + 1);
        }
    }
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        p.pieces[i].w = right[i] - p.pieces[i].x;
        p.pieces[i].h = bottom[i] - p.pieces[i].y;
    }
    p.assembled = kAssembled;
    p.scattered = kScattered;
}

}  // namespace artgen::pictures
