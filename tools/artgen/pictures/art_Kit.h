// Small drawing helpers shared by the hand-drawn objects: colours, outlined fills, rounded shapes, faces.
#pragma once

#include <cairo.h>

#include "core/Paint.h"
#include "core/Raster.h"

namespace artgen::pictures::kit {

constexpr unsigned kOutline = paint::col::outline;
constexpr double kLine = 9;  // outline width on a drawing's ~512-unit canvas

inline void rgb(cairo_t* cr, unsigned hex, double alpha = 1) {
    paint::source(cr, hex, alpha);
}
// Fills the current path with `hex`, then strokes it with the deep outline; the path is consumed.
void ink(cairo_t* cr, unsigned hex, double line = kLine);
// Same with a vertical gradient from `top` to `bottom` between y0 and y1.
void inkGradient(cairo_t* cr, unsigned top, unsigned bottom, double y0, double y1, double line = kLine);
// Fills without an outline.
void flat(cairo_t* cr, unsigned hex, double alpha = 1);
// Strokes the current path in `hex` with round caps and joins.
void pen(cairo_t* cr, unsigned hex, double width, double alpha = 1);
// Strokes a thick band: the outline colour `width` + 2 * line wide, then `hex` inside it.
void band(cairo_t* cr, unsigned hex, double width, double line = kLine);

inline void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    paint::roundedRect(cr, x, y, w, h, r);
}
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);

// A soft white gloss stroke along an arc of an ellipse (angles in radians).
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double width);
// Two friendly eyes with glints, `gap` apart, and a smile below; `size` is the eye height.
void face(cairo_t* cr, double cx, double cy, double gap, double size, bool cheeks = true);
// One eye (dark oval with a white glint).
void eye(cairo_t* cr, double cx, double cy, double size);
// A round-cornered gem (a faceted circle) in `hex`.
void gem(cairo_t* cr, double cx, double cy, double r, unsigned hex);
// A Noto glyph in the square (x, y, size).
void glyph(cairo_t* cr, const NotoIcons& noto, const char* icon, double x, double y, double size);

// A lighter or darker version of a colour (t > 0 towards white, t < 0 towards black).
inline unsigned shade(unsigned hex, double t) {
    return paint::lighten(hex, t);
}

}  // namespace artgen::pictures::kit
