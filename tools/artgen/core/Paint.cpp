// Palette helpers, rounded shapes, outlined fills and blurred drop shadows.
#include "core/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Raster.h"

namespace artgen::paint {

// Splits the colour into bytes and scales them to cairo's 0 to 1 range: 0x7EC8F0 gives 126, 200
// and 240, each divided by 255.
void source(cairo_t* cr, unsigned hex, double alpha) {
    cairo_set_source_rgba(cr, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0,
                          alpha);
}

unsigned lighten(unsigned hex, double t) {
    // The sign of t picks the end to move to and its size the share of the way, capped at 1 so
    // that no channel leaves 0 to 255 and spills into its neighbour. For example, 0x3CC8B4 with t
    // = 0.5 has channels 60, 200 and 180, which become 158, 228 and 218: 0x9EE4DA.
    const double target = t > 0 ? 255 : 0, k = std::min(1.0, std::abs(t));
    unsigned out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double c = (hex >> shift) & 255;
        out |= static_cast<unsigned>(std::lround(c + (target - c) * k)) << shift;
    }
    return out;
}

void verticalGradient(cairo_t* cr, unsigned top, unsigned bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    auto stop = [&](double at, unsigned hex) {
        cairo_pattern_add_color_stop_rgb(p, at, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0,
                                         (hex & 255) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    cairo_set_source(cr, p);
    // cairo_set_source took its own reference, so this drops only ours and the gradient lives on
    // in the context.
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap: a 40 by 20 box asked
    // for r = 15 gets 10, and its short ends become half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined by a line to whatever point the path
    // had reached. The straight sides come from cairo_arc itself, which links each arc to the
    // previous point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The scale covers only the building of the path. It is undone before the caller strokes, so
    // the outline keeps an even width. Neither radius may be 0, as cairo rejects a matrix it
    // cannot invert.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up (y grows downwards) and turned by
        // `turn`: even ones lie on the outer radius, odd ones on the inner.
        const double a = -kPi / 2 + turn + i * kPi / 5, rr = i % 2 ? r * inner : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void piecePath(cairo_t* cr, double x, double y, double s) {
    // The edges break off 0.8 k either side of the middle, close to where the arcs begin. With s =
    // 100, k is 20 and the top edge stops at 34, while the knob's arc starts at about 33.8.
    const double k = s * 0.2;  // knob radius
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * 0.5 - k * 0.8, y);
    cairo_arc(cr, x + s * 0.5, y - k * 0.6, k, kPi * 0.8, kPi * 0.2);
    cairo_line_to(cr, x + s, y);
    cairo_line_to(cr, x + s, y + s * 0.5 - k * 0.8);
    cairo_arc(cr, x + s + k * 0.6, y + s * 0.5, k, -kPi * 0.7, kPi * 0.7);
    cairo_line_to(cr, x + s, y + s);
    cairo_line_to(cr, x + s * 0.5 + k * 0.8, y + s);
    // The bottom edge runs from right to left, and the negative direction takes the arc over its
    // upper side, into the square: a hole rather than a knob. Its centre lies 0.6 k above the
    // edge, as the top knob's does, so pieces stacked one above the other fit.
    cairo_arc_negative(cr, x + s * 0.5, y + s - k * 0.6, k, kPi * 0.2, kPi * 0.8);
    cairo_line_to(cr, x, y + s);
    cairo_close_path(cr);
}

void fillAndOutline(cairo_t* cr, double line) {
    // The path has to survive the fill for the stroke below. The caller's source does not survive:
    // it is the outline colour from here on.
    cairo_fill_preserve(cr);
    source(cr, col::outline);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fillAndOutline(cairo_t* cr, unsigned hex, double line) {
    source(cr, hex);
    fillAndOutline(cr, line);
}

namespace {

// Three passes of a box blur of radius r over an 8-bit alpha plane, horizontally then vertically.
void boxBlur(std::vector<float>& a, int w, int h, int r) {
    std::vector<float> tmp(a.size());
    // `at` turns (line, position) into an index, so the same pass serves rows and columns.
    auto pass = [&](int n, int lines, auto at) {
        for (int line = 0; line < lines; ++line) {
            double sum = 0;
            const double norm = 1.0 / (2 * r + 1);
            // The first window reaches r places beyond the start. Positions outside the line are
            // clamped, which repeats the edge value instead of reading out of range.
            for (int i = -r; i <= r; ++i) {
                sum += a[at(line, std::clamp(i, 0, n - 1))];
            }
            for (int i = 0; i < n; ++i) {
                tmp[at(line, i)] = static_cast<float>(sum * norm);
                // Slides the window by one instead of summing it afresh, so the cost does not grow
                // with r. With r = 2, going from i = 5 to 6 adds value 8 and drops value 3.
                sum += a[at(line, std::min(i + r + 1, n - 1))] - a[at(line, std::max(i - r, 0))];
            }
        }
        a.swap(tmp);
    };
    // Three box passes in a row come close to a Gaussian blur.
    for (int k = 0; k < 3; ++k) {
        pass(w, h, [w](int line, int i) { return static_cast<size_t>(line) * w + i; });
        pass(h, w, [w](int line, int i) { return static_cast<size_t>(i) * w + line; });
    }
}

}  // namespace

void softShadow(cairo_t* cr, double dx, double dy, double blur, double alpha,
                const std::function<void(cairo_t*)>& shape) {
    cairo_surface_t* target = cairo_get_target(cr);
    // The size is read from the target, which therefore has to be an image surface.
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const Surface mask = newSurface(w, h);
    {
        const Cairo m = newCairo(mask);
        cairo_matrix_t matrix;
        // The mask is as large as the target and gets the same transform, so the shape falls on
        // the same pixels there.
        cairo_get_matrix(cr, &matrix);
        cairo_set_matrix(m.get(), &matrix);
        cairo_set_source_rgb(m.get(), 0, 0, 0);
        shape(m.get());
    }
    cairo_surface_flush(mask.get());
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    std::vector<float> a(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            a[static_cast<size_t>(y) * w + x] = static_cast<float>(row[x] >> 24);
        }
    }
    // Half the blur, but at least one pixel: a blur of 10 gives r = 5, a blur of 0 still gives 1.
    const int r = std::max(1, static_cast<int>(std::lround(blur / 2)));
    boxBlur(a, w, h, r);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const auto v = static_cast<uint32_t>(std::clamp(a[static_cast<size_t>(y) * w + x], 0.0f, 255.0f));
            row[x] = v << 24;  // premultiplied black
        }
    }
    cairo_surface_mark_dirty(mask.get());
    cairo_save(cr);
    // The mask is already in device pixels. With the caller's transform still on, it would be
    // transformed a second time and the offset scaled with it.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_mask_surface(cr, mask.get(), dx, dy);
    cairo_restore(cr);
}

}  // namespace artgen::paint
