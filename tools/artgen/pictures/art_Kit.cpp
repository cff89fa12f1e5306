// Drawing helpers for the hand-drawn objects.
#include "pictures/art_Kit.h"

#include <algorithm>
#include <cmath>

namespace artgen::pictures::kit {

// Turns the context's current path into painted shapes, and adds small ready-made motifs built
// from the same steps. Shape helpers only append to the path; painting helpers use it up and leave
// their colour and stroke settings in the context. A caller therefore traces first and paints
// next, and must trace again to paint a shape twice.
void ink(cairo_t* cr, unsigned hex, double line) {
    paint::fillAndOutline(cr, hex, line);
}

void inkGradient(cairo_t* cr, unsigned top, unsigned bottom, double y0, double y1, double line) {
    paint::verticalGradient(cr, top, bottom, y0, y1);
    paint::fillAndOutline(cr, line);
}

void flat(cairo_t* cr, unsigned hex, double alpha) {
    rgb(cr, hex, alpha);
    cairo_fill(cr);
}

void pen(cairo_t* cr, unsigned hex, double width, double alpha) {
    rgb(cr, hex, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void band(cairo_t* cr, unsigned hex, double width, double line) {
    // Stroking clears the path, so a copy is kept for the second pass. Width 34 with the default
    // line of 9 gives a 52-wide outline under the colour.
    cairo_path_t* path = cairo_copy_path(cr);
    pen(cr, kOutline, width + 2 * line);
    cairo_append_path(cr, path);
    pen(cr, hex, width);
    cairo_path_destroy(path);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    // Scaling a unit circle gives the ellipse; restoring before any stroke keeps line widths even,
    // and the path survives the restore. Both radii must be non-zero, or cairo rejects the matrix.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double width) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Unlike the shape helpers, this discards any pending path.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
    pen(cr, 0xFFFFFF, width, 0.6);
}

void eye(cairo_t* cr, double cx, double cy, double size) {
    ellipse(cr, cx, cy, size * 0.38, size * 0.5);
    flat(cr, kOutline);
    circle(cr, cx + size * 0.1, cy - size * 0.2, size * 0.15);
    flat(cr, 0xFFFFFF);
}

void face(cairo_t* cr, double cx, double cy, double gap, double size, bool cheeks) {
    eye(cr, cx - gap / 2, cy, size);
    eye(cr, cx + gap / 2, cy, size);
    if (cheeks) {
        ellipse(cr, cx - gap / 2 - size * 0.55, cy + size * 0.75, size * 0.38, size * 0.24);
        flat(cr, 0xFF6B8A, 0.45);
        ellipse(cr, cx + gap / 2 + size * 0.55, cy + size * 0.75, size * 0.38, size * 0.24);
        flat(cr, 0xFF6B8A, 0.45);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + size * 0.35, gap * 0.32, M_PI * 0.2, M_PI * 0.8);
    pen(cr, kOutline, size * 0.16);
}

void gem(cairo_t* cr, double cx, double cy, double r, unsigned hex) {
    circle(cr, cx, cy, r);
    // The outline scales with the gem but never drops below 2: radius 20 gives 4.4, radius 5 gives
    // 2.
    ink(cr, hex, std::max(2.0, r * 0.22));
    circle(cr, cx - r * 0.3, cy - r * 0.3, r * 0.3);
    flat(cr, 0xFFFFFF, 0.75);
}

void glyph(cairo_t* cr, const NotoIcons& noto, const char* icon, double x, double y, double size) {
    drawSvg(cr, noto.svg(icon), x, y, size, size);
}

}  // namespace artgen::pictures::kit
