// Glyphs, button frames, badges, arrows, clouds and hills for the menu screens.
#include "menus/MenuKit.h"

#include <algorithm>
#include <cmath>

#include "core/Paint.h"
#include "core/Text.h"

namespace artgen::menus {

using namespace paint;

void glyph(cairo_t* cr, const Context& ctx, const std::string& name, double x, double y, double size) {
    drawSvg(cr, NotoIcons::get(ctx.noto).svg(name), x, y, size, size);
}

void gameMonkey(cairo_t* cr, const monkeyShow::Pose& pose) {
    softShadow(cr, 4, 7, 10, 0.25, [&](cairo_t* m) { monkeyShow::drawMonkey(m, pose); });
    monkeyShow::drawMonkey(cr, pose);
}

void monkeyFace(cairo_t* cr, double x, double y, double size) {
    // The rig's head, outline included, spans 175 x 145 rig units about its centre: ears to 87.5 either
    // side, the curl of hair 85 above, the chin 60 below.
    constexpr double kHeadW = 175, kAbove = 85, kBelow = 60;
    monkeyShow::Pose pose;
    pose.scale = size / kHeadW;
    // Centres the head's height in the square, though more of it lies above its centre than below.
    // At size 175 the scale is 1 and headY is y + 87.5 + 12.5 = y + 100, so the hair starts at y +
    // 15 and the chin ends at y + 160, 15 from either edge.
    const double headY = y + size / 2 + (kAbove - kBelow) / 2 * pose.scale;
    // The scale has to be set before this call, and x and y after it: they are the shift from
    // where the head lies now to where it should be.
    const monkeyShow::Point head = monkeyShow::headCentreOf(pose);
    pose.x = x + size / 2 - head.x;
    pose.y = headY - head.y;
    pose.mouth = 0.45;
    pose.legs = false;
    cairo_save(cr);
    // Only the head: clipped to its outline (face, ears, curl of hair), so no shoulder shows.
    cairo_save(cr);
    cairo_translate(cr, x + size / 2, headY);
    cairo_scale(cr, pose.scale, pose.scale);
    cairo_new_path(cr);
    cairo_save(cr);
    // This scale makes the unit circle a 66 by 60 ellipse. Restoring afterwards undoes the scale
    // but keeps the path, which is not part of cairo's saved state.
    cairo_scale(cr, 66, 60);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    for (const double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 60 * side, -4, 28, 0, 2 * kPi);
    }
    cairo_rectangle(cr, -26, -kAbove - 2, 52, 46);
    cairo_restore(cr);
    // Face, ears and hair box overlap, and the winding rule keeps the overlaps inside the clip;
    // the even-odd rule would cut holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    softShadow(cr, 3, 5, 8, 0.2, [&](cairo_t* m) { monkeyShow::drawMonkey(m, pose); });
    monkeyShow::drawMonkey(cr, pose);
    cairo_restore(cr);
}

Surface buttonFrame(int w, int h, bool pressed, const std::function<void(cairo_t*)>& face) {
    Surface s = newSurface(w, h);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    const double lift = pressed ? 4 : 0;
    softShadow(cr, pressed ? 1 : 3, pressed ? 3 : 7, pressed ? 4 : 8, 0.25, [&](cairo_t* m) {
        // The shadow is drawn before `cr` itself is moved, so it needs the same lift applied here.
        cairo_translate(m, 0, lift);
        face(m);
    });
    cairo_translate(cr, 0, lift);
    // The face goes into a group so that its own alpha can serve as the mask for the pressed tint.
    // The corners around the button thus stay transparent, and soft edges darken only in
    // proportion.
    cairo_push_group(cr);
    face(cr);
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    if (pressed) {
        cairo_set_source_rgba(cr, 0.05, 0.0, 0.15, 0.18);
        cairo_mask(cr, drawn);
    }
    cairo_pattern_destroy(drawn);
    return s;
}

void shadowed(cairo_t* cr, const std::function<void(cairo_t*)>& path) {
    softShadow(cr, 3, 6, 8, 0.25, [&](cairo_t* m) {
        path(m);
        cairo_fill(m);
    });
    // Drops any path left on `cr`, so that the caller's fill covers this shape alone. `path`
    // should only build the outline and not paint, because here the filling is left to the caller.
    cairo_new_path(cr);
    path(cr);
}

void roundButtonFace(cairo_t* cr, double w, unsigned base,
                     const std::function<void(cairo_t*, double, double, double)>& symbol) {
    const double line = std::max(4.0, w * 0.045);
    // With its outline the circle has a radius of (w - 12) / 2. For w = 122 that is 55 around (61,
    // 57), so it runs from 2 to 112 and leaves 10 px below for the shadow.
    const double r = (w - 12) / 2 - line / 2, cx = w / 2, cy = r + line / 2 + 2;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    verticalGradient(cr, lighten(base, 0.25), lighten(base, -0.12), cy - r, cy + r);
    fillAndOutline(cr, line);
    // Gloss on the upper left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.78, kPi * 1.08, kPi * 1.42);
    source(cr, col::white, 0.55);
    cairo_set_line_width(cr, r * 0.11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    symbol(cr, cx, cy, r * 0.62);
}

void badgeFace(cairo_t* cr, const Context& ctx, double w, double h, unsigned base, const std::string& icon,
               const std::string& text) {
    const double line = 5, bh = h - 12, r = bh / 2;
    roundedRect(cr, line / 2, line / 2, w - line - 4, bh - line, r);
    verticalGradient(cr, lighten(base, 0.3), lighten(base, -0.1), 0, bh);
    fillAndOutline(cr, line);
    roundedRect(cr, r * 0.6, line + 4, w - r * 1.6, bh * 0.22, bh * 0.11);
    source(cr, col::white, 0.35);
    cairo_fill(cr);
    const double g = bh * 0.78;
    glyph(cr, ctx, icon, r * 0.35, (bh - g) / 2, g);
    TextStyle st;
    st.size = bh * 0.34;
    st.fill = col::white;
    st.outlineWidth = 3.5;
    st.align = 0.5;
    st.lineHeight = 1.05;
    const double left = r * 0.35 + g + 4, right = w - r * 0.5;
    st.maxWidth = right - left;
    const TextSize ts = measureText(cr, ctx, text, st);
    // Centre the block of lines by their cap height (about 0.72 of the size in this font).
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // The sizes come from the measured result, not from `st`. With h = 95, bh is 83; two lines at
    // size 28.2 make a block about 50 high, so the first baseline is at 41.5 - 25 + 20.3, about
    // 36.8.
    const double block = ts.size * (0.72 + (lines - 1) * st.lineHeight);
    const double firstBaseline = bh / 2 - block / 2 + ts.size * 0.72;
    drawText(cr, ctx, text, (left + right) / 2, firstBaseline, st);
}

void arrowFace(cairo_t* cr, double w, double h, unsigned base, bool right) {
    const double line = 6, bh = h - 12;
    cairo_save(cr);
    // Mirrors x to w - x, so one path and one gloss serve both directions.
    if (!right) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // A fat arrow: shaft on the left, rounded head on the right.
    const double m = line, shaftTop = bh * 0.3, shaftBottom = bh * 0.7, headX = w * 0.48;
    cairo_new_path(cr);
    cairo_move_to(cr, m + 18, shaftTop);
    cairo_line_to(cr, headX, shaftTop);
    cairo_line_to(cr, headX, m + 8);
    cairo_curve_to(cr, headX + 6, m, headX + 14, m, headX + 20, m + 6);
    cairo_line_to(cr, w - m - 10, bh / 2 - 12);
    cairo_curve_to(cr, w - m, bh / 2 - 5, w - m, bh / 2 + 5, w - m - 10, bh / 2 + 12);
    cairo_line_to(cr, headX + 20, bh - m - 6);
    cairo_curve_to(cr, headX + 14, bh - m, headX + 6, bh - m, headX, bh - m - 8);
    cairo_line_to(cr, headX, shaftBottom);
    cairo_line_to(cr, m + 18, shaftBottom);
    cairo_curve_to(cr, m, shaftBottom, m, shaftTop, m + 18, shaftTop);
    cairo_close_path(cr);
    verticalGradient(cr, lighten(base, 0.3), lighten(base, -0.15), 0, bh);
    fillAndOutline(cr, line);
    cairo_new_path(cr);
    cairo_move_to(cr, m + 22, shaftTop + 10);
    cairo_line_to(cr, headX - 6, shaftTop + 10);
    source(cr, col::white, 0.5);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void cloud(cairo_t* cr, double x, double y, double w) {
    const double u = w / 10;
    cairo_new_path(cr);
    oval(cr, x + 3 * u, y + 3.6 * u, 2.4 * u, 1.9 * u);
    oval(cr, x + 5.4 * u, y + 2.6 * u, 2.8 * u, 2.5 * u);
    oval(cr, x + 7.6 * u, y + 3.8 * u, 2.2 * u, 1.7 * u);
    roundedRect(cr, x + 0.6 * u, y + 3.4 * u, 8.8 * u, 2.2 * u, 1.1 * u);
    // All four shapes are filled in one go, so the 0.92 alpha does not build up where they
    // overlap. The winding rule keeps those overlaps solid, and it stays set on `cr` afterwards.
    source(cr, col::white, 0.92);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void piecePattern(cairo_t* cr, double w, double h, unsigned hex, double alpha) {
    for (int row = 0; row * 95 < h; ++row) {
        for (int k = 0; k * 115 < w + 60; ++k) {
            cairo_save(cr);
            cairo_translate(cr, k * 115 + (row % 2) * 57 - 20, 40 + row * 95);
            // The tilt follows from row and column, so each run gives the same pattern: row 0
            // starts with -0.4, 0.2, -0.2, 0.4 and 0 radians. The piece is built around the origin
            // to turn about its own centre.
            cairo_rotate(cr, ((row * 7 + k * 3) % 5 - 2) * 0.2);
            piecePath(cr, -22, -22, 44);
            source(cr, hex, alpha);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

// Both bands reach down to h, so the back one must be painted first for the front one to cover its
// lower part. For y = 500 they meet the left edge at 530 and 610.
void hills(cairo_t* cr, double w, double h, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y + 30);
    cairo_curve_to(cr, w * 0.2, y - 50, w * 0.4, y + 10, w * 0.55, y + 5);
    cairo_curve_to(cr, w * 0.75, y - 10, w * 0.85, y - 60, w, y + 10);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    verticalGradient(cr, lighten(col::grass, -0.05), lighten(col::grass, -0.25), y - 60, h);
    fillAndOutline(cr, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y + 110);
    cairo_curve_to(cr, w * 0.3, y + 50, w * 0.6, y + 140, w, y + 80);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    verticalGradient(cr, lighten(col::grass, 0.15), lighten(col::grass, -0.1), y + 50, h);
    fillAndOutline(cr, 5);
}

}  // namespace artgen::menus
