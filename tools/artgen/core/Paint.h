// The game's shared palette and the cairo shapes of its flat, rounded, outlined style.
#pragma once

#include <cairo.h>

#include <functional>

namespace artgen::paint {

// Colours as 0xRRGGBB.
namespace col {
constexpr unsigned sky = 0x7EC8F0;
constexpr unsigned grass = 0x8BD15A;
constexpr unsigned sun = 0xFFD23F;
constexpr unsigned orange = 0xFF9F43;
constexpr unsigned coral = 0xFF6B6B;
constexpr unsigned pink = 0xFF8FC7;
constexpr unsigned purple = 0x9B7EDE;
constexpr unsigned teal = 0x3CC8B4;
constexpr unsigned outline = 0x3B2F5C;
constexpr unsigned cream = 0xFFF6E0;
constexpr unsigned white = 0xFFFFFF;
}  // namespace col

constexpr double kPi = 3.14159265358979323846;

void source(cairo_t* cr, unsigned hex, double alpha = 1);
// `hex` moved towards white (t > 0) or black (t < 0), |t| <= 1.
unsigned lighten(unsigned hex, double t);
// A vertical linear gradient from `top` at y0 to `bottom` at y1, set as the source.
void verticalGradient(cairo_t* cr, unsigned top, unsigned bottom, double y0, double y1);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void oval(cairo_t* cr, double cx, double cy, double rx, double ry);
// A five-pointed star path; `inner` is the inner radius as a share of r.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.45, double turn = 0);
// A jigsaw piece's outline: a square of side s at (x, y) with a knob on the right and the top and a
// hole in the bottom.
void piecePath(cairo_t* cr, double x, double y, double s);

// Fills the current path with the source, then strokes it with the deep outline `line` wide, round joins.
// The path is consumed.
void fillAndOutline(cairo_t* cr, double line);
// Same with a flat colour.
void fillAndOutline(cairo_t* cr, unsigned hex, double line);

// A soft drop shadow of whatever `shape` paints (any colour counts as covered), blurred by `blur`
// pixels, offset by (dx, dy) device pixels, at `alpha` black. `shape` draws with the current transform.
void softShadow(cairo_t* cr, double dx, double dy, double blur, double alpha,
                const std::function<void(cairo_t*)>& shape);

}  // namespace artgen::paint
