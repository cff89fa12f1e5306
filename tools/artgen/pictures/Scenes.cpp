// The eleven sets' scenes: a sky or wall, a floor or ground, and the set's own furniture, in cairo.
#include "pictures/Scenes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Paint.h"
#include "pictures/art_Kit.h"

namespace artgen::pictures {
namespace {

using namespace kit;
// Paints a whole place per set as a stack of cairo shapes, later ones covering earlier ones, so
// the order of calls decides what stands in front. drawScene is the entry: it looks up the set's
// painter through sceneOf, runs it on a new surface and may finish with a pale wash or party
// decorations, depending on the use. The painters are built from small helpers that lay a path and
// fill or stroke it. Coordinates are scene pixels with y growing downwards. The hill tables also
// serve sceneHills, which hands the same shapes to callers.
constexpr double W = kSceneWidth, H = kSceneHeight;
constexpr double kSoft = 4;  // outline width of scenery: thinner than the objects', so they stand out

// Outlined scenery: fill, then a soft outline a shade darker than the fill.
void scenery(cairo_t* cr, unsigned hex, double line = kSoft) {
    rgb(cr, hex);
    // The path has to survive the fill, because pen strokes the same one.
    cairo_fill_preserve(cr);
    pen(cr, shade(hex, -0.28), line);
}

// The gradient is tied to y0 and y1, not to the picture, so top and bottom are the colours at the
// band's own edges.
void gradientRect(cairo_t* cr, double y0, double y1, unsigned top, unsigned bottom) {
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    paint::verticalGradient(cr, top, bottom, y0, y1);
    cairo_fill(cr);
}

// A small deterministic generator for scattered details (no shared state).
struct Scatter {
    uint32_t s;
    double next(double lo, double hi) {
        // The 32-bit wraparound is part of the generator. The lowest 8 bits are dropped, as they
        // repeat quickly in such a sequence; both lo and hi can come out. From s = 3 the next
        // state is 1018897798, the 16 bits used are 47909, and the result lies 0.731 of the way
        // from lo to hi.
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((s >> 8) & 0xFFFF) / 65535.0;
    }
};

// The circles and the slab share one fill, so their overlaps do not show through the 0.95 opacity.
// At s = 1 the slab runs from -88 to 92 and down to 46, just where the outer circles end, which
// gives the cloud a flat base.
void cloud(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    circle(cr, cx - 50 * s, cy + 8 * s, 38 * s);
    circle(cr, cx, cy - 14 * s, 52 * s);
    circle(cr, cx + 52 * s, cy + 6 * s, 40 * s);
    roundRect(cr, cx - 88 * s, cy, 180 * s, 46 * s, 23 * s);
    rgb(cr, 0xFFFFFF, 0.95);
    cairo_fill(cr);
}

// Twelve rays, 30 degrees apart, run from 1.2 to 1.55 radii, which leaves a gap around the disc;
// at r = 55 they go from 66 to about 85.
void sun(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + r * 1.2 * std::cos(a), cy + r * 1.2 * std::sin(a));
        cairo_line_to(cr, cx + r * 1.55 * std::cos(a), cy + r * 1.55 * std::sin(a));
        pen(cr, 0xFFD23F, r * 0.16);
    }
    circle(cr, cx, cy, r);
    scenery(cr, 0xFFD23F);
    circle(cr, cx, cy, r * 0.8);
    flat(cr, 0xFFE57A);
}

// Each end of a hill runs on down below the screen in a flank that continues the top's curve and meets the
// bottom at 60 degrees, so a hill laid over another never begins with a hard vertical line and its
// outline never runs straight down.
void hillPath(cairo_t* cr, const Hill& h) {
    // The divisions by len need x0 < x1. bottom lies 10 below the picture, so the closing line's
    // outline stays out of sight; depth is the drop from the shoulders to there.
    const double bottom = H + 10, depth = bottom - h.y, reach = 0.45 * depth;
    const double tx = 0.3 * (h.x1 - h.x0), len = std::hypot(tx, h.rise);
    const double ex = 0.6 * depth, steep = 0.5 * reach, steepY = steep * std::sqrt(3.0);
    cairo_move_to(cr, h.x0 - ex, bottom);
    // The first control point sets the 60 degrees: sideways by steep, up by steep times the root
    // of 3. The second lies on the top curve's own direction, carried backwards through (x0, y),
    // so flank and top meet without a corner. For depth 200, reach is 90, ex 120, steep 45 and
    // steepY about 78.
    cairo_curve_to(cr, h.x0 - ex + steep, bottom - steepY, h.x0 - reach * tx / len,
                   h.y + reach * h.rise / len, h.x0, h.y);
    // Both control points sit rise above the shoulders, and such a curve reaches three quarters of
    // that: y = 600 and rise = 140 give a crest at 495.
    cairo_curve_to(cr, h.x0 + tx, h.y - h.rise, h.x1 - tx, h.y - h.rise, h.x1, h.y);
    cairo_curve_to(cr, h.x1 + reach * tx / len, h.y + reach * h.rise / len, h.x1 + ex - steep,
                   bottom - steepY, h.x1 + ex, bottom);
    cairo_close_path(cr);
}

void hill(cairo_t* cr, const Hill& h) {
    hillPath(cr, h);
    scenery(cr, h.colour);
}

// The sets' hills, back to front.
constexpr std::array<Hill, 3> kCastleHills = {
    {{-100, 1380, 600, 140, 0x8BD15A}, {-100, 700, 690, 90, 0x7CCB4E}, {600, 1380, 700, 80, 0x7CCB4E}}};
// An entry holds x0, x1, y, rise and colour. The first hill ends at 800 and the second starts at
// 500, so they overlap and no gap opens between them.
constexpr std::array<Hill, 2> kMeadowHills = {
    {{-200, 800, 560, 120, 0x9BDB6A}, {500, 1500, 580, 100, 0x8BD15A}}};
constexpr std::array<Hill, 2> kFarmHills = {
    {{-200, 900, 520, 110, 0xA5DD75}, {600, 1500, 540, 90, 0x95D665}}};
constexpr std::array<Hill, 2> kSavannaHills = {
    {{-100, 700, 520, 60, 0xE3C36A}, {500, 1400, 540, 70, 0xD9B65A}}};

// ground is the foot of the trunk and s scales the rest; at s = 1 the crown tops out 240 above
// ground. The trunk goes first so that the crown hides its upper end.
void tree(cairo_t* cr, double x, double ground, double s) {
    roundRect(cr, x - 14 * s, ground - 120 * s, 28 * s, 120 * s, 8 * s);
    scenery(cr, 0xA86E3D);
    cairo_new_path(cr);
    circle(cr, x, ground - 170 * s, 70 * s);
    circle(cr, x - 50 * s, ground - 130 * s, 50 * s);
    circle(cr, x + 50 * s, ground - 130 * s, 50 * s);
    scenery(cr, 0x6DBE4B);
    circle(cr, x - 20 * s, ground - 190 * s, 22 * s);
    flat(cr, 0x8FD86A);
}

// `count` little three-blade tufts of grass scattered between y0 and y1, each `len` tall.
void grassTufts(cairo_t* cr, uint32_t seed, int count, double y0, double y1, double len, unsigned colour) {
    // The generator starts afresh on each call, so a seed gives the same tufts each time the scene
    // is drawn.
    Scatter sc{seed};
    for (int i = 0; i < count; ++i) {
        const double x = sc.next(0, W), y = sc.next(y0, y1);
        // Three blades leave one root at k = -1, 0 and 1; for len 18 the tips stand about 7.6 to
        // the left, in the middle and 7.6 to the right.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + k * len * 0.42, y - len);
        }
        pen(cr, colour, 4);
    }
}

void fence(cairo_t* cr, double x0, double x1, double ground, unsigned colour) {
    // Pickets are 28 wide on a step of 46, so gaps are 18. The test looks at a picket's left edge,
    // so the last may reach almost 28 past x1.
    for (double x = x0; x < x1; x += 46) {
        cairo_move_to(cr, x, ground);
        cairo_line_to(cr, x, ground - 70);
        cairo_line_to(cr, x + 14, ground - 86);
        cairo_line_to(cr, x + 28, ground - 70);
        cairo_line_to(cr, x + 28, ground);
        cairo_close_path(cr);
        scenery(cr, colour);
    }
    for (double y : {ground - 56, ground - 24}) {
        cairo_rectangle(cr, x0 - 8, y, x1 - x0 + 8, 12);
        scenery(cr, colour);
    }
}

void floorBoards(cairo_t* cr, double top, unsigned colour) {
    gradientRect(cr, top, H, colour, shade(colour, -0.12));
    for (double y = top + 36; y < H; y += 42) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        pen(cr, shade(colour, -0.2), 3);
    }
    // Drawn last so that the heavy line covers the seam between wall and floor.
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, W, top);
    pen(cr, shade(colour, -0.35), 8);
}

void polkaWall(cairo_t* cr, double bottom, unsigned colour, unsigned dot) {
    gradientRect(cr, 0, bottom, shade(colour, 0.2), colour);
    // Odd rows shift by 35, half the spacing, which staggers the dots. The 20 columns span a fixed
    // 1400 pixels.
    for (int row = 0; row * 70 < bottom; ++row) {
        for (int col = 0; col < 20; ++col) {
            circle(cr, col * 70 + (row % 2) * 35 + 20, row * 70 + 30, 9);
            flat(cr, dot, 0.5);
        }
    }
}

void window(cairo_t* cr, double x, double y, double w, double h, unsigned curtain) {
    roundRect(cr, x, y, w, h, 14);
    scenery(cr, 0xFFFFFF, 6);
    roundRect(cr, x + 12, y + 12, w - 24, h - 24, 8);
    paint::verticalGradient(cr, 0x7EC8F0, 0xC8EBFF, y, y + h);
    cairo_fill(cr);
    // The cloud shrinks with the window: a width of 240 gives a scale of 0.48. It goes before the
    // bars, which then cross in front of it.
    cloud(cr, x + w * 0.4, y + h * 0.4, w / 500);
    cairo_move_to(cr, x + w / 2, y + 12);
    cairo_line_to(cr, x + w / 2, y + h - 12);
    cairo_move_to(cr, x + 12, y + h / 2);
    cairo_line_to(cr, x + w - 12, y + h / 2);
    pen(cr, 0xFFFFFF, 10);
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? x + w + 10 : x - 10;
        cairo_move_to(cr, cx - 40, y - 20);
        cairo_line_to(cr, cx + 40, y - 20);
        cairo_curve_to(cr, cx + 20, y + h * 0.5, cx + 40, y + h * 0.8, cx + 30, y + h + 20);
        cairo_line_to(cr, cx - 30, y + h + 20);
        cairo_curve_to(cr, cx - 40, y + h * 0.8, cx - 20, y + h * 0.5, cx - 40, y - 20);
        cairo_close_path(cr);
        scenery(cr, curtain);
    }
    // The rod comes last to cover the curtains' upper edges, and reaches 20 past them on each
    // side.
    roundRect(cr, x - 70, y - 30, w + 140, 18, 9);
    scenery(cr, 0xC98B52);
}

void rug(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned a, unsigned b) {
    ellipse(cr, cx, cy, rx, ry);
    scenery(cr, a);
    ellipse(cr, cx, cy, rx * 0.75, ry * 0.72);
    scenery(cr, b);
    ellipse(cr, cx, cy, rx * 0.45, ry * 0.42);
    scenery(cr, a);
}

// A string of little flags or stars hanging across the top of a wall.
void garland(cairo_t* cr, double x0, double x1, double y, double sag) {
    static const unsigned colours[] = {0xFF6B6B, 0xFFD23F, 0x3CC8B4, 0x9B7EDE, 0xFF8FC7, 0xFF9F43};
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y + sag, x0 + (x1 - x0) * 0.7, y + sag, x1, y);
    pen(cr, 0x6C5A8E, 3);
    for (int i = 1; i < 12; ++i) {
        const double t = i / 12.0;
        // The string's control points hang sag below its ends, so its height is y + 3 * sag * t *
        // (1 - t), which is what 4 * 0.75 makes here; at t = 0.5 and sag 70 the drop is 52.5. x is
        // taken evenly, close to the real curve.
        const double x = x0 + (x1 - x0) * t, yy = y + sag * 4 * t * (1 - t) * 0.75;
        paint::starPath(cr, x, yy + 12, 13, 0.45);
        scenery(cr, colours[i % 6], 3);
    }
}

// A toy chest with its lid ajar, standing on the floor at (x, floor).
void toyChest(cairo_t* cr, double x, double floor) {
    roundRect(cr, x, floor - 110, 190, 110, 14);
    scenery(cr, 0x4A9FF0);
    roundRect(cr, x + 20, floor - 90, 150, 70, 10);
    scenery(cr, 0x7FBDF5);
    paint::starPath(cr, x + 95, floor - 55, 26, 0.45);
    scenery(cr, 0xFFD23F, 3);
    cairo_move_to(cr, x - 6, floor - 112);
    cairo_line_to(cr, x + 10, floor - 150);
    cairo_line_to(cr, x + 206, floor - 140);
    cairo_line_to(cr, x + 196, floor - 112);
    cairo_close_path(cr);
    scenery(cr, 0x3C8AD8);
}

// A ball lying on the floor.
void floorBall(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    scenery(cr, 0xFF6B6B);
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy - r * 0.25, 2 * r, r * 0.5);
    flat(cr, 0xFFFFFF);
    cairo_restore(cr);
    // The stripe has painted over part of the outline, so the outline is drawn once more, after
    // the clip is gone.
    circle(cr, cx, cy, r);
    pen(cr, shade(0xFF6B6B, -0.28), kSoft);
    circle(cr, cx - r * 0.35, cy - r * 0.45, r * 0.18);
    flat(cr, 0xFFFFFF, 0.7);
}

// Wall shelves of the toy shop: a plank with boxes and a teddy-brown bear shape on it.
void shopShelf(cairo_t* cr, double x, double y) {
    static const unsigned boxes[] = {0xFF9F43, 0x3CC8B4, 0x9B7EDE, 0xFFD23F};
    for (int i = 0; i < 4; ++i) {
        // Widths alternate between 38 and 48 and heights run 46, 62, 78, 46. On a step of 52 at
        // least 4 pixels stay between boxes, before outlines.
        const double bw = 38 + (i % 2) * 10, bh = 46 + (i % 3) * 16;
        roundRect(cr, x + 8 + i * 52, y - bh, bw, bh, 6);
        scenery(cr, boxes[i]);
        cairo_move_to(cr, x + 8 + i * 52 + bw / 2, y - bh);
        cairo_line_to(cr, x + 8 + i * 52 + bw / 2, y);
        pen(cr, 0xFFFFFF, 5, 0.7);
    }
    roundRect(cr, x - 10, y, 230, 16, 6);
    scenery(cr, 0xC98B52);
}

// A round pet bed with a cushion.
void petBed(cairo_t* cr, double cx, double floor) {
    ellipse(cr, cx, floor - 30, 120, 44);
    scenery(cr, 0x9B7EDE);
    ellipse(cr, cx, floor - 40, 88, 26);
    scenery(cr, 0xFFF6E0);
}

// A pet's food bowl with a bone on it.
void petBowl(cairo_t* cr, double cx, double floor) {
    cairo_move_to(cr, cx - 50, floor - 44);
    cairo_line_to(cr, cx + 50, floor - 44);
    cairo_line_to(cr, cx + 34, floor);
    cairo_line_to(cr, cx - 34, floor);
    cairo_close_path(cr);
    scenery(cr, 0xFF6B6B);
    ellipse(cr, cx, floor - 44, 50, 10);
    scenery(cr, 0xC98B52);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, cx + side * 34, floor - 62, 9);
        circle(cr, cx + side * 34, floor - 48, 9);
        scenery(cr, 0xFFF6E0, 3);
    }
    // The shaft goes over the knobs and spans their centres, hiding the inner halves so that the
    // parts read as one bone.
    cairo_rectangle(cr, cx - 34, floor - 62, 68, 14);
    scenery(cr, 0xFFF6E0, 3);
}

void trafficLight(cairo_t* cr, double x, double ground) {
    roundRect(cr, x - 8, ground - 230, 16, 230, 6);
    scenery(cr, 0x6C7185);
    roundRect(cr, x - 30, ground - 330, 60, 140, 16);
    scenery(cr, 0x4A4560);
    const unsigned lights[] = {0xFF5A5A, 0xFFD23F, 0x7CCB4E};
    for (int i = 0; i < 3; ++i) {
        circle(cr, x, ground - 305 + i * 44, 16);
        scenery(cr, lights[i]);
    }
}

void coral(cairo_t* cr, double x, double ground, double s, unsigned colour) {
    // The stem and branches are separate open lines on one path, which band then draws in one go.
    cairo_move_to(cr, x, ground);
    cairo_line_to(cr, x, ground - 80 * s);
    cairo_line_to(cr, x - 40 * s, ground - 130 * s);
    cairo_move_to(cr, x, ground - 60 * s);
    cairo_line_to(cr, x + 45 * s, ground - 110 * s);
    cairo_line_to(cr, x + 45 * s, ground - 150 * s);
    cairo_move_to(cr, x, ground - 80 * s);
    cairo_line_to(cr, x + 5 * s, ground - 160 * s);
    band(cr, colour, 20 * s, 3);
}

void shell(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy + r * 0.6);
    // With y downwards, going from 0.9 to 2.1 pi passes over the top; lines to the hinge point,
    // 0.6 r below the centre, close the fan.
    cairo_arc(cr, cx, cy, r, M_PI * 0.9, M_PI * 2.1);
    cairo_close_path(cr);
    scenery(cr, 0xFFB3C7);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx, cy + r * 0.6);
        cairo_line_to(cr, cx + i * r * 0.38, cy - r * 0.85 + std::abs(i) * r * 0.18);
        pen(cr, shade(0xFFB3C7, -0.3), 3);
    }
}

void haystack(cairo_t* cr, double cx, double ground) {
    cairo_move_to(cr, cx - 90, ground);
    // Control points 130 up give a rounded top at three quarters of that, 97.5 above the ground.
    cairo_curve_to(cr, cx - 90, ground - 130, cx + 90, ground - 130, cx + 90, ground);
    cairo_close_path(cr);
    scenery(cr, 0xF2C94C);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * 28, ground - 10);
        cairo_line_to(cr, cx + i * 22, ground - 70 + std::abs(i) * 12);
        pen(cr, shade(0xF2C94C, -0.25), 3);
    }
}

// A far mountain with a snowy cap.
void mountain(cairo_t* cr, double cx, double base, double w, double h) {
    cairo_move_to(cr, cx - w / 2, base);
    cairo_curve_to(cr, cx - w * 0.2, base - h * 0.7, cx - w * 0.1, base - h, cx, base - h);
    cairo_curve_to(cr, cx + w * 0.1, base - h, cx + w * 0.2, base - h * 0.7, cx + w / 2, base);
    cairo_close_path(cr);
    scenery(cr, 0xC79A7A);
    cairo_move_to(cr, cx - w * 0.13, base - h * 0.78);
    cairo_curve_to(cr, cx - w * 0.08, base - h * 0.98, cx + w * 0.08, base - h * 0.98, cx + w * 0.13,
                   base - h * 0.78);
    cairo_line_to(cr, cx + w * 0.05, base - h * 0.7);
    cairo_line_to(cr, cx, base - h * 0.8);
    cairo_line_to(cr, cx - w * 0.06, base - h * 0.7);
    cairo_close_path(cr);
    flat(cr, 0xFFFFFF, 0.9);
}

// 1: toys' room, warm wallpaper, a window, wooden floor and a round rug.
void toysRoom(cairo_t* cr, bool) {
    polkaWall(cr, 600, 0xFFE2A8, 0xFFFFFF);
    garland(cr, -20, 470, 18, 70);
    garland(cr, 810, 1300, 18, 70);
    window(cr, 520, 40, 240, 180, 0xFF8FC7);
    floorBoards(cr, 600, 0xD9A066);
    rug(cr, 640, 720, 420, 70, 0x9B7EDE, 0xFFD23F);
    toyChest(cr, 40, 700);
    floorBall(cr, 1170, 700, 48);
}

// 2: toy shop: a striped awning over the shelves, pink wall, wooden floor.
void toyShop(cairo_t* cr, bool details) {
    gradientRect(cr, 0, 620, 0xFFE0EE, 0xFFC9E0);
    for (double x = 0; x < W; x += 80) {
        cairo_rectangle(cr, x, 0, 40, 620);
        flat(cr, 0xFFFFFF, 0.35);
    }
    floorBoards(cr, 620, 0xC98B52);
    shopShelf(cr, 30, 260);
    shopShelf(cr, 30, 470);
    shopShelf(cr, 1040, 260);
    shopShelf(cr, 1040, 470);
    // Awning with a scalloped edge.
    for (int i = 0; i < 16; ++i) {
        const double x = i * 80;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 70);
        // The negative direction from pi to 0 passes through the lowest point, so the scallop
        // hangs down, to 110.
        cairo_arc_negative(cr, x + 40, 70, 40, M_PI, 0);
        cairo_line_to(cr, x + 80, 0);
        cairo_close_path(cr);
        scenery(cr, i % 2 ? 0xFFFFFF : 0xFF6B6B);
    }
    if (details) {
        for (int i = 0; i < 6; ++i) {
            const double x = 90 + i * 220;
            cairo_move_to(cr, x, 118);
            cairo_line_to(cr, x, 100);
            pen(cr, 0x3B2F5C, 3);
        }
    }
}

void tower(cairo_t* cr, double x, double w, double top, double bottom, unsigned wall, unsigned roof) {
    cairo_rectangle(cr, x, top, w, bottom - top);
    scenery(cr, wall);
    cairo_move_to(cr, x - 16, top);
    // The roof is 1.1 times as high as the tower is wide and overhangs by 16 on each side; a width
    // of 110 gives 121.
    cairo_line_to(cr, x + w / 2, top - w * 1.1);
    cairo_line_to(cr, x + w + 16, top);
    cairo_close_path(cr);
    scenery(cr, roof);
    cairo_move_to(cr, x + w / 2, top - w * 1.1);
    cairo_line_to(cr, x + w / 2, top - w * 1.1 - 50);
    pen(cr, 0x6C5A8E, 4);
    cairo_move_to(cr, x + w / 2, top - w * 1.1 - 50);
    cairo_line_to(cr, x + w / 2 + 40, top - w * 1.1 - 38);
    cairo_line_to(cr, x + w / 2, top - w * 1.1 - 26);
    cairo_close_path(cr);
    scenery(cr, 0xFFD23F);
    roundRect(cr, x + w / 2 - 12, top + 30, 24, 44, 12);
    scenery(cr, 0x6C5A8E);
}

// 3: fairy-tale castle on a hill under a lilac sky.
void castle(cairo_t* cr, bool details) {
    gradientRect(cr, 0, H, 0xA98EE8, 0xFFD8F0);
    if (details) {
        Scatter sc{3};
        for (int i = 0; i < 26; ++i) {
            paint::starPath(cr, sc.next(0, W), sc.next(10, 330), sc.next(5, 11));
            flat(cr, 0xFFFFFF, 0.8);
        }
        cloud(cr, 180, 120, 0.8);
        cloud(cr, 1120, 90, 0.7);
    }
    const unsigned wall = 0xF3E7FF, roof = 0xFF6FA8;
    // The castle stands on the back hill: its crest is at 495, so grass and not sky lies behind
    // the walls' foot at 570. The two nearer hills follow after the gate.
    hill(cr, kCastleHills[0]);
    cairo_rectangle(cr, 420, 320, 440, 250);
    scenery(cr, wall);
    for (int i = 0; i < 9; ++i) {
        cairo_rectangle(cr, 420 + i * 52, 296, 28, 28);
        scenery(cr, wall);
    }
    tower(cr, 360, 110, 260, 570, wall, roof);
    tower(cr, 810, 110, 260, 570, wall, roof);
    // Its foot at 330 dips 10 below the wall's top at 320, and being drawn later it hides the
    // battlements behind it.
    tower(cr, 580, 120, 170, 330, wall, 0x9B7EDE);
    cairo_move_to(cr, 580, 570);
    cairo_line_to(cr, 580, 470);
    cairo_arc(cr, 640, 470, 60, M_PI, 2 * M_PI);
    cairo_line_to(cr, 700, 570);
    cairo_close_path(cr);
    scenery(cr, 0xB07A4A);
    hill(cr, kCastleHills[1]);
    hill(cr, kCastleHills[2]);
    tree(cr, 120, 680, 0.8);
    tree(cr, 1170, 690, 0.9);
}

// 4: dressing room: striped pink wall, curtains, a soft carpet.
void dressingRoom(cairo_t* cr, bool details) {
    gradientRect(cr, 0, 640, 0xFFD3E6, 0xFFBCD9);
    for (double x = 0; x < W; x += 64) {
        cairo_rectangle(cr, x, 0, 22, 640);
        flat(cr, 0xFFFFFF, 0.35);
    }
    if (details) {
        Scatter sc{4};
        for (int i = 0; i < 18; ++i) {
            const double x = sc.next(80, W - 80), y = sc.next(30, 600);
            cairo_move_to(cr, x, y + 12);
            cairo_curve_to(cr, x - 18, y, x - 10, y - 14, x, y - 4);
            cairo_curve_to(cr, x + 10, y - 14, x + 18, y, x, y + 12);
            flat(cr, 0xFF8FC7, 0.55);
        }
    }
    gradientRect(cr, 640, H, 0xB76BAE, 0x9A4F92);
    cairo_move_to(cr, 0, 640);
    cairo_line_to(cr, W, 640);
    pen(cr, 0x8E3F85, 8);
    for (int side = 0; side < 2; ++side) {
        const double x = side ? W - 90 : 90;
        // dir mirrors the curtain: the same offsets count to the right at the left wall and to the
        // left at the right one. The outer edge lies 10 beyond the picture, so its outline is not
        // seen.
        const double dir = side ? -1 : 1;
        cairo_move_to(cr, x - 100 * dir, -10);
        cairo_line_to(cr, x + 40 * dir, -10);
        cairo_curve_to(cr, x + 20 * dir, 300, x - 30 * dir, 450, x + 10 * dir, 700);
        cairo_line_to(cr, x - 100 * dir, 700);
        cairo_close_path(cr);
        scenery(cr, 0x9B7EDE);
        roundRect(cr, x - 60, 330, 80, 26, 13);
        scenery(cr, 0xFFD23F);
    }
}

// 5: playground on a sunny meadow with trees.
void playground(cairo_t* cr, bool details) {
    gradientRect(cr, 0, H, 0x6EC0F0, 0xD4F1FF);
    sun(cr, 1150, 90, 55);
    if (details) {
        cloud(cr, 260, 110, 1.0);
        cloud(cr, 760, 70, 0.8);
    }
    hill(cr, kMeadowHills[0]);
    hill(cr, kMeadowHills[1]);
    tree(cr, 70, 560, 1.0);
    tree(cr, 1210, 575, 0.9);
    fence(cr, 140, 1140, 600, 0xFFF6E0);
    gradientRect(cr, 640, H, 0x7CCB4E, 0x6DB444);
    if (details) {
        grassTufts(cr, 5, 40, 660, 790, 18, 0x5AA83A);
    }
}

// 6: street: a row of houses, the pavement and the road.
void street(cairo_t* cr, bool details) {
    gradientRect(cr, 0, H, 0x7EC8F0, 0xDDF3FF);
    if (details) {
        cloud(cr, 200, 80, 0.8);
        cloud(cr, 1000, 60, 0.9);
    }
    const unsigned fronts[] = {0xFF9F43, 0xFFD23F, 0x3CC8B4, 0xFF8FC7, 0x9B7EDE, 0xFF6B6B, 0x8BD15A};
    for (int i = 0; i < 7; ++i) {
        // Heights cycle through 330, 380 and 430 while the fronts all end at 560, the upper edge
        // of the pavement painted later. Three window rows end 285 below the top, so they fit the
        // lowest house.
        const double x = -20 + i * 190, h = 330 + (i % 3) * 50, top = 560 - h;
        cairo_rectangle(cr, x, top, 180, h);
        scenery(cr, fronts[i]);
        cairo_move_to(cr, x - 10, top);
        cairo_line_to(cr, x + 90, top - 60);
        cairo_line_to(cr, x + 190, top);
        cairo_close_path(cr);
        scenery(cr, 0xC0504D);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 2; ++c) {
                roundRect(cr, x + 30 + c * 75, top + 40 + r * 95, 45, 55, 6);
                scenery(cr, 0xDFF3FF);
            }
        }
    }
    gradientRect(cr, 560, 620, 0xD8D4E4, 0xC6C1D6);
    cairo_move_to(cr, 0, 620);
    cairo_line_to(cr, W, 620);
    pen(cr, 0x9C97B0, 8);
    gradientRect(cr, 620, H, 0x6F7388, 0x5E6276);
    for (double x = 20; x < W; x += 160) {
        roundRect(cr, x, 704, 90, 14, 7);
        flat(cr, 0xFFFFFF, 0.9);
    }
    trafficLight(cr, 1230, 600);
}

void waves(cairo_t* cr, double y, unsigned colour, double amp, double phase) {
    cairo_move_to(cr, 0, H + 10);
    cairo_line_to(cr, 0, y);
    for (double x = 0; x <= W; x += 80) {
        // Each 80-wide step is one hump that rises to about three quarters of amp, and phase only
        // nudges one control point, by up to 2. The last step may run past the right edge, where
        // it is out of sight.
        cairo_curve_to(cr, x + 20, y - amp + std::sin(phase) * 2, x + 60, y - amp, x + 80, y);
    }
    cairo_line_to(cr, W, H + 10);
    cairo_close_path(cr);
    scenery(cr, colour);
}

// 7: sky and sea: a big sky with clouds over rolling waves and a little island.
void skyAndSea(cairo_t* cr, bool details) {
    gradientRect(cr, 0, H, 0x5FB8EE, 0xCDEEFF);
    sun(cr, 130, 110, 60);
    if (details) {
        cloud(cr, 480, 100, 1.1);
        cloud(cr, 930, 180, 0.9);
        cloud(cr, 1160, 70, 0.7);
    }
    cairo_move_to(cr, 930, 520);
    cairo_curve_to(cr, 980, 440, 1130, 440, 1200, 520);
    cairo_close_path(cr);
    scenery(cr, 0xF6D58E);
    cairo_move_to(cr, 1070, 480);
    cairo_curve_to(cr, 1060, 420, 1070, 380, 1090, 350);
    pen(cr, 0xA86E3D, 14);
    for (int i = 0; i < 5; ++i) {
        // Five fronds fan over the upper half circle, from pi to 2 pi in steps of 45 degrees, and
        // each is turned by its own angle.
        const double a = M_PI * (1.0 + i * 0.25);
        ellipse(cr, 1090 + 45 * std::cos(a), 350 + 25 * std::sin(a) + 10, 50, 16, a);
        scenery(cr, 0x6DBE4B);
    }
    // Farther waves go first; the next ones start lower and are darker. The first rises above 520
    // and so covers the island's straight base.
    waves(cr, 520, 0x4FB0E8, 18, 0);
    waves(cr, 610, 0x3C9CE0, 20, 1);
    waves(cr, 700, 0x2F8AD0, 22, 2);
}

// 8: home of pets: a mint living room with a window, a pet basket and a bone rug.
void petsHome(cairo_t* cr, bool) {
    polkaWall(cr, 610, 0xCDEBC0, 0xFFFFFF);
    window(cr, 980, 60, 200, 170, 0xFF9F43);
    // Framed paw print.
    roundRect(cr, 120, 60, 140, 140, 12);
    scenery(cr, 0xFFF6E0, 8);
    circle(cr, 190, 145, 30);
    flat(cr, 0xC98B52);
    for (int i = 0; i < 4; ++i) {
        // The two middle toes sit 10 higher than the outer ones, which gives the paw its arch.
        circle(cr, 150 + i * 27, 103 + (i == 1 || i == 2 ? -10 : 0), 12);
        flat(cr, 0xC98B52);
    }
    floorBoards(cr, 610, 0xE0A96E);
    rug(cr, 640, 715, 400, 65, 0xFF8FC7, 0xFFF6E0);
    petBed(cr, 1150, 770);
    petBowl(cr, 110, 760);
}

// 9: farm: green hills, a red barn and a fence, under a blue sky.
void farm(cairo_t* cr, bool details) {
    gradientRect(cr, 0, H, 0x7EC8F0, 0xD9F3FF);
    sun(cr, 1160, 95, 55);
    if (details) {
        cloud(cr, 300, 90, 0.9);
        cloud(cr, 760, 140, 0.7);
    }
    hill(cr, kFarmHills[0]);
    hill(cr, kFarmHills[1]);
    // Barn on the left.
    cairo_rectangle(cr, 40, 330, 230, 230);
    scenery(cr, 0xE0524F);
    cairo_move_to(cr, 20, 340);
    cairo_line_to(cr, 155, 230);
    cairo_line_to(cr, 290, 340);
    cairo_close_path(cr);
    scenery(cr, 0x8E3B3A);
    cairo_rectangle(cr, 105, 430, 100, 130);
    scenery(cr, 0xFFF6E0, 6);
    cairo_move_to(cr, 105, 430);
    cairo_line_to(cr, 205, 560);
    cairo_move_to(cr, 205, 430);
    cairo_line_to(cr, 105, 560);
    pen(cr, 0xE0524F, 10);
    fence(cr, 320, 1280, 600, 0xFFF6E0);
    tree(cr, 1180, 560, 0.8);
    // Painted after barn, fence and tree so that the field is in front of the hills, and before
    // the haystacks standing on it.
    gradientRect(cr, 620, H, 0x8BD15A, 0x74BC45);
    haystack(cr, 1150, 740);
    haystack(cr, 110, 760);
}

// 10: under the sea: deep blue water, sun rays, sand, seaweed and bubbles.
void underSea(cairo_t* cr, bool) {
    gradientRect(cr, 0, H, 0x4FC3F0, 0x1E6FB8);
    for (int i = 0; i < 5; ++i) {
        const double x = 150 + i * 260;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 90, 0);
        cairo_line_to(cr, x - 60, 640);
        cairo_line_to(cr, x - 180, 640);
        cairo_close_path(cr);
        flat(cr, 0xFFFFFF, 0.08);
    }
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, 660);
    cairo_curve_to(cr, 300, 620, 700, 690, 1000, 640);
    cairo_curve_to(cr, 1120, 625, 1220, 640, W, 650);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    scenery(cr, 0xF2D59B);
    for (auto [x, h, c] : {std::tuple{60.0, 260.0, 0x3FAE6A},
                           {140.0, 180.0, 0x56C27A},
                           {1160.0, 240.0, 0x3FAE6A},
                           {1230.0, 170.0, 0x56C27A}}) {
        // The stalks are rooted at 680, below the sand's upper edge, so they are drawn after it
        // and seem to grow out of it.
        cairo_move_to(cr, x, 680);
        cairo_curve_to(cr, x - 30, 680 - h * 0.3, x + 30, 680 - h * 0.6, x, 680 - h);
        band(cr, static_cast<unsigned>(c), 22, 3);
    }
    coral(cr, 250, 690, 1.0, 0xFF7F7F);
    coral(cr, 1060, 680, 0.8, 0xFF9FCB);
    for (auto [x, y, r] : {std::tuple{300.0, 700.0, 40.0}, {980.0, 690.0, 55.0}}) {
        ellipse(cr, x, y, r * 1.5, r);
        scenery(cr, 0xA8A2BE);
    }
    shell(cr, 640, 740, 26);
    shell(cr, 150, 760, 20);
    paint::starPath(cr, 1180, 745, 28, 0.45);
    scenery(cr, 0xFF9F43);
    Scatter sc{10};
    // Bubbles come last and so float in front of the plants and stones too.
    for (int i = 0; i < 24; ++i) {
        circle(cr, sc.next(0, W), sc.next(20, 620), sc.next(5, 14));
        pen(cr, 0xFFFFFF, 3, 0.6);
    }
}

void acacia(cairo_t* cr, double x, double ground, double s) {
    cairo_move_to(cr, x, ground);
    cairo_curve_to(cr, x + 5 * s, ground - 80 * s, x - 20 * s, ground - 140 * s, x - 10 * s,
                   ground - 190 * s);
    cairo_move_to(cr, x, ground - 100 * s);
    cairo_curve_to(cr, x + 30 * s, ground - 140 * s, x + 60 * s, ground - 160 * s, x + 70 * s,
                   ground - 190 * s);
    band(cr, 0x8A5A34, 18 * s, 3);
    ellipse(cr, x + 20 * s, ground - 205 * s, 150 * s, 40 * s);
    scenery(cr, 0x7FA83C);
    ellipse(cr, x - 10 * s, ground - 228 * s, 90 * s, 24 * s);
    scenery(cr, 0x93BD4A);
}

// 11: savanna: a warm sky with a big sun, acacia trees and golden grass.
void savanna(cairo_t* cr, bool details) {
    gradientRect(cr, 0, H, 0xFFB36B, 0xFFE7A8);
    circle(cr, 880, 330, 150);
    flat(cr, 0xFFE27A, 0.9);
    mountain(cr, 560, 520, 520, 210);
    hill(cr, kSavannaHills[0]);
    hill(cr, kSavannaHills[1]);
    acacia(cr, 230, 540, 1.1);
    acacia(cr, 1120, 560, 0.9);
    gradientRect(cr, 600, H, 0xE0BE5E, 0xC9A444);
    if (details) {
        // Tufts start at 560, above the field's edge at 600, so that some can break the straight
        // line where it meets the hills.
        grassTufts(cr, 11, 50, 560, 790, 24, 0xB08A30);
    }
}

struct SetScene {
    void (*draw)(cairo_t*, bool details);
    unsigned accent;
};

const SetScene& sceneOf(int set) {
    // Built once and kept for the program's life, so the returned reference stays valid. The order
    // is the set order.
    static const std::array<SetScene, 11> scenes = {{
        {toysRoom, 0xFF9F43},
        {toyShop, 0xFF6B6B},
        {castle, 0x9B7EDE},
        {dressingRoom, 0xFF8FC7},
        {playground, 0x8BD15A},
        {street, 0xFFB020},
        {skyAndSea, 0x4A9FF0},
        {petsHome, 0x3CC8B4},
        {farm, 0xE0524F},
        {underSea, 0x29B6D8},
        {savanna, 0xF08A24},
    }};
    // This test guards both setAccent and drawScene, since the array index below is unchecked.
    if (set < 1 || set > 11) {
        throw std::out_of_range("no scene for set " + std::to_string(set));
    }
    return scenes[set - 1];
}

// Bunting along the top, confetti, balloons at the sides and sparkles: the place is having a party.
void festive(cairo_t* cr) {
    static const unsigned colours[] = {0xFF6B6B, 0xFFD23F, 0x3CC8B4, 0x9B7EDE, 0xFF8FC7, 0xFF9F43, 0x4A9FF0};
    for (int strand = 0; strand < 2; ++strand) {
        // The strands overlap by 20 in the middle, from 640 to 660, so the bunting shows no gap.
        const double x0 = strand ? 640 : -20, x1 = strand ? 1300 : 660;
        cairo_move_to(cr, x0, 10);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, 90, x0 + (x1 - x0) * 0.7, 90, x1, 10);
        pen(cr, 0x3B2F5C, 4);
        for (int i = 1; i < 10; ++i) {
            const double t = i / 10.0;
            const double x = x0 + (x1 - x0) * t;
            // The same three-quarter rule as in garland: the string's control points hang 80 below
            // its ends, so the middle flag hangs at 10 + 60 = 70.
            const double y = 10 + 80 * 4 * t * (1 - t) * 0.75;
            cairo_move_to(cr, x - 24, y);
            cairo_line_to(cr, x + 24, y);
            cairo_line_to(cr, x, y + 52);
            cairo_close_path(cr);
            ink(cr, colours[(i + strand * 3) % 7], 4);
        }
    }
    Scatter sc{77};
    for (int i = 0; i < 120; ++i) {
        const double x = sc.next(0, W), y = sc.next(100, H);
        // Move and turn are undone for each scrap; otherwise they would pile up and carry the
        // confetti away. Half a turn is enough, as a rectangle looks the same after it.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, sc.next(0, M_PI));
        roundRect(cr, -8, -4, 16, 8, 3);
        flat(cr, colours[i % 7]);
        cairo_restore(cr);
    }
    // An entry is a centre and an index into colours. The string starts 4 below the balloon, whose
    // half height is 66.
    for (auto [x, y, c] :
         {std::tuple{70.0, 260.0, 0}, {150.0, 200.0, 2}, {1130.0, 210.0, 3}, {1210.0, 280.0, 1}}) {
        cairo_move_to(cr, x, y + 70);
        cairo_curve_to(cr, x - 15, y + 130, x + 15, y + 170, x, y + 230);
        pen(cr, 0x3B2F5C, 3);
        ellipse(cr, x, y, 52, 66);
        ink(cr, colours[c], 5);
        ellipse(cr, x - 18, y - 24, 12, 20, 0.4);
        flat(cr, 0xFFFFFF, 0.6);
    }
    for (int i = 0; i < 14; ++i) {
        paint::starPath(cr, sc.next(40, W - 40), sc.next(120, 760), sc.next(10, 20), 0.4);
        ink(cr, 0xFFE066, 3);
    }
}

}  // namespace

// Hands out copies of the hills that the painters draw. Sets without hills, and numbers that are
// not sets, give an empty list instead of an exception.
std::vector<Hill> sceneHills(int set) {
    switch (set) {
        case 3:
            return {kCastleHills.begin(), kCastleHills.end()};
        case 5:
            return {kMeadowHills.begin(), kMeadowHills.end()};
        case 9:
            return {kFarmHills.begin(), kFarmHills.end()};
        case 11:
            return {kSavannaHills.begin(), kSavannaHills.end()};
        default:
            return {};
    }
}

// The surface has the full scene size, so the hill keeps the position and outline it has in the
// scene.
Surface drawHillAlone(const Hill& h) {
    Surface s = newSurface(kSceneWidth, kSceneHeight);
    Cairo cr = newCairo(s);
    hill(cr.get(), h);
    cairo_surface_flush(s.get());
    return s;
}

unsigned setAccent(int set) {
    return sceneOf(set).accent;
}

Surface drawScene(const Context&, int set, SceneUse use) {
    const SetScene& scene = sceneOf(set);
    Surface s = newSurface(kSceneWidth, kSceneHeight);
    Cairo cr = newCairo(s);
    // The small extras are left out for a board, where they would compete with the pieces.
    scene.draw(cr.get(), use != SceneUse::Board);
    if (use == SceneUse::Board) {
        // A pale wash keeps the place recognisable while the pieces and the silhouette stay in front.
        cairo_rectangle(cr.get(), 0, 0, W, H);
        rgb(cr.get(), 0xFFF6E0, 0.42);
        cairo_fill(cr.get());
    } else if (use == SceneUse::Finished) {
        festive(cr.get());
    }
    // Completes pending drawing so that callers can read the pixels directly.
    cairo_surface_flush(s.get());
    return s;
}

}  // namespace artgen::pictures
