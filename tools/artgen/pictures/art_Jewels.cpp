// Hand-drawn fairy-tale and dressing-room objects: dwarf, tiara, bracelet, earrings, pearls, wardrobe,
// necklace.
#include <cmath>

#include "pictures/art_Kit.h"
#include "pictures/art_Objects.h"

namespace artgen::pictures::art {
using namespace kit;

namespace {

// Seven painters build up their picture from back to front, so later shapes cover the seams and
// raw ends of earlier ones. A painter traces a path in canvas units with y growing downwards, then
// hands it to a kit helper that paints and consumes it, which leaves the context ready for the
// next shape. The public functions at the end do no drawing: they pair a painter with the canvas
// size its coordinates were laid out for, so changing one means checking the other.
constexpr unsigned kGold = 0xFFC83D, kGoldDark = 0xE09A1F, kRed = 0xFF5A5A, kBlue = 0x4A9FF0,
                   kGreen = 0x7CCB4E, kPink = 0xFF8FC7, kPurple = 0x9B7EDE, kTeal = 0x3CC8B4,
                   kCream = 0xFFF6E0, kWood = 0xC98B52;

void dwarfArt(cairo_t* cr, const NotoIcons&) {
    const unsigned skin = 0xFFD2B0;
    // Boots.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 200 + side * 55, 478, 50, 26);
        ink(cr, 0x7A4B2A);
    }
    // Body: a blue tunic with a belt.
    cairo_move_to(cr, 110, 470);
    cairo_curve_to(cr, 100, 380, 120, 300, 200, 290);
    cairo_curve_to(cr, 280, 300, 300, 380, 290, 470);
    cairo_close_path(cr);
    ink(cr, kBlue);
    // Arms come after the tunic but before the belt, whose ends at x 104 and 296 lap over the
    // inner edges of the hands. Side -1 puts a hand at x 90 and side 1 at x 310, mirrored about
    // the centre line x = 200.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 200 + side * 75, 330);
        cairo_curve_to(cr, 200 + side * 120, 360, 200 + side * 125, 400, 200 + side * 110, 420);
        band(cr, kBlue, 34);
        circle(cr, 200 + side * 110, 425, 22);
        ink(cr, skin);
    }
    roundRect(cr, 104, 410, 192, 30, 8);
    ink(cr, 0x7A4B2A, 7);
    roundRect(cr, 180, 404, 40, 42, 6);
    ink(cr, kGold, 6);
    // Face.
    circle(cr, 200, 230, 80);
    ink(cr, skin);
    // Beard.
    cairo_move_to(cr, 120, 235);
    cairo_curve_to(cr, 120, 330, 160, 400, 200, 410);
    cairo_curve_to(cr, 240, 400, 280, 330, 280, 235);
    cairo_curve_to(cr, 250, 270, 150, 270, 120, 235);
    cairo_close_path(cr);
    ink(cr, 0xFFFFFF);
    // Strands start 35 apart but end only 20 apart, so they draw together towards the tip of the
    // beard: the outer two run from x 165 to 180 and from 235 to 220, while the middle one starts
    // and ends at 200.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 165 + i * 35, 300);
        cairo_curve_to(cr, 170 + i * 32, 330, 175 + i * 28, 350, 180 + i * 20, 370);
        pen(cr, 0xD8D6E6, 6);
    }
    // Moustache and nose.
    cairo_move_to(cr, 200, 262);
    cairo_curve_to(cr, 180, 245, 140, 250, 140, 275);
    cairo_curve_to(cr, 165, 270, 185, 280, 200, 268);
    cairo_curve_to(cr, 215, 280, 235, 270, 260, 275);
    cairo_curve_to(cr, 260, 250, 220, 245, 200, 262);
    cairo_close_path(cr);
    ink(cr, 0xFFFFFF, 6);
    circle(cr, 200, 240, 24);
    ink(cr, 0xFF9C8A, 6);
    eye(cr, 168, 212, 24);
    eye(cr, 232, 212, 24);
    // Tall red hat.
    cairo_move_to(cr, 110, 205);
    cairo_curve_to(cr, 130, 120, 170, 50, 250, 20);
    cairo_curve_to(cr, 235, 80, 270, 150, 290, 205);
    cairo_curve_to(cr, 230, 185, 170, 185, 110, 205);
    cairo_close_path(cr);
    ink(cr, kRed);
    // The brim goes on after the cone to hide its curved lower edge, which begins and ends at y
    // 205, inside the brim's span of 185 to 221.
    roundRect(cr, 100, 185, 200, 36, 18);
    ink(cr, shade(kRed, -0.2));
}

void tiaraArt(cairo_t* cr, const NotoIcons&) {
    // Band with rising arches: one tall peak in the middle, smaller ones at the sides.
    cairo_move_to(cr, 30, 250);
    cairo_curve_to(cr, 40, 200, 60, 180, 80, 150);
    cairo_curve_to(cr, 100, 190, 130, 190, 150, 120);
    cairo_curve_to(cr, 180, 170, 220, 150, 256, 30);
    cairo_curve_to(cr, 292, 150, 332, 170, 362, 120);
    cairo_curve_to(cr, 382, 190, 412, 190, 432, 150);
    cairo_curve_to(cr, 452, 180, 472, 200, 482, 250);
    // The lower edge bows upwards: its ends are at y 250 but its middle is at about 231. The
    // filigree and the row of beads follow the same bend.
    cairo_curve_to(cr, 340, 225, 172, 225, 30, 250);
    cairo_close_path(cr);
    inkGradient(cr, 0xFFF0B0, kGoldDark, 30, 250);
    // Inner filigree.
    cairo_move_to(cr, 70, 225);
    cairo_curve_to(cr, 180, 200, 332, 200, 442, 225);
    pen(cr, kGoldDark, 7);
    gem(cr, 256, 130, 34, kPink);
    gem(cr, 150, 175, 20, kBlue);
    gem(cr, 362, 175, 20, kBlue);
    for (double x : {80.0, 150.0, 256.0, 362.0, 432.0}) {
        // Looks up the height of the peak at this x, repeating the tips of the outline above: 30
        // in the middle, 120 beside it, 150 outside. Comparing doubles with == works because these
        // are the same whole-number literals, held exactly. Moving a peak means changing the path,
        // the list and this line together.
        const double y = x == 256 ? 30 : (x == 150 || x == 362 ? 120 : 150);
        circle(cr, x, y - 4, 14);
        ink(cr, 0xFFFFFF, 6);
    }
    for (int i = 0; i < 6; ++i) {
        // The two middle beads, at x 224 and 286, are lifted by 8 to stay between the filigree and
        // the upward-bowed lower edge.
        circle(cr, 100 + i * 62, 222 - (i == 2 || i == 3 ? 8 : 0), 8);
        ink(cr, kPink, 4);
    }
}

void braceletArt(cairo_t* cr, const NotoIcons&) {
    // A bangle seen at a slant: a thick ellipse ring.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, 256, 200, 230, 150);
    ellipse(cr, 256, 215, 170, 100);
    inkGradient(cr, 0xFFF0B0, kGoldDark, 50, 350);
    // The fill rule is state of the shared context, so it is put back before any later shape is
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    gloss(cr, 256, 200, 205, 128, M_PI * 1.1, M_PI * 1.45, 12);
    // Gems round the front half.
    const unsigned colours[] = {kRed, kBlue, kGreen, kPink, kPurple, kTeal, kRed};
    for (int i = 0; i < 7; ++i) {
        // Angles run from 0.1 pi to 0.9 pi in steps of 24 degrees. With y pointing down, positive
        // sines give the lower half of the ring: gem 0 lands near (446, 247) and gem 3 at (256,
        // 334), the lowest point.
        const double a = M_PI * (0.1 + i * 0.8 / 6);
        gem(cr, 256 + 200 * std::cos(a), 208 + 126 * std::sin(a), 22, colours[i]);
    }
}

// One drop earring hanging from (x, y).
void earringOne(cairo_t* cr, double x, double y, unsigned stone) {
    // An arc is joined by a line to any current point, so the path is emptied first. The hook is
    // open, running from its left side over the top to just past the right. It is traced twice
    // because each stroke consumes the path; gold 8 wide over outline 16 leaves a 4-unit rim on
    // both sides.
    cairo_new_path(cr);
    cairo_arc(cr, x, y + 30, 30, M_PI * 1.0, M_PI * 2.1);
    pen(cr, kOutline, 16);
    cairo_new_path(cr);
    cairo_arc(cr, x, y + 30, 30, M_PI * 1.0, M_PI * 2.1);
    pen(cr, kGold, 8);
    // The bead, stem and stone hang on the axis x + 30, below the right end of the hook, so (x, y)
    // is the top of the hook and not the centre of the earring.
    circle(cr, x + 30, y + 55, 20);
    ink(cr, kGold, 7);
    cairo_move_to(cr, x + 30, y + 75);
    cairo_line_to(cr, x + 30, y + 120);
    pen(cr, kGoldDark, 8);
    // Teardrop stone.
    const double cx = x + 30, top = y + 115;
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + 30, top + 60, cx + 70, top + 110, cx + 70, top + 160);
    // The curve before ends at (cx + 70, top + 160), exactly where this arc starts, so no joining
    // line appears. From 0 to pi the arc passes through the bottom at top + 230, which is also
    // where the gradient ends.
    cairo_arc(cr, cx, top + 160, 70, 0, M_PI);
    cairo_curve_to(cr, cx - 70, top + 110, cx - 30, top + 60, cx, top);
    cairo_close_path(cr);
    inkGradient(cr, shade(stone, 0.45), shade(stone, -0.1), top, top + 230);
    ellipse(cr, cx - 28, top + 150, 14, 32, 0.3);
    flat(cr, 0xFFFFFF, 0.7);
    cairo_arc(cr, cx, top + 160, 48, M_PI * 0.25, M_PI * 0.75);
    pen(cr, 0xFFFFFF, 6, 0.5);
}

void earringArt(cairo_t* cr, const NotoIcons&) {
    earringOne(cr, 70, 40, kPink);
    earringOne(cr, 250, 80, kBlue);
}

void pearlsArt(cairo_t* cr, const NotoIcons&) {
    // A loop of pearls, biggest at the bottom of the U.
    const int n = 15;
    for (int i = 0; i < n; ++i) {
        // The same half sine wave drives height and size: t = 0 gives y 80 and radius 26, while
        // the middle pearl, i = 7, gives y 394 and radius 38. Dividing by n - 1 puts the last
        // pearl exactly at x 472, where the right clasp sits.
        const double t = static_cast<double>(i) / (n - 1);
        const double y = 80 + 314 * std::sin(M_PI * t);
        const double r = 26 + 12 * std::sin(M_PI * t);
        const double px = 40 + t * 432;
        circle(cr, px, y, r);
        // The light centre is shifted up and left by 0.35 r, and its small circle stays inside the
        // pearl, so the gradient covers the whole disc.
        cairo_pattern_t* g = cairo_pattern_create_radial(px - r * 0.35, y - r * 0.35, r * 0.1, px, y, r);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.86, 0.92);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern, so this drops only the local one;
        // without it every pearl would leak a pattern. The path was preserved for the outline
        // stroke that follows.
        cairo_pattern_destroy(g);
        pen(cr, kOutline, 6);
    }
    // Clasp at the top ends.
    for (double x : {40.0, 472.0}) {
        circle(cr, x, 48, 16);
        ink(cr, kGold, 6);
    }
    // A pink pearl pendant.
    circle(cr, 256, 440, 36);
    ink(cr, kPink, 7);
    circle(cr, 244, 428, 10);
    flat(cr, 0xFFFFFF, 0.8);
}

void wardrobeArt(cairo_t* cr, const NotoIcons&) {
    // Legs.
    for (double x : {70.0, 310.0}) {
        roundRect(cr, x, 470, 30, 36, 8);
        ink(cr, shade(kWood, -0.25));
    }
    // Cabinet with a curved top.
    cairo_move_to(cr, 40, 480);
    cairo_line_to(cr, 40, 90);
    cairo_curve_to(cr, 120, 40, 260, 40, 360, 90);
    cairo_line_to(cr, 360, 480);
    cairo_close_path(cr);
    ink(cr, kPurple);
    // Inside, seen through the open left door: hanging clothes.
    roundRect(cr, 70, 110, 130, 340, 10);
    ink(cr, 0x5A4680);
    cairo_move_to(cr, 75, 140);
    cairo_line_to(cr, 195, 140);
    pen(cr, kGold, 8);
    const unsigned clothes[] = {kRed, 0xFFD23F, kTeal};
    // Garments stand 40 apart but are 48 wide at the hem, so each overlaps the one before it. Hems
    // rise by 30 each time, from y 330 to 270, and the last garment ends at x 199, just short of
    // the right door.
    for (int i = 0; i < 3; ++i) {
        const double x = 95 + i * 40;
        cairo_move_to(cr, x, 140);
        cairo_line_to(cr, x - 18, 170);
        cairo_line_to(cr, x - 24, 330 - i * 30);
        cairo_line_to(cr, x + 24, 330 - i * 30);
        cairo_line_to(cr, x + 18, 170);
        cairo_close_path(cr);
        ink(cr, clothes[i], 6);
    }
    // Right door, closed, with a mirror and a knob.
    roundRect(cr, 205, 105, 130, 350, 12);
    ink(cr, shade(kPurple, 0.2));
    ellipse(cr, 270, 250, 42, 90);
    ink(cr, 0xBFE8FF, 7);
    cairo_move_to(cr, 250, 205);
    cairo_line_to(cr, 285, 175);
    pen(cr, 0xFFFFFF, 8, 0.8);
    circle(cr, 222, 300, 9);
    ink(cr, kGold, 5);
    // Left door swung open towards the viewer.
    cairo_move_to(cr, 70, 110);
    cairo_line_to(cr, 8, 135);
    cairo_line_to(cr, 8, 450);
    cairo_line_to(cr, 70, 450);
    cairo_close_path(cr);
    ink(cr, shade(kPurple, 0.35));
    // A heart on the top.
    cairo_move_to(cr, 200, 95);
    cairo_curve_to(cr, 170, 75, 175, 45, 200, 57);
    cairo_curve_to(cr, 225, 45, 230, 75, 200, 95);
    ink(cr, kPink, 6);
}

void necklaceArt(cairo_t* cr, const NotoIcons&) {
    // Gold chain of little links in a V.
    const int n = 20;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        const double x = 80 + t * 352;
        const double y = 50 + 250 * std::sin(M_PI * t);
        // Turns the link along the chain using the slope of the curve: dy/dt is 250 pi cos(pi t)
        // and dx/dt is 352. The first link tilts about 66 degrees, the last the same amount the
        // other way. The factors 250 and 352 repeat those in x and y and must change with them.
        ellipse(cr, x, y, 17, 12, std::atan2(std::cos(M_PI * t) * 250 * M_PI, 352));
        pen(cr, kOutline, 16);
        ellipse(cr, x, y, 17, 12, std::atan2(std::cos(M_PI * t) * 250 * M_PI, 352));
        pen(cr, kGold, 8);
    }
    // Heart pendant.
    cairo_move_to(cr, 256, 495);
    cairo_curve_to(cr, 100, 400, 120, 260, 256, 310);
    cairo_curve_to(cr, 392, 260, 412, 400, 256, 495);
    cairo_close_path(cr);
    inkGradient(cr, 0xFF8A8A, 0xE0303F, 290, 495);
    cairo_move_to(cr, 190, 335);
    cairo_curve_to(cr, 175, 350, 175, 380, 190, 405);
    pen(cr, 0xFFFFFF, 14, 0.7);
    // The gold ring goes on last, covering the notch of the heart at y 310 and the lowest links at
    // about y 299, so the pendant looks attached.
    circle(cr, 256, 300, 16);
    ink(cr, kGold, 6);
}

}  // namespace

Drawing dwarf() {
    return {dwarfArt, 400, 512};
}
Drawing tiara() {
    return {tiaraArt, 512, 270};
}
Drawing bracelet() {
    return {braceletArt, 512, 380};
}
Drawing earring() {
    return {earringArt, 420, 512};
}
Drawing pearls() {
    return {pearlsArt, 512, 490};
}
Drawing wardrobe() {
    return {wardrobeArt, 400, 512};
}
Drawing necklace() {
    return {necklaceArt, 512, 490};
}

}  // namespace artgen::pictures::art
