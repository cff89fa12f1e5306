// Settings screen art. The switches are fish tanks: a setting's fish swims high when it is on and rests
// low when it is off; the game moves the fishes, the tanks show the lamp and the water.
#include "menus/Settings.h"

#include <array>
#include <cmath>

#include "catalogue/Translatable.h"
#include "core/Paint.h"
#include "core/Text.h"
#include "menus/MenuKit.h"
#include "menus/Symbols.h"

namespace artgen::menus {

using namespace paint;

namespace {

// Where the game puts the three switches and the difficulty toggle (top-left corners).
struct Spot {
    double x, y;
};
constexpr Spot kSwitches[] = {{928, 78}, {931, 287}, {933, 480}};
constexpr Spot kDifficulty = {154, 253};
const char* const kRowIcons[] = {"speaker-high-volume", "musical-notes"};

// The icon of switch row i: the speaker, the notes, and the game's monkeyShow for the monkeyShow's voice.
void rowIcon(cairo_t* cr, const Context& ctx, int i, double x, double y, double size) {
    if (i == 2) {
        monkeyFace(cr, x, y, size);
        return;
    }
    softShadow(cr, 3, 5, 8, 0.2, [&](cairo_t* m) { glyph(m, ctx, kRowIcons[i], x, y, size); });
    glyph(cr, ctx, kRowIcons[i], x, y, size);
}

void bubble(cairo_t* cr, double x, double y, double r, double alpha) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    source(cr, col::white, alpha * 0.35);
    cairo_fill_preserve(cr);
    source(cr, col::white, alpha);
    cairo_set_line_width(cr, std::max(1.5, r * 0.18));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.22, 0, 2 * kPi);
    source(cr, col::white, alpha);
    cairo_fill(cr);
}

void seaweed(cairo_t* cr, double x, double bottom, double height, unsigned hex) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, bottom);
    for (int i = 1; i <= 12; ++i) {
        const double t = i / 12.0;
        cairo_line_to(cr, x + 14 * std::sin(t * 3 * kPi), bottom - height * t);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* path = cairo_copy_path(cr);
    source(cr, col::outline);
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    source(cr, hex);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void panel(cairo_t* cr, double x, double y, double w, double h) {
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, x, y, w, h, 34); });
    verticalGradient(cr, col::cream, lighten(col::cream, -0.06), y, y + h);
    fillAndOutline(cr, 5);
}

}  // namespace

Surface drawSettingsBack(const Context& ctx) {
    Surface s = newSurface(1280, 800);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    verticalGradient(cr, 0x8FDDF5, 0x2F8FC8, 0, 800);
    cairo_paint(cr);
    // Light from the surface.
    for (int i = 0; i < 7; ++i) {
        cairo_new_path(cr);
        const double x = 80 + i * 190;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 70, 0);
        cairo_line_to(cr, x - 60, 800);
        cairo_line_to(cr, x - 180, 800);
        cairo_close_path(cr);
        source(cr, col::white, 0.07);
        cairo_fill(cr);
    }
    // Sandy floor with seaweed and shells.
    seaweed(cr, 60, 790, 230, col::grass);
    seaweed(cr, 100, 790, 150, col::teal);
    seaweed(cr, 660, 790, 190, col::grass);
    seaweed(cr, 1240, 790, 170, col::teal);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 730);
    cairo_curve_to(cr, 300, 700, 700, 760, 1280, 715);
    cairo_line_to(cr, 1280, 800);
    cairo_line_to(cr, 0, 800);
    cairo_close_path(cr);
    verticalGradient(cr, 0xFBE3A6, 0xE9C27A, 700, 800);
    fillAndOutline(cr, 5);
    for (const auto& b : {std::array<double, 3>{420, 660, 14},
                          {450, 610, 9},
                          {640, 420, 12},
                          {680, 370, 7},
                          {40, 420, 16},
                          {70, 370, 10},
                          {1240, 700, 12}}) {
        bubble(cr, b[0], b[1], b[2], 0.8);
    }
    // Sound, music and the monkeyShow: a row each, the tank switch sits at its right end.
    for (int i = 0; i < 3; ++i) {
        const Spot sw = kSwitches[i];
        panel(cr, 720, sw.y - 5, 464, kSwitchH + 2);
        const double size = 128;
        rowIcon(cr, ctx, i, 760, sw.y + kSwitchH / 2.0 - size / 2 - 4, size);
    }
    // Difficulty: its toggle sits in this panel under a puzzle piece and the two words.
    panel(cr, kDifficulty.x - 34, kDifficulty.y - 130, kDiffW + 68, kDiffH + 160);
    glyph(cr, ctx, "puzzle-piece", kDifficulty.x + 10, kDifficulty.y - 118, 100);
    TextStyle st;
    st.size = 50;
    st.align = 0;
    st.fill = col::grass;
    st.outlineWidth = 5;
    // Both words and the slash between them (50 px with its gaps) end inside the panel; where the words are
    // long, the whole line shrinks as one, the gaps and the slash with the words (an English line fits).
    const double room = kDiffW + 34 - 20 - 130;
    const double line =
        measureText(cr, ctx, N_("easy"), st).width + 50 + measureText(cr, ctx, N_("hard"), st).width;
    const double scale = line > room ? room / line : 1.0;
    st.size *= scale;
    const TextSize easy = drawText(cr, ctx, N_("easy"), kDifficulty.x + 130, kDifficulty.y - 50, st);
    st.fill = col::outline;
    st.outlineWidth = 0;
    drawText(cr, ctx, "/", kDifficulty.x + 130 + 10 * scale + easy.width, kDifficulty.y - 50, st);
    st.fill = col::coral;
    st.outlineWidth = 5;
    drawText(cr, ctx, N_("hard"), kDifficulty.x + 130 + 50 * scale + easy.width, kDifficulty.y - 50, st);
    return s;
}

Surface drawSwitch(bool on) {
    Surface s = newSurface(kSwitchW, kSwitchH);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    const double tx = 52, ty = 4, tw = kSwitchW - tx - 6, th = kSwitchH - 12;
    softShadow(cr, 3, 6, 8, 0.25, [&](cairo_t* m) {
        roundedRect(m, tx, ty, tw, th, 28);
        cairo_fill(m);
        cairo_arc(m, 46, kSwitchH / 2.0, 40, 0, 2 * kPi);
        cairo_fill(m);
    });
    roundedRect(cr, tx, ty, tw, th, 28);
    if (on) {
        verticalGradient(cr, 0xB8F0FF, 0x3FB4E6, ty, ty + th);
    } else {
        verticalGradient(cr, 0x9AA8BF, 0x55627E, ty, ty + th);
    }
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Sand, a pebble and seaweed inside the tank; bubbles only while it is on.
    cairo_new_path(cr);
    cairo_move_to(cr, tx, ty + th - 22);
    cairo_curve_to(cr, tx + tw * 0.4, ty + th - 34, tx + tw * 0.7, ty + th - 14, tx + tw, ty + th - 26);
    cairo_line_to(cr, tx + tw, ty + th);
    cairo_line_to(cr, tx, ty + th);
    cairo_close_path(cr);
    source(cr, on ? 0xFBE3A6 : 0xC9BFA6);
    cairo_fill(cr);
    seaweed(cr, tx + tw - 26, ty + th, 70, on ? col::grass : 0x7F9C78);
    if (on) {
        bubble(cr, tx + tw - 50, ty + 40, 8, 0.9);
        bubble(cr, tx + tw - 36, ty + 18, 5, 0.9);
        bubble(cr, tx + 30, ty + 60, 6, 0.8);
    }
    // Glass shine.
    roundedRect(cr, tx + 10, ty + 10, 14, th * 0.5, 7);
    source(cr, col::white, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    source(cr, col::outline);
    cairo_set_line_width(cr, 6);
    roundedRect(cr, tx, ty, tw, th, 28);
    cairo_stroke(cr);
    // The lamp: green with a tick when on, red with a cross when off.
    const unsigned lamp = on ? col::grass : col::coral;
    cairo_new_path(cr);
    cairo_arc(cr, 46, kSwitchH / 2.0 - 6, 40, 0, 2 * kPi);
    verticalGradient(cr, lighten(lamp, 0.3), lighten(lamp, -0.15), kSwitchH / 2.0 - 46, kSwitchH / 2.0 + 34);
    fillAndOutline(cr, 6);
    if (on) {
        tickSymbol(cr, 46, kSwitchH / 2.0 - 6, 30);
    } else {
        crossSymbol(cr, 46, kSwitchH / 2.0 - 6, 30);
    }
    return s;
}

Surface drawDifficulty(const Context& ctx, bool easy) {
    Surface s = newSurface(kDiffW, kDiffH);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    const unsigned base = easy ? col::grass : col::coral;
    const double w = kDiffW - 10, h = kDiffH - 12;
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, 3, 3, w - 3, h - 3, 36); });
    verticalGradient(cr, lighten(base, 0.3), lighten(base, -0.1), 0, h);
    fillAndOutline(cr, 6);
    // What the difficulty changes: how close a piece must come to its place to snap in (70 units easy,
    // 40 hard on the board). A piece, its place and the ring it snaps within, at 1.25 times the board's size.
    constexpr double kSize = 56, kRingScale = 1.25;
    const double ring = (easy ? 70 : 40) * kRingScale;
    const double placeX = w * 0.64, placeY = 112;
    cairo_new_path(cr);
    cairo_arc(cr, placeX, placeY, ring, 0, 2 * kPi);
    source(cr, col::white, 0.35);
    cairo_fill_preserve(cr);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 6);
    source(cr, col::white);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The place: the piece's shape, sunk into the board.
    piecePath(cr, placeX - kSize / 2, placeY - kSize / 2 + 6, kSize);
    fillAndOutline(cr, lighten(base, -0.35), 4);
    // The piece on its way, and the way it goes up to the ring.
    const double pieceX = 34;
    piecePath(cr, pieceX, placeY - kSize / 2 + 6, kSize);
    fillAndOutline(cr, col::sun, 5);
    cairo_new_path(cr);
    const double from = pieceX + kSize + 26, to = placeX - ring - 8;
    cairo_move_to(cr, from, placeY + 6);
    cairo_line_to(cr, to, placeY + 6);
    cairo_move_to(cr, to - 14, placeY - 8);
    cairo_line_to(cr, to, placeY + 6);
    cairo_line_to(cr, to - 14, placeY + 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 7);
    source(cr, col::outline);
    cairo_stroke(cr);
    TextStyle st;
    st.size = 58;
    st.fill = col::white;
    st.outlineWidth = 6;
    st.maxWidth = w - 40;
    drawText(cr, ctx, easy ? N_("easy") : N_("hard"), w / 2, h - 28, st);
    return s;
}

Surface drawFish(int which) {
    const struct {
        unsigned body, fin, stripe;
    } looks[] = {{col::orange, col::coral, col::white},
                 {col::purple, col::pink, 0xC9B8F5},
                 {col::sun, col::teal, 0xFFF1A8}};
    const auto& look = looks[(which - 1) % 3];
    Surface s = newSurface(kFishW, kFishH);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    const double cx = 50, cy = 38;
    // Tail on the right (the fish faces left, towards the row's picture).
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 34, cy);
    cairo_line_to(cr, kFishW - 5, cy - 26);
    cairo_curve_to(cr, kFishW - 14, cy - 8, kFishW - 14, cy + 8, kFishW - 5, cy + 26);
    cairo_close_path(cr);
    fillAndOutline(cr, look.fin, 4);
    // Top fin.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, cy - 24);
    cairo_curve_to(cr, cx - 6, cy - 40, cx + 16, cy - 38, cx + 24, cy - 20);
    cairo_close_path(cr);
    fillAndOutline(cr, look.fin, 4);
    cairo_new_path(cr);
    oval(cr, cx, cy, 42, 28);
    verticalGradient(cr, lighten(look.body, 0.25), lighten(look.body, -0.1), cy - 28, cy + 28);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (const double x : {cx - 6.0, cx + 18.0}) {
        roundedRect(cr, x - 6, cy - 30, 12, 60, 6);
    }
    source(cr, look.stripe, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    oval(cr, cx, cy, 42, 28);
    source(cr, col::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Side fin, eye with a glint, smile and a pink cheek.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 2, cy + 2);
    cairo_curve_to(cr, cx + 10, cy - 6, cx + 20, cy - 6, cx + 24, cy - 2);
    cairo_curve_to(cr, cx + 22, cy + 8, cx + 14, cy + 14, cx + 2, cy + 2);
    cairo_close_path(cr);
    fillAndOutline(cr, look.fin, 3);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 22, cy - 6, 9, 0, 2 * kPi);
    fillAndOutline(cr, col::white, 3);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 24, cy - 6, 5, 0, 2 * kPi);
    source(cr, col::outline);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 26, cy - 8, 1.8, 0, 2 * kPi);
    source(cr, col::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 31, cy + 6, 7, kPi * 0.2, kPi * 0.8);
    source(cr, col::outline);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    oval(cr, cx - 14, cy + 10, 5, 3);
    source(cr, col::pink, 0.8);
    cairo_fill(cr);
    return s;
}

}  // namespace artgen::menus
