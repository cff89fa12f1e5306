// The white outlined symbols of the round buttons: gear, info, back arrow, play, tick and cross.
#include "menus/Symbols.h"

#include <cmath>

#include "core/Paint.h"

namespace artgen::menus {

using namespace paint;

namespace {

// Draws button symbols as cairo paths scaled from a centre and a radius. Solid shapes go through
// fillAndOutline, while shapes made of lines are built as open paths and handed to whiteBand; the
// play triangle alone gets no outline. The edge thickness is fixed at kLine and does not grow with
// the radius. Line settings made here are not restored afterwards.
constexpr double kLine = 5;

// Strokes the current path as a white band `width` wide edged with the deep outline.
void whiteBand(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke consumes the path, so a copy is kept for the second pass. Stroking the whole path
    // in outline before any white lets crossing strokes merge without an edge between them. A 16
    // wide band is stroked 26 wide first, leaving 5 showing on each side.
    cairo_path_t* path = cairo_copy_path(cr);
    source(cr, col::outline);
    cairo_set_line_width(cr, width + 2 * kLine);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    source(cr, col::white);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

}  // namespace

void gearSymbol(cairo_t* cr, double cx, double cy, double r, unsigned hole) {
    constexpr int teeth = 8;
    const double outer = r, inner = r * 0.74;
    cairo_new_path(cr);
    for (int i = 0; i < teeth; ++i) {
        // Each tooth owns 45 degrees, 22.5 either side of a. Its base corners lie about 21.4
        // degrees out and its tip corners about 10.1, which gives sloping flanks and a narrow gap
        // to the next tooth.
        const double a = i * 2 * kPi / teeth, half = kPi / teeth;
        const double a0 = a - half * 0.95, a1 = a - half * 0.45, a2 = a + half * 0.45, a3 = a + half * 0.95;
        cairo_line_to(cr, cx + inner * std::cos(a0), cy + inner * std::sin(a0));
        cairo_line_to(cr, cx + outer * std::cos(a1), cy + outer * std::sin(a1));
        cairo_line_to(cr, cx + outer * std::cos(a2), cy + outer * std::sin(a2));
        cairo_line_to(cr, cx + inner * std::cos(a3), cy + inner * std::sin(a3));
    }
    cairo_close_path(cr);
    fillAndOutline(cr, col::white, kLine);
    cairo_new_path(cr);
    // The hole is painted, not cut out, so the caller passes the colour that lies behind the gear.
    cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
    fillAndOutline(cr, hole, kLine);
}

void infoSymbol(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.62, r * 0.2, 0, 2 * kPi);
    fillAndOutline(cr, col::white, kLine);
    cairo_new_path(cr);
    roundedRect(cr, cx - r * 0.17, cy - r * 0.22, r * 0.34, r * 1.12, r * 0.12);
    fillAndOutline(cr, col::white, kLine);
}

void backArrowSymbol(cairo_t* cr, double cx, double cy, double r) {
    // A turn-back arrow: up the right side, over the top, and down the left into the arrow head.
    const double ax = cx + 0.05 * r, ar = 0.55 * r;
    cairo_new_path(cr);
    cairo_move_to(cr, ax + ar, cy + 0.7 * r);
    cairo_line_to(cr, ax + ar, cy);
    // With y pointing down, decreasing the angle from 0 to -pi passes over the top, from right to
    // left.
    cairo_arc_negative(cr, ax, cy, ar, 0, -kPi);
    cairo_line_to(cr, ax - ar, cy + 0.1 * r);
    whiteBand(cr, r * 0.3);
    // The head comes after the shaft so that it covers the shaft's rounded end.
    cairo_new_path(cr);
    cairo_move_to(cr, ax - ar, cy + 0.75 * r);
    cairo_line_to(cr, ax - ar - 0.45 * r, cy + 0.08 * r);
    cairo_line_to(cr, ax - ar + 0.45 * r, cy + 0.08 * r);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillAndOutline(cr, col::white, kLine);
}

void playSymbol(cairo_t* cr, double cx, double cy, double r, unsigned hex) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.45, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.8, cy);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.75);
    cairo_close_path(cr);
    source(cr, hex);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking in the fill colour with round joins adds r * 0.125 all round, which is what rounds
    // the corners; the tip reaches 0.925 r.
    cairo_set_line_width(cr, r * 0.25);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void tickSymbol(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy + r * 0.02);
    cairo_line_to(cr, cx - r * 0.15, cy + r * 0.5);
    cairo_line_to(cr, cx + r * 0.65, cy - r * 0.5);
    whiteBand(cr, r * 0.32);
}

void crossSymbol(cairo_t* cr, double cx, double cy, double r) {
    const double d = r * 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    whiteBand(cr, r * 0.32);
}

void plusSymbol(cairo_t* cr, double cx, double cy, double r) {
    const double d = r * 0.6;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - d, cy);
    cairo_line_to(cr, cx + d, cy);
    cairo_move_to(cr, cx, cy - d);
    cairo_line_to(cr, cx, cy + d);
    whiteBand(cr, r * 0.32);
}

}  // namespace artgen::menus
