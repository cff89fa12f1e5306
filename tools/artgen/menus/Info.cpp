// Help pages told in pictures with a few words for the parent, and the arrows that turn them.
#include "menus/Info.h"

#include <cmath>
#include <string>

#include "core/Paint.h"
#include "core/Text.h"
#include "menus/MenuKit.h"
#include "menus/Settings.h"
#include "menus/Symbols.h"

namespace artgen::menus {

using namespace paint;

namespace {

void pageBase(cairo_t* cr, const Context& ctx, const std::string& title) {
    verticalGradient(cr, 0x9AD6F5, 0xE4F6FF, 0, 800);
    cairo_paint(cr);
    piecePattern(cr, 1280, 800, col::white, 0.18);
    TextStyle st;
    st.size = 66;
    st.fill = col::orange;
    st.outlineWidth = 7;
    st.shadow = 5;
    drawText(cr, ctx, title, 640, 92, st);
}

void card(cairo_t* cr, double x, double y, double w, double h, unsigned hex) {
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, x, y, w, h, 30); });
    verticalGradient(cr, lighten(hex, 0.1), lighten(hex, -0.05), y, y + h);
    fillAndOutline(cr, 5);
}

void caption(cairo_t* cr, const Context& ctx, const std::string& text, double cx, double y, double maxW) {
    TextStyle st;
    st.size = 34;
    st.fill = col::outline;
    st.maxWidth = maxW;
    drawText(cr, ctx, text, cx, y, st);
}

void numberBadge(cairo_t* cr, const Context& ctx, int n, double cx, double cy, unsigned hex) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 30, 0, 2 * kPi);
    fillAndOutline(cr, hex, 5);
    TextStyle st;
    st.size = 40;
    st.fill = col::white;
    st.outlineWidth = 3;
    drawText(cr, ctx, std::to_string(n), cx, cy + 14, st);
}

void dashedPiece(cairo_t* cr, double x, double y, double s) {
    piecePath(cr, x, y, s);
    source(cr, col::white, 0.6);
    cairo_fill_preserve(cr);
    const double dash[] = {12, 9};
    cairo_set_dash(cr, dash, 2, 0);
    source(cr, col::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void curvedArrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_new_path(cr);
    const double mx = (x0 + x1) / 2, my = std::min(y0, y1) - 60;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    const double dash[] = {18, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    source(cr, col::coral);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double a = std::atan2(y1 - my, x1 - mx);
    cairo_new_path(cr);
    cairo_move_to(cr, x1 + 22 * std::cos(a), y1 + 22 * std::sin(a));
    cairo_line_to(cr, x1 + 20 * std::cos(a + 2.3), y1 + 20 * std::sin(a + 2.3));
    cairo_line_to(cr, x1 + 20 * std::cos(a - 2.3), y1 + 20 * std::sin(a - 2.3));
    cairo_close_path(cr);
    fillAndOutline(cr, col::coral, 4);
}

Surface howToPlay(const Context& ctx) {
    Surface s = newSurface(1280, 800);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    pageBase(cr, ctx, "How to play");
    const double top = 140, h = 440, w = 360;
    const double xs[] = {50, 460, 870};
    const unsigned badges[] = {col::teal, col::orange, col::purple};
    for (int i = 0; i < 3; ++i) {
        card(cr, xs[i], top, w, h, col::cream);
        numberBadge(cr, ctx, i + 1, xs[i] + 40, top + 40, badges[i]);
    }
    // 1: tap a picture.
    {
        const double x = xs[0];
        roundedRect(cr, x + 70, top + 70, 220, 190, 20);
        verticalGradient(cr, 0xBFE8FF, col::sky, top + 70, top + 260);
        fillAndOutline(cr, 5);
        glyph(cr, ctx, "sun-with-face", x + 110, top + 90, 70);
        glyph(cr, ctx, "deciduous-tree", x + 190, top + 140, 100);
        roundedRect(cr, x + 86, top + 276, 80, 60, 12);
        fillAndOutline(cr, col::pink, 4);
        roundedRect(cr, x + 194, top + 276, 80, 60, 12);
        fillAndOutline(cr, col::sun, 4);
        glyph(cr, ctx, "backhand-index-pointing-up", x + 170, top + 200, 120);
        caption(cr, ctx, "Tap a picture", x + w / 2, top + h - 40, w - 30);
    }
    // 2: drag each piece to its place.
    {
        const double x = xs[1];
        dashedPiece(cr, x + 200, top + 100, 110);
        // The piece, the arrow and the hand stay above the caption.
        cairo_save(cr);
        cairo_translate(cr, x + 100, top + 270);
        cairo_rotate(cr, -0.25);
        shadowed(cr, [&](cairo_t* k) { piecePath(k, -45, -45, 90); });
        fillAndOutline(cr, col::coral, 5);
        cairo_restore(cr);
        curvedArrow(cr, x + 130, top + 205, x + 235, top + 185);
        glyph(cr, ctx, "backhand-index-pointing-up", x + 82, top + 268, 90);
        caption(cr, ctx, "Drag the pieces", x + w / 2, top + h - 40, w - 30);
    }
    // 3: the monkey celebrates the finished picture.
    {
        const double x = xs[2];
        monkey::Pose cheer;
        cheer.x = x + 180;
        cheer.y = top + 345;
        cheer.scale = 0.8;
        cheer.armL = cheer.armR = {115, 30};
        cheer.legL = cheer.legR = {14, -8};
        cheer.mouth = 0.9;
        cheer.tail = 10;
        gameMonkey(cr, cheer);
        glyph(cr, ctx, "glowing-star", x + 40, top + 80, 70);
        glyph(cr, ctx, "sparkles", x + 260, top + 100, 70);
        glyph(cr, ctx, "party-popper", x + 250, top + 250, 80);
        glyph(cr, ctx, "glowing-star", x + 290, top + 60, 44);
        caption(cr, ctx, "Hooray!", x + w / 2, top + h - 40, w - 30);
    }
    TextStyle note;
    note.size = 25;
    note.fill = col::outline;
    note.maxWidth = 800;
    drawText(cr, ctx,
             "A piece jumps into its place when it comes close.\nFinished pictures are marked in their set.",
             645, 628, note);
    return s;
}

Surface settingsHelp(const Context& ctx) {
    Surface s = newSurface(1280, 800);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    pageBase(cr, ctx, "Settings");
    const struct {
        const char* icon;
        const char* text;
        unsigned hex;
    } rows[] = {
        {"speaker-high-volume", "Sound: the finished picture plays its own sound", col::cream},
        {"musical-notes", "Music: cheerful songs in the menus", col::cream},
        {"", "Monkey: the monkey talks and cheers", col::cream},
        {"puzzle-piece", "Easy: pieces snap in from farther away\nHard: pieces must be put closer",
         col::cream},
    };
    for (int i = 0; i < 4; ++i) {
        const double y = 130 + i * 108;
        card(cr, 90, y, 1100, 96, rows[i].hex);
        if (*rows[i].icon == '\0') {
            monkeyFace(cr, 110, y + 8, 80);
        } else {
            glyph(cr, ctx, rows[i].icon, 110, y + 8, 80);
        }
        TextStyle st;
        st.size = i == 3 ? 27 : 33;
        st.fill = col::outline;
        st.align = 0;
        st.maxWidth = 960;
        const double base = i == 3 ? y + 42 : y + 60;
        drawText(cr, ctx, rows[i].text, 215, base, st);
    }
    // How the switches read: a fish swimming high is on, a fish resting low is off.
    const double y = 575;
    for (int k = 0; k < 2; ++k) {
        const bool on = k == 0;
        const double x = 300 + k * 420;
        const Surface sw = drawSwitch(on);
        const Surface fish = drawFish(on ? 1 : 2);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.6, 0.6);
        cairo_set_source_surface(cr, sw.get(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, fish.get(), 86, on ? 7 : 67);
        cairo_paint(cr);
        cairo_restore(cr);
        TextStyle st;
        st.size = 34;
        st.align = 0;
        st.fill = on ? col::grass : col::coral;
        st.outlineWidth = 4;
        drawText(cr, ctx, on ? "on" : "off", x + 165, y + 66, st);
    }
    return s;
}

}  // namespace

Surface drawInfoPage(const Context& ctx, int page) {
    return page == 1 ? howToPlay(ctx) : settingsHelp(ctx);
}

Surface drawPageArrow(bool next, bool pressed) {
    return buttonFrame(kArrowW, kArrowH, pressed, [&](cairo_t* cr) {
        arrowFace(cr, kArrowW, kArrowH, next ? col::grass : col::sun, next);
    });
}

}  // namespace artgen::menus
