// The monkeyShow family's colours and the outlined limb and ellipse shapes its drawings add to the shared
// ones.
#include "monkey/Paint.h"

namespace artgen::monkeyShow {

// Provides drawing helpers that work on the context's current path: two paint and consume it, one
// adds an ellipse to it, and withShadow runs a whole drawing over its shadow.
void inked(cairo_t* cr, unsigned fill, double line) {
    paint::fillAndOutline(cr, fill, line);
}

void banded(cairo_t* cr, unsigned fill, double width, double line) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, width + 2 * line);
    cairo_stroke_preserve(cr);
    paint::source(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The scaled frame is dropped before any stroke, so outlines keep an even width. Both radii must
// be non-zero, or cairo rejects the matrix.
void addEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(angleDeg));
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void withShadow(cairo_t* cr, double dx, double dy, const std::function<void(cairo_t*)>& art) {
    // The callback is also handed to softShadow, so it must draw the same thing whenever it is
    // run.
    paint::softShadow(cr, dx, dy, 6, 0.25, art);
    art(cr);
}

}  // namespace artgen::monkeyShow
