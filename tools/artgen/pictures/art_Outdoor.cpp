// Hand-drawn playground and street objects: swing, sandpit, pedal car, digger.
#include <cmath>
#include <utility>

#include "pictures/art_Kit.h"
#include "pictures/art_Objects.h"

namespace artgen::pictures::art {
using namespace kit;

namespace {

// Paints playground and street objects, plus a hot-air balloon, by stacking outlined shapes from
// back to front on a fixed canvas. The order of the steps carries the design: feet of poles, ends
// of ropes and lower edges are left rough and then covered by the next part. Only the sandpit uses
// the icon set passed to every painter. The functions at the end bind the painters to canvas sizes
// that must match their coordinates.
constexpr unsigned kRed = 0xFF5A5A, kOrange = 0xFF9F43, kYellow = 0xFFD23F, kBlue = 0x4A9FF0,
                   kSand = 0xF6D58E, kWood = 0xC98B52, kGrey = 0xB9BED0, kTyre = 0x4A4560;

void swingArt(cairo_t* cr, const NotoIcons&) {
    // A-frame legs on both sides.
    for (double x : {70.0, 442.0}) {
        cairo_move_to(cr, x - 55, 490);
        cairo_line_to(cr, x, 50);
        cairo_line_to(cr, x + 55, 490);
        band(cr, kBlue, 34);
    }
    // Top beam.
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 462, 50);
    band(cr, kRed, 30);
    // Ropes and seat.
    for (double x : {190.0, 322.0}) {
        cairo_move_to(cr, x, 58);
        cairo_line_to(cr, x, 360);
        // A thin rope needs a thinner rim than the default: 8 of yellow inside 18 of outline. The
        // ring then hides its top end, and the seat, starting at y 350, hides the last 10 units.
        band(cr, kYellow, 8, 5);
        circle(cr, x, 58, 12);
        ink(cr, kGrey, 6);
    }
    roundRect(cr, 160, 350, 192, 36, 14);
    ink(cr, kOrange);
    roundRect(cr, 175, 358, 70, 10, 5);
    flat(cr, 0xFFFFFF, 0.5);
}

void sandpitArt(cairo_t* cr, const NotoIcons& noto) {
    // Wooden frame seen from a little above, with the sand inside.
    cairo_move_to(cr, 20, 250);
    cairo_line_to(cr, 110, 150);
    cairo_line_to(cr, 402, 150);
    cairo_line_to(cr, 492, 250);
    cairo_line_to(cr, 492, 320);
    cairo_line_to(cr, 20, 320);
    cairo_close_path(cr);
    ink(cr, kWood);
    cairo_move_to(cr, 55, 250);
    cairo_line_to(cr, 125, 172);
    cairo_line_to(cr, 387, 172);
    cairo_line_to(cr, 457, 250);
    cairo_close_path(cr);
    ink(cr, kSand, 7);
    // The front board starts at y 250, where the sand ends, and is painted afterwards to cover the
    // sand's lower outline.
    roundRect(cr, 20, 250, 472, 70, 10);
    ink(cr, shade(kWood, -0.1));
    for (double x : {130.0, 256.0, 382.0}) {
        cairo_move_to(cr, x, 262);
        cairo_line_to(cr, x, 308);
        pen(cr, shade(kWood, -0.35), 6);
    }
    // Sandcastle.
    cairo_move_to(cr, 190, 230);
    cairo_line_to(cr, 190, 150);
    // Each pass draws one 15-wide tooth and one 15-wide gap, ending where the next begins: pass 0
    // spans x 190 to 220 and pass 2 ends at 280.
    for (int i = 0; i < 3; ++i) {
        cairo_line_to(cr, 190 + i * 30, 130);
        cairo_line_to(cr, 205 + i * 30, 130);
        cairo_line_to(cr, 205 + i * 30, 150);
        cairo_line_to(cr, 220 + i * 30, 150);
    }
    cairo_line_to(cr, 280, 130);
    cairo_line_to(cr, 280, 230);
    cairo_close_path(cr);
    ink(cr, shade(kSand, -0.1), 7);
    cairo_move_to(cr, 235, 230);
    cairo_line_to(cr, 235, 200);
    // The arc begins at (235, 200), where the line ended, and passes over the top to (255, 200).
    // The doorway is left unclosed: filling closes it implicitly, but the outline gets no line
    // along the ground.
    cairo_arc(cr, 245, 200, 10, M_PI, 2 * M_PI);
    cairo_line_to(cr, 255, 230);
    ink(cr, shade(kSand, -0.35), 5);
    cairo_move_to(cr, 235, 130);
    cairo_line_to(cr, 235, 80);
    pen(cr, kOutline, 5);
    cairo_move_to(cr, 237, 80);
    cairo_line_to(cr, 270, 92);
    cairo_line_to(cr, 237, 104);
    cairo_close_path(cr);
    ink(cr, kRed, 4);
    // Bucket and spade.
    glyph(cr, noto, "bucket", 320, 110, 120);
    cairo_move_to(cr, 120, 120);
    cairo_line_to(cr, 150, 215);
    band(cr, kYellow, 12, 6);
    // Blade and grip are painted over the two ends of the handle, so its rounded caps do not show.
    cairo_move_to(cr, 135, 200);
    cairo_line_to(cr, 175, 188);
    cairo_line_to(cr, 185, 240);
    cairo_curve_to(cr, 175, 255, 160, 258, 150, 250);
    cairo_close_path(cr);
    ink(cr, kBlue, 6);
    roundRect(cr, 100, 102, 46, 20, 8);
    ink(cr, kYellow, 6);
}

void tyre(cairo_t* cr, double cx, double cy, double r, unsigned hub) {
    // Discs go from largest to smallest because each filled one hides what lies beneath it. For r
    // = 62 the radii are 62, 34.1 and 15.5.
    circle(cr, cx, cy, r);
    ink(cr, kTyre);
    circle(cr, cx, cy, r * 0.55);
    ink(cr, 0xFFFFFF, 6);
    circle(cr, cx, cy, r * 0.25);
    ink(cr, hub, 5);
}

void pedalCarArt(cairo_t* cr, const NotoIcons&) {
    // Steering wheel behind the bonnet.
    cairo_move_to(cr, 290, 175);
    cairo_line_to(cr, 320, 110);
    band(cr, kGrey, 10, 6);
    // The wheel is a hollow ring, so it is stroked and never filled. It is traced twice because
    // the first stroke consumes the path.
    ellipse(cr, 322, 105, 16, 40, 0.4);
    pen(cr, kOutline, 16);
    ellipse(cr, 322, 105, 16, 40, 0.4);
    pen(cr, kTyre, 8);
    // Seat back.
    roundRect(cr, 100, 95, 70, 110, 24);
    ink(cr, kYellow);
    // Body, low and round, with a long bonnet.
    cairo_move_to(cr, 40, 270);
    cairo_curve_to(cr, 30, 200, 60, 170, 110, 175);
    cairo_line_to(cr, 190, 185);
    cairo_curve_to(cr, 230, 150, 400, 150, 450, 190);
    cairo_curve_to(cr, 490, 210, 495, 250, 480, 280);
    cairo_line_to(cr, 60, 285);
    cairo_close_path(cr);
    inkGradient(cr, shade(kRed, 0.2), shade(kRed, -0.1), 150, 285);
    // Grille, headlight and a number.
    roundRect(cr, 455, 205, 30, 60, 10);
    ink(cr, kGrey, 6);
    circle(cr, 440, 190, 14);
    ink(cr, kYellow, 5);
    circle(cr, 300, 230, 30);
    ink(cr, 0xFFFFFF, 6);
    cairo_move_to(cr, 295, 215);
    cairo_line_to(cr, 303, 210);
    cairo_line_to(cr, 303, 250);
    pen(cr, kOutline, 8);
    gloss(cr, 300, 260, 150, 80, M_PI * 1.2, M_PI * 1.5, 12);
    // Pedal and wheels.
    tyre(cr, 120, 290, 62, kBlue);
    tyre(cr, 400, 290, 62, kBlue);
}

void diggerArt(cairo_t* cr, const NotoIcons&) {
    const unsigned body = kYellow;
    // Boom and arm reaching forward to the right, bucket at the end.
    cairo_move_to(cr, 250, 200);
    cairo_line_to(cr, 380, 80);
    cairo_line_to(cr, 470, 200);
    band(cr, shade(body, -0.1), 34);
    cairo_move_to(cr, 450, 195);
    cairo_line_to(cr, 505, 215);
    cairo_line_to(cr, 490, 290);
    cairo_line_to(cr, 420, 285);
    cairo_close_path(cr);
    ink(cr, kGrey);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 430 + i * 22, 285);
        cairo_line_to(cr, 432 + i * 22, 302);
        pen(cr, kOutline, 8);
    }
    circle(cr, 380, 80, 14);
    ink(cr, kGrey, 6);
    // Tracks.
    roundRect(cr, 30, 300, 340, 90, 45);
    ink(cr, kTyre);
    for (int i = 0; i < 4; ++i) {
        circle(cr, 80 + i * 80, 345, 28);
        ink(cr, kGrey, 6);
    }
    // Body and cab.
    roundRect(cr, 50, 200, 300, 100, 18);
    inkGradient(cr, shade(body, 0.2), shade(body, -0.05), 200, 300);
    roundRect(cr, 70, 70, 160, 150, 20);
    ink(cr, body);
    roundRect(cr, 95, 92, 110, 85, 12);
    ink(cr, 0xA9DEF9, 7);
    cairo_move_to(cr, 110, 160);
    cairo_line_to(cr, 160, 105);
    pen(cr, 0xFFFFFF, 10, 0.7);
    // Warning light and stripes.
    roundRect(cr, 130, 44, 40, 30, 10);
    ink(cr, kOrange, 6);
    // Stripes begin at x 250, clear of the cab's edge at 230, and the last ends at 344, just
    // inside the body's edge at 350.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 250 + i * 24, 285);
        cairo_line_to(cr, 272 + i * 24, 215);
        pen(cr, kOutline, 9);
    }
}

void hotAirBalloonArt(cairo_t* cr, const NotoIcons&) {
    const double cx = 200, cy = 190, r = 170;
    // Ropes down to the basket.
    for (int side = -1; side <= 1; side += 2) {
        // Ropes start at about y 363, above the balloon's mouth at 385.5, and the envelope painted
        // later covers their tops. The basket rim hides their lower ends at 452.
        cairo_move_to(cr, cx + side * 70, cy + r * 1.02);
        cairo_line_to(cr, cx + side * 42, 452);
        pen(cr, kOutline, 6);
    }
    roundRect(cr, cx - 52, 440, 104, 66, 12);
    ink(cr, kWood);
    // Counting from 1 to 3 gives slats at x 174, 200 and 226, leaving out the basket's own edges
    // at 148 and 252.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, cx - 52 + i * 26, 446);
        cairo_line_to(cr, cx - 52 + i * 26, 500);
        pen(cr, shade(kWood, -0.3), 4);
    }
    roundRect(cr, cx - 60, 432, 120, 20, 8);
    ink(cr, shade(kWood, -0.15), 6);
    // Envelope: a round top narrowing to its mouth, in coloured gores.
    auto envelope = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 62, cy + r * 1.15);
        cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.6, cx - r * 1.05, cy + r * 0.2, cx - r, cy);
        cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
        cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.2, cx + r * 0.9, cy + r * 0.6, cx + 62, cy + r * 1.15);
        cairo_close_path(cr);
    };
    envelope();
    rgb(cr, kRed);
    cairo_fill(cr);
    // The clip trims the gores and the white band to the balloon. A clip can only be narrowed, so
    // the saved state is what lifts it again.
    cairo_save(cr);
    envelope();
    cairo_clip(cr);
    const unsigned gores[] = {kYellow, kBlue, kYellow};
    for (int i = 0; i < 3; ++i) {
        // Spreads the gores around the centre: k is -0.62, 0 and 0.62, so their feet sit at about
        // x 162, 200 and 238, while all meet at the crown (200, 20). They run down to y 394, below
        // the mouth, so the clip cuts off their lower edges. The red base shows between them.
        const double k = (i - 1) * 0.62;
        cairo_move_to(cr, cx + k * 62 - 20, cy + r * 1.2);
        cairo_curve_to(cr, cx + k * r * 1.1 - 30, cy + r * 0.4, cx + k * r * 0.9 - 40, cy - r * 0.6, cx,
                       cy - r);
        cairo_curve_to(cr, cx + k * r * 0.9 + 40, cy - r * 0.6, cx + k * r * 1.1 + 30, cy + r * 0.4,
                       cx + k * 62 + 20, cy + r * 1.2);
        cairo_close_path(cr);
        rgb(cr, gores[i]);
        cairo_fill_preserve(cr);
        pen(cr, kOutline, 5);
    }
    cairo_move_to(cr, cx - r, cy + 30);
    cairo_curve_to(cr, cx - r * 0.5, cy + 70, cx + r * 0.5, cy + 70, cx + r, cy + 30);
    pen(cr, 0xFFFFFF, 14, 0.85);
    cairo_restore(cr);
    // Stroked only after the clip is gone; inside it, the outer half of the outline would be cut
    // away.
    envelope();
    pen(cr, kOutline, kLine);
    gloss(cr, cx, cy, r * 0.8, r * 0.8, M_PI * 1.1, M_PI * 1.35, 16);
    // The collar spans y 377 to 401 and covers the outlined mouth at 385.5.
    roundRect(cr, cx - 66, cy + r * 1.1, 132, 24, 10);
    ink(cr, kOrange, 6);
}

}  // namespace

Drawing hotAirBalloon() {
    return {hotAirBalloonArt, 400, 512};
}
Drawing swing() {
    return {swingArt, 512, 512};
}
Drawing sandpit() {
    return {sandpitArt, 512, 340};
}
Drawing pedalCar() {
    return {pedalCarArt, 512, 370};
}
Drawing digger() {
    return {diggerArt, 512, 410};
}

}  // namespace artgen::pictures::art
