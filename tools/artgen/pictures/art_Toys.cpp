// Hand-drawn toys: watering can, doll pram, doll house, xylophone, lamp, blocks, doll, stacker and more.
#include <cmath>
#include <utility>

#include "pictures/art_Kit.h"
#include "pictures/art_Objects.h"

namespace artgen::pictures::art {
using namespace kit;

namespace {

// Paints toys as vector art straight onto a cairo context, each in its own pixel-like coordinate
// space with y growing downwards. The public functions at the end pair a painting function with
// the size of that space, and the painting happens when the Drawing is run. A painting function
// builds a path and hands it to a helper that colours it, over and over, from the back of the
// object to the front. Later shapes cover earlier ones, so the order of the blocks is part of the
// picture: moving one changes what is hidden. Colours are packed as 0xRRGGBB, and shade derives
// lighter or darker versions from them.
constexpr unsigned kRed = 0xFF5A5A, kOrange = 0xFF9F43, kYellow = 0xFFD23F, kGreen = 0x7CCB4E,
                   kTeal = 0x3CC8B4, kBlue = 0x4A9FF0, kPurple = 0x9B7EDE, kPink = 0xFF8FC7,
                   kCream = 0xFFF6E0, kWood = 0xC98B52, kGrey = 0xB9BED0;
// Seven entries, in the order in which the xylophone's bars take them from left to right. The bar
// loop indexes this array directly, so its count must not exceed the length here.
constexpr unsigned kRainbow[] = {kRed, kOrange, kYellow, kGreen, kTeal, kBlue, kPurple};

void wateringCanArt(cairo_t* cr, const NotoIcons&) {
    const unsigned body = kGreen;
    // Drops of water from the rose.
    for (auto [x, y] : {std::pair{40.0, 250.0}, {78.0, 285.0}, {24.0, 320.0}}) {
        cairo_move_to(cr, x, y - 26);
        cairo_curve_to(cr, x + 16, y - 4, x + 14, y + 14, x, y + 14);
        cairo_curve_to(cr, x - 14, y + 14, x - 16, y - 4, x, y - 26);
        ink(cr, 0x7EC8F0, 6);
    }
    // Spout, from the bottom of the can up to the left.
    cairo_move_to(cr, 200, 330);
    cairo_line_to(cr, 90, 175);
    cairo_line_to(cr, 122, 150);
    cairo_line_to(cr, 215, 260);
    cairo_close_path(cr);
    ink(cr, shade(body, -0.12));
    // The rose at the spout's end.
    ellipse(cr, 96, 150, 52, 28, -0.95);
    ink(cr, kYellow);
    // Three holes along the long axis of the tilted rose, so the angle must stay equal to the
    // ellipse's -0.95. With i = -1 the hole lands near (86.7, 163), with i = 1 near (105.3, 137).
    for (int i = -1; i <= 1; ++i) {
        circle(cr, 96 + i * 16 * std::cos(-0.95), 150 + i * 16 * std::sin(-0.95), 4.5);
        flat(cr, kOutline);
    }
    // Handle over the top to the back.
    cairo_move_to(cr, 250, 140);
    cairo_curve_to(cr, 280, 40, 470, 40, 450, 250);
    band(cr, shade(body, -0.12), 26);
    // Body.
    cairo_move_to(cr, 190, 140);
    cairo_line_to(cr, 430, 140);
    cairo_curve_to(cr, 445, 250, 445, 330, 430, 390);
    cairo_curve_to(cr, 350, 410, 270, 410, 190, 390);
    cairo_curve_to(cr, 175, 330, 175, 250, 190, 140);
    cairo_close_path(cr);
    inkGradient(cr, shade(body, 0.15), shade(body, -0.1), 140, 400);
    // Top opening and a band.
    ellipse(cr, 310, 140, 120, 24);
    ink(cr, shade(body, -0.35));
    cairo_move_to(cr, 184, 300);
    cairo_curve_to(cr, 260, 318, 360, 318, 438, 300);
    pen(cr, kYellow, 22);
    gloss(cr, 310, 270, 105, 105, M_PI * 1.1, M_PI * 1.35, 16);
    // A flower on the side.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        circle(cr, 340 + 22 * std::cos(a), 220 + 22 * std::sin(a), 15);
        ink(cr, kPink, 5);
    }
    circle(cr, 340, 220, 12);
    ink(cr, kYellow, 5);
}

// Built from concentric parts that scale with r, the largest first. For r = 62 the inner disc has
// a radius of 38.4 and the spokes end at 37.2, just inside it. The hub comes last and covers the
// point where the six spokes meet.
void wheel(cairo_t* cr, double cx, double cy, double r, unsigned hub) {
    circle(cr, cx, cy, r);
    ink(cr, 0x4A4560);
    circle(cr, cx, cy, r * 0.62);
    ink(cr, 0xE9E6F2, 6);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a));
        pen(cr, kOutline, 5);
    }
    circle(cr, cx, cy, r * 0.2);
    ink(cr, hub, 5);
}

void dollPramArt(cairo_t* cr, const NotoIcons& noto) {
    // Handle.
    cairo_move_to(cr, 400, 215);
    cairo_line_to(cr, 465, 95);
    band(cr, kGrey, 16);
    cairo_move_to(cr, 440, 88);
    cairo_line_to(cr, 492, 105);
    band(cr, kPurple, 22);
    // Wheel struts.
    cairo_move_to(cr, 170, 330);
    cairo_line_to(cr, 150, 390);
    cairo_move_to(cr, 340, 330);
    cairo_line_to(cr, 360, 390);
    band(cr, kGrey, 12);
    wheel(cr, 150, 392, 62, kPink);
    wheel(cr, 360, 392, 62, kPink);
    // A doll peeking out of the pram.
    glyph(cr, noto, "baby", 236, 92, 118);
    // Basket.
    cairo_move_to(cr, 80, 205);
    cairo_line_to(cr, 420, 205);
    cairo_curve_to(cr, 420, 300, 350, 345, 250, 345);
    cairo_curve_to(cr, 150, 345, 80, 300, 80, 205);
    cairo_close_path(cr);
    inkGradient(cr, shade(kPink, 0.2), shade(kPink, -0.1), 205, 345);
    cairo_move_to(cr, 95, 250);
    cairo_curve_to(cr, 200, 262, 300, 262, 408, 250);
    pen(cr, kCream, 12);
    // Seven dots from x 125 to 377. The two outermost are raised by 8, to y 277, to follow the
    // basket's rising edge.
    for (int i = 0; i < 7; ++i) {
        circle(cr, 125 + i * 42, 285 + (i == 0 || i == 6 ? -8 : 0), 8);
        flat(cr, 0xFFFFFF, 0.8);
    }
    // Hood over the left half.
    cairo_move_to(cr, 70, 210);
    cairo_curve_to(cr, 60, 110, 140, 45, 250, 45);
    cairo_line_to(cr, 250, 210);
    cairo_close_path(cr);
    ink(cr, kPurple);
    // Ribs fan out from the hood's lower right corner (250, 210) to points on a quarter ellipse
    // with half-axes 180 and 165. t = 0 would give (250, 45) and t = 1 would give (70, 210), which
    // are the hood's own corners, so the loop draws just the two ribs between: to about (160, 67)
    // and (94, 128).
    for (int i = 1; i <= 2; ++i) {
        const double t = i / 3.0;
        cairo_move_to(cr, 250, 210);
        cairo_line_to(cr, 250 - 180 * std::sin(t * M_PI / 2) * 1.0, 210 - 165 * std::cos(t * M_PI / 2));
        pen(cr, shade(kPurple, -0.3), 7);
    }
}

void dollHouseArt(cairo_t* cr, const NotoIcons&) {
    // Chimney.
    roundRect(cr, 300, 50, 50, 110, 8);
    ink(cr, kRed);
    // Walls.
    roundRect(cr, 70, 200, 330, 300, 16);
    inkGradient(cr, shade(kYellow, 0.3), kYellow, 200, 500);
    // Roof.
    cairo_move_to(cr, 30, 225);
    cairo_line_to(cr, 235, 40);
    cairo_line_to(cr, 440, 225);
    cairo_close_path(cr);
    // The join style belongs to the cairo state and is read when a stroke is made, so it is set
    // before the roof is inked. It stays in force for later strokes until something sets it again
    // or a saved state is restored.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ink(cr, kRed);
    cairo_move_to(cr, 80, 200);
    cairo_line_to(cr, 390, 200);
    pen(cr, shade(kRed, -0.25), 8);
    // Heart window in the gable.
    cairo_move_to(cr, 235, 175);
    cairo_curve_to(cr, 195, 150, 200, 105, 235, 120);
    cairo_curve_to(cr, 270, 105, 275, 150, 235, 175);
    ink(cr, kPink, 7);
    // Windows.
    for (auto [x, y] : {std::pair{105.0, 240.0}, {285.0, 240.0}, {105.0, 360.0}}) {
        roundRect(cr, x, y, 80, 80, 12);
        ink(cr, 0xA9DEF9);
        cairo_move_to(cr, x + 40, y);
        cairo_line_to(cr, x + 40, y + 80);
        cairo_move_to(cr, x, y + 40);
        cairo_line_to(cr, x + 80, y + 40);
        pen(cr, kOutline, 7);
        roundRect(cr, x - 8, y + 78, 96, 18, 6);
        ink(cr, kGreen, 6);
        for (int i = 0; i < 3; ++i) {
            circle(cr, x + 14 + i * 26, y + 76, 9);
            ink(cr, i == 1 ? kYellow : kPink, 4);
        }
    }
    // Door.
    cairo_move_to(cr, 285, 500);
    cairo_line_to(cr, 285, 390);
    // Angles grow clockwise on screen because y points down, so the sweep from pi to 2 pi passes
    // over the top of the door at (325, 350). It begins exactly where the left side ended, at
    // (285, 390), and so adds no connecting line.
    cairo_arc(cr, 325, 390, 40, M_PI, 2 * M_PI);
    cairo_line_to(cr, 365, 500);
    cairo_close_path(cr);
    ink(cr, kPurple);
    circle(cr, 350, 450, 7);
    ink(cr, kYellow, 4);
}

void xylophoneArt(cairo_t* cr, const NotoIcons&) {
    // Frame rails.
    cairo_move_to(cr, 40, 150);
    cairo_line_to(cr, 470, 200);
    cairo_move_to(cr, 40, 300);
    cairo_line_to(cr, 470, 255);
    band(cr, kWood, 24);
    // Bars, longest on the left.
    for (int i = 0; i < 7; ++i) {
        const double x = 55 + i * 58;
        const double len = 250 - i * 18;
        const double cy = 225 + i * 2;
        roundRect(cr, x, cy - len / 2, 46, len, 14);
        ink(cr, kRainbow[i]);
        roundRect(cr, x + 9, cy - len / 2 + 12, 10, len * 0.45, 5);
        flat(cr, 0xFFFFFF, 0.5);
        // The two pegs lie at equal distances from the bar's centre and close to the rails
        // beneath. On the first bar they fall at y 155.7 and 294.3, where the rails pass at about
        // 154 and 296.
        for (double py : {cy - len / 2 + 26 + (len - 52) * 0.15, cy + len / 2 - 26 - (len - 52) * 0.15}) {
            circle(cr, x + 23, py, 6);
            ink(cr, kGrey, 4);
        }
    }
    // Two mallets crossing at the front.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? 300 : 170, x1 = side ? 200 : 290;
        cairo_move_to(cr, x0, 400);
        cairo_line_to(cr, x1, 300);
        band(cr, kCream, 12, 7);
        circle(cr, x1, 300, 26);
        ink(cr, side ? kRed : kBlue);
        circle(cr, x1 - 8, 292, 7);
        flat(cr, 0xFFFFFF, 0.7);
    }
}

void lampArt(cairo_t* cr, const NotoIcons&) {
    // Warm glow.
    cairo_pattern_t* g = cairo_pattern_create_radial(180, 300, 10, 180, 300, 190);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.55, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.55, 0);
    cairo_set_source(cr, g);
    circle(cr, 180, 300, 190);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Stem and base.
    roundRect(cr, 160, 250, 40, 200, 14);
    ink(cr, kTeal);
    ellipse(cr, 180, 458, 120, 34);
    ink(cr, shade(kTeal, -0.15));
    gloss(cr, 180, 452, 90, 18, M_PI * 1.1, M_PI * 1.5, 8);
    // Shade.
    cairo_move_to(cr, 95, 70);
    cairo_line_to(cr, 265, 70);
    cairo_curve_to(cr, 300, 150, 325, 210, 340, 268);
    cairo_curve_to(cr, 240, 290, 120, 290, 20, 268);
    cairo_curve_to(cr, 35, 210, 60, 150, 95, 70);
    cairo_close_path(cr);
    inkGradient(cr, shade(kOrange, 0.25), kOrange, 70, 285);
    // Dots stand in the middle of four equal parts of a 250 wide strip, at x 86.25, 148.75, 211.25
    // and 273.75, which keeps them symmetric about the lamp's axis at 180.
    for (int i = 0; i < 4; ++i) {
        const double t = (i + 0.5) / 4;
        circle(cr, 55 + t * 250, 235, 13);
        flat(cr, kYellow);
    }
    cairo_move_to(cr, 60, 160);
    cairo_curve_to(cr, 140, 172, 220, 172, 300, 160);
    pen(cr, kYellow, 14);
    // Pull cord.
    cairo_move_to(cr, 250, 285);
    cairo_line_to(cr, 250, 350);
    pen(cr, kOutline, 5);
    circle(cr, 250, 358, 10);
    ink(cr, kYellow, 5);
}

// A line-drawn capital letter centred at (cx, cy), `s` tall.
void letter(cairo_t* cr, char c, double cx, double cy, double s, const cairo_matrix_t& face) {
    cairo_save(cr);
    cairo_transform(cr, &face);
    cairo_new_path(cr);
    const double h = s / 2, w = s * 0.36;
    switch (c) {
        case 'A':
            cairo_move_to(cr, cx - w, cy + h);
            cairo_line_to(cr, cx, cy - h);
            cairo_line_to(cr, cx + w, cy + h);
            cairo_move_to(cr, cx - w * 0.55, cy + h * 0.25);
            cairo_line_to(cr, cx + w * 0.55, cy + h * 0.25);
            break;
        case 'B':
            cairo_move_to(cr, cx - w * 0.8, cy + h);
            cairo_line_to(cr, cx - w * 0.8, cy - h);
            // An arc is joined to the current point by a line, which gives the top stroke of the B
            // for free. The upper bowl spans cy - h to cy and the lower one cy to cy + h; the
            // lower is centred a little further right, so it sticks out more.
            cairo_arc(cr, cx + w * 0.1, cy - h / 2, h / 2, -M_PI / 2, M_PI / 2);
            cairo_line_to(cr, cx - w * 0.8, cy);
            cairo_move_to(cr, cx - w * 0.8, cy);
            cairo_arc(cr, cx + w * 0.2, cy + h / 2, h / 2, -M_PI / 2, M_PI / 2);
            cairo_line_to(cr, cx - w * 0.8, cy + h);
            break;
        default:
            // The arc runs from 54 to 306 degrees and leaves the opening on the right.
            cairo_arc(cr, cx + w * 0.1, cy, h, M_PI * 0.3, M_PI * 1.7);
            break;
    }
    cairo_restore(cr);
    pen(cr, 0xFFFFFF, s * 0.2);
}

// A cube with its front face at (x, y), side s and depth d towards the upper right.
void cube(cairo_t* cr, double x, double y, double s, double d, unsigned colour, char c) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + d, y - d * 0.7);
    cairo_line_to(cr, x + s + d, y - d * 0.7);
    cairo_line_to(cr, x + s, y);
    cairo_close_path(cr);
    ink(cr, shade(colour, 0.35));
    cairo_move_to(cr, x + s, y);
    cairo_line_to(cr, x + s + d, y - d * 0.7);
    cairo_line_to(cr, x + s + d, y + s - d * 0.7);
    cairo_line_to(cr, x + s, y + s);
    cairo_close_path(cr);
    ink(cr, shade(colour, -0.2));
    roundRect(cr, x, y, s, s, 10);
    ink(cr, colour);
    roundRect(cr, x + 14, y + 14, s - 28, s - 28, 12);
    pen(cr, shade(colour, 0.4), 7);
    // The front face is seen straight on, so its letter needs no slant.
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    letter(cr, c, x + s / 2, y + s / 2, s * 0.5, identity);
}

// The lower cubes come first because the upper one rests on them: its base is at y 58 + 210 = 268,
// inside their top faces, which span 265 to 300. Its front reaches from x 100 to 310 and so
// bridges the gap between them. The blue cube follows the red one and covers the end of its side
// face, from x 230 to 240.
void blocksArt(cairo_t* cr, const NotoIcons&) {
    cube(cr, 40, 300, 150, 50, kRed, 'A');
    cube(cr, 230, 300, 150, 50, kBlue, 'C');
    cube(cr, 100, 58, 210, 60, kYellow, 'B');
}

void dollArt(cairo_t* cr, const NotoIcons&) {
    const unsigned hair = 0xF5B342, skin = 0xFFD9B8;
    // Pigtails.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 180 + side * 120, 150, 45, 60, side * 0.5);
        ink(cr, hair);
        circle(cr, 180 + side * 88, 112, 16);
        ink(cr, kPink, 6);
    }
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        roundRect(cr, 180 + side * 40 - 16, 380, 32, 90, 14);
        ink(cr, 0xFFFFFF);
        ellipse(cr, 180 + side * 46, 478, 32, 20);
        ink(cr, kRed);
    }
    // Arms.
    for (int side = -1; side <= 1; side += 2) {
        // The shoulder ends lie under the dress, which is painted next and hides them.
        cairo_move_to(cr, 180 + side * 50, 270);
        cairo_line_to(cr, 180 + side * 110, 345);
        band(cr, skin, 28);
    }
    // Dress.
    cairo_move_to(cr, 140, 240);
    cairo_line_to(cr, 220, 240);
    cairo_curve_to(cr, 250, 300, 285, 350, 300, 400);
    cairo_curve_to(cr, 220, 420, 140, 420, 60, 400);
    cairo_curve_to(cr, 75, 350, 110, 300, 140, 240);
    cairo_close_path(cr);
    inkGradient(cr, shade(kPink, 0.15), kPink, 240, 410);
    // Dots step 38 to the right and alternate between y 385 and 345.
    for (int i = 0; i < 5; ++i) {
        circle(cr, 105 + i * 38, 385 - (i % 2) * 40, 9);
        flat(cr, 0xFFFFFF, 0.85);
    }
    roundRect(cr, 125, 232, 110, 30, 12);
    ink(cr, kCream, 6);
    // Head.
    circle(cr, 180, 160, 95);
    ink(cr, skin);
    // Fringe.
    cairo_move_to(cr, 88, 150);
    cairo_curve_to(cr, 90, 60, 270, 60, 272, 150);
    cairo_curve_to(cr, 240, 110, 200, 105, 180, 120);
    cairo_curve_to(cr, 160, 105, 120, 110, 88, 150);
    cairo_close_path(cr);
    ink(cr, hair);
    face(cr, 180, 170, 70, 32);
    // Bow.
    cairo_move_to(cr, 180, 72);
    cairo_line_to(cr, 140, 48);
    cairo_line_to(cr, 140, 96);
    cairo_close_path(cr);
    cairo_move_to(cr, 180, 72);
    cairo_line_to(cr, 220, 48);
    cairo_line_to(cr, 220, 96);
    cairo_close_path(cr);
    ink(cr, kRed, 7);
    circle(cr, 180, 72, 12);
    ink(cr, kRed, 6);
}

void stackerArt(cairo_t* cr, const NotoIcons&) {
    // Pole.
    roundRect(cr, 185, 60, 30, 380, 14);
    ink(cr, kWood);
    // Base.
    roundRect(cr, 40, 430, 320, 56, 26);
    ink(cr, kRed);
    const unsigned colours[] = {kPurple, kBlue, kGreen, kYellow, kOrange};
    // The step of 66 equals the ring height, so neighbouring rings touch without a gap. The lowest
    // is 300 wide at y 370 and overlaps the base by 6; the highest is 124 wide at y 106. A corner
    // radius of half the height gives them round ends. `colours` must hold one entry for each
    // ring.
    for (int i = 0; i < 5; ++i) {
        const double w = 300 - i * 44, h = 66, y = 370 - i * 66;
        roundRect(cr, 200 - w / 2, y, w, h, h / 2);
        inkGradient(cr, shade(colours[i], 0.2), shade(colours[i], -0.1), y, y + h);
        roundRect(cr, 200 - w / 2 + 22, y + 12, w * 0.3, 12, 6);
        flat(cr, 0xFFFFFF, 0.55);
    }
    // Top knob.
    circle(cr, 200, 70, 48);
    ink(cr, kRed);
    circle(cr, 184, 54, 14);
    flat(cr, 0xFFFFFF, 0.7);
}

void beachBallArt(cairo_t* cr, const NotoIcons&) {
    const double cx = 256, cy = 256, r = 230;
    // The clip keeps the stripes inside the ball, and the save is what makes it possible to drop
    // the clip again. Moving the origin to the centre before rotating lets the stripes be drawn as
    // upright ellipses that lean about the ball's middle.
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    const unsigned bands[] = {kRed, 0xFFFFFF, kYellow, 0xFFFFFF, kBlue};
    const double widths[] = {1.0, 0.82, 0.6, 0.36, 0.14};
    // Stripes are nested ellipses from wide to narrow, so each fill leaves only the outer slivers
    // of the one before. Half-widths run from 230 to about 32. They are slightly taller than the
    // ball, which pushes their ends past the rim for the clip to trim.
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, 0, 0, r * widths[i], r * 1.02);
        flat(cr, bands[i]);
    }
    // The outlines wait for a second pass, so that no later fill covers them where the ellipses
    // crowd together at the poles.
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, 0, 0, r * widths[i], r * 1.02);
        pen(cr, kOutline, 5);
    }
    circle(cr, 0, -r + 28, 34);
    ink(cr, 0xFFFFFF, 6);
    // Dropping the clip here lets the outer outline keep its full width, since half of it lies
    // outside the circle. It also ends the rotation, so the light below is placed in page
    // coordinates.
    cairo_restore(cr);
    circle(cr, cx, cy, r);
    // A white highlight at the upper left fades out halfway, and a faint dark tint grows towards
    // the rim. Filling with fill_preserve keeps the circle for the outline that follows.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 80, cy - 90, 20, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0.2, 0.18);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    pen(cr, kOutline, kLine);
}

void puppetArt(cairo_t* cr, const NotoIcons&) {
    const unsigned skin = 0xFFD9B8;
    // Strings from the control bar.
    const double strings[][4] = {{70, 70, 75, 300},
                                 {330, 70, 325, 300},
                                 {200, 40, 200, 110},
                                 {120, 70, 150, 470},
                                 {280, 70, 250, 470}};
    for (const auto& s : strings) {
        cairo_move_to(cr, s[0], s[1]);
        cairo_line_to(cr, s[2], s[3]);
        pen(cr, kOutline, 3);
    }
    // Control bar.
    cairo_move_to(cr, 50, 70);
    cairo_line_to(cr, 350, 70);
    band(cr, kWood, 18);
    cairo_move_to(cr, 200, 30);
    cairo_line_to(cr, 200, 100);
    band(cr, kWood, 18);
    // Legs.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 200 + side * 30, 390);
        cairo_line_to(cr, 200 + side * 50, 470);
        band(cr, kBlue, 26);
        ellipse(cr, 200 + side * 58, 478, 30, 18);
        ink(cr, kRed);
    }
    // Arms.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 200 + side * 55, 270);
        cairo_line_to(cr, 200 + side * 125, 300);
        band(cr, kYellow, 24);
        circle(cr, 200 + side * 128, 302, 20);
        ink(cr, skin);
    }
    // Tunic with a zigzag hem.
    cairo_move_to(cr, 150, 250);
    cairo_line_to(cr, 250, 250);
    cairo_line_to(cr, 275, 400);
    // Five teeth, each 30 wide, carry the hem from (275, 400) back to (125, 400). The first has
    // its point at (260, 425) and returns to (245, 400). Closing the path then draws the tunic's
    // left side.
    for (int i = 0; i < 5; ++i) {
        cairo_line_to(cr, 275 - (i + 0.5) * 30, 425);
        cairo_line_to(cr, 275 - (i + 1) * 30, 400);
    }
    cairo_close_path(cr);
    ink(cr, kRed);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 200, 285 + i * 36, 9);
        ink(cr, kYellow, 4);
    }
    // Head with a pointed hat.
    circle(cr, 200, 190, 70);
    ink(cr, skin);
    face(cr, 200, 195, 50, 24);
    circle(cr, 200, 215, 14);
    ink(cr, kRed, 5);
    cairo_move_to(cr, 130, 160);
    cairo_curve_to(cr, 160, 100, 230, 90, 300, 120);
    cairo_curve_to(cr, 250, 120, 260, 150, 270, 160);
    cairo_curve_to(cr, 220, 140, 180, 140, 130, 160);
    cairo_close_path(cr);
    ink(cr, kGreen);
    circle(cr, 304, 120, 16);
    ink(cr, kYellow, 6);
}

void jackInTheBoxArt(cairo_t* cr, const NotoIcons& noto) {
    // Crank on the side.
    cairo_move_to(cr, 350, 380);
    cairo_line_to(cr, 395, 380);
    cairo_line_to(cr, 395, 330);
    band(cr, kGrey, 12);
    circle(cr, 395, 325, 14);
    ink(cr, kRed, 6);
    // Spring.
    cairo_move_to(cr, 190, 300);
    for (int i = 0; i < 7; ++i) {
        cairo_line_to(cr, (i % 2) ? 150 : 230, 280 - i * 22);
    }
    band(cr, kGrey, 12, 6);
    // Clown's head on top.
    glyph(cr, noto, "clown-face", 95, 20, 190);
    // Lid, flung open behind to the left.
    cairo_move_to(cr, 40, 290);
    cairo_line_to(cr, 10, 160);
    cairo_line_to(cr, 60, 150);
    cairo_line_to(cr, 90, 290);
    cairo_close_path(cr);
    ink(cr, kBlue);
    // Box.
    roundRect(cr, 40, 290, 310, 200, 14);
    ink(cr, kYellow);
    roundRect(cr, 60, 310, 270, 160, 12);
    ink(cr, kRed, 7);
    // Turning 144 degrees each time visits every second corner, which draws the star as one
    // crossing line: first (195, 337), then about (227, 436). Under cairo's default winding rule
    // the middle is filled too.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        const double x = 195 + 55 * std::cos(a), y = 392 + 55 * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    ink(cr, kYellow, 7);
}

// A five-pointed star squashed to `squash` of its height, as a path.
void squashedStar(cairo_t* cr, double cx, double cy, double r, double inner, double squash) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, squash);
    paint::starPath(cr, 0, 0, r, inner);
    cairo_restore(cr);
}

// Play dough as it is played with: two balls of dough, a rolled-out sheet with a star cut from it, a
// rolling pin and the star itself.
void playDohArt(cairo_t* cr, const NotoIcons&) {
    circle(cr, 135, 175, 100);
    ink(cr, 0xFF7A7A);
    gloss(cr, 135, 175, 70, 70, M_PI * 1.1, M_PI * 1.4, 12);
    circle(cr, 345, 135, 110);
    ink(cr, 0x74B8FF);
    gloss(cr, 345, 135, 78, 78, M_PI * 1.1, M_PI * 1.4, 12);
    ellipse(cr, 250, 350, 235, 95);
    ink(cr, 0xA5E06E);
    squashedStar(cr, 190, 352, 62, 0.45, 0.7);
    ink(cr, 0x6FB043, 7);
    // The rolling pin across the sheet: a wooden roller with a handle at each end.
    cairo_save(cr);
    cairo_translate(cr, 355, 262);
    cairo_rotate(cr, -0.22);
    for (double x : {-150.0, 110.0}) {
        roundRect(cr, x, -14, 40, 28, 12);
        ink(cr, 0xC98A4F, 7);
    }
    roundRect(cr, -112, -30, 224, 60, 28);
    ink(cr, 0xE8B47A);
    cairo_restore(cr);
    squashedStar(cr, 445, 400, 58, 0.45, 0.8);
    ink(cr, kPurple, 7);
}

// A toy cup: tapered body, an open rim showing its inside, a handle on the right, dots.
void cup(cairo_t* cr, double cx, double bottom, double w, double h, unsigned colour) {
    const double top = bottom - h, rx = w / 2, ry = w * 0.14;
    cairo_new_path(cr);
    cairo_arc(cr, cx + rx * 0.95, top + h * 0.45, h * 0.26, -M_PI / 2, M_PI / 2);
    band(cr, colour, h * 0.1);
    cairo_move_to(cr, cx - rx, top);
    cairo_curve_to(cr, cx - rx, top + h * 0.7, cx - rx * 0.75, bottom, cx - rx * 0.55, bottom);
    cairo_line_to(cr, cx + rx * 0.55, bottom);
    cairo_curve_to(cr, cx + rx * 0.75, bottom, cx + rx, top + h * 0.7, cx + rx, top);
    cairo_close_path(cr);
    inkGradient(cr, shade(colour, 0.25), shade(colour, -0.08), top, bottom);
    ellipse(cr, cx, top, rx, ry);
    ink(cr, shade(colour, -0.35));
    // A smaller, darker ellipse set slightly lower gives the opening its depth.
    ellipse(cr, cx, top + ry * 0.35, rx * 0.8, ry * 0.6);
    flat(cr, shade(colour, -0.5));
    // The middle dot hangs lower than its neighbours, at 0.58 of the height against 0.42.
    for (int i = 0; i < 3; ++i) {
        circle(cr, cx - rx * 0.45 + i * rx * 0.45, top + h * (0.42 + (i % 2) * 0.16), w * 0.06);
        flat(cr, 0xFFFFFF, 0.85);
    }
    cairo_move_to(cr, cx - rx * 0.72, top + h * 0.2);
    cairo_curve_to(cr, cx - rx * 0.72, top + h * 0.5, cx - rx * 0.6, top + h * 0.7, cx - rx * 0.5,
                   top + h * 0.8);
    pen(cr, 0xFFFFFF, w * 0.05, 0.5);
}

void cupsArt(cairo_t* cr, const NotoIcons&) {
    // Three toy cups: two side by side and a third stacked on them.
    cup(cr, 140, 470, 200, 170, kBlue);
    cup(cr, 360, 470, 200, 170, kPink);
    // The third cup stands at y 290, within the rims below, which span y 272 to 328. Its foot,
    // from x 195 to 305, bridges the gap between them, and it is painted last to stand in front.
    cup(cr, 250, 290, 200, 170, kYellow);
}

// One crayon standing upright, centred on cx, its tip at `tip`.
void crayon(cairo_t* cr, double cx, double tip, double bottom, unsigned colour) {
    const double w = 52;
    cairo_move_to(cr, cx - w / 2, tip + 60);
    cairo_line_to(cr, cx - 7, tip + 4);
    cairo_curve_to(cr, cx - 3, tip - 2, cx + 3, tip - 2, cx + 7, tip + 4);
    cairo_line_to(cr, cx + w / 2, tip + 60);
    cairo_close_path(cr);
    ink(cr, colour);
    roundRect(cr, cx - w / 2, tip + 56, w, bottom - tip - 56, 6);
    ink(cr, shade(colour, 0.15));
    roundRect(cr, cx - w / 2, tip + 84, w, 70, 4);
    ink(cr, shade(colour, -0.25), 6);
    for (double y : {tip + 98.0, tip + 140.0}) {
        cairo_move_to(cr, cx - w / 2 + 6, y);
        cairo_line_to(cr, cx + w / 2 - 6, y);
        pen(cr, shade(colour, 0.4), 5);
    }
    cairo_move_to(cr, cx - w / 2 + 12, tip + 70);
    cairo_line_to(cr, cx - w / 2 + 12, bottom - 10);
    pen(cr, 0xFFFFFF, 6, 0.4);
}

void crayonsArt(cairo_t* cr, const NotoIcons&) {
    const double tips[] = {80, 40, 20, 55, 90};
    const unsigned colours[] = {kRed, kOrange, kGreen, kBlue, kPurple};
    // Crayons are 52 wide at steps of 68, leaving gaps of 16. Different tips with a shared bottom
    // at y 330 give uneven heights, and the box, whose top is at 250, hides the lower ends.
    for (int i = 0; i < 5; ++i) {
        crayon(cr, 120 + i * 68, tips[i], 330, colours[i]);
    }
    // The box they stand in.
    cairo_move_to(cr, 60, 250);
    cairo_line_to(cr, 452, 250);
    cairo_line_to(cr, 440, 480);
    cairo_line_to(cr, 72, 480);
    cairo_close_path(cr);
    inkGradient(cr, kYellow, shade(kYellow, -0.12), 250, 480);
    // The green lip sags from the box's upper corners to about y 287 in the middle.
    cairo_move_to(cr, 60, 250);
    cairo_curve_to(cr, 150, 300, 362, 300, 452, 250);
    cairo_line_to(cr, 452, 250);
    ink(cr, kGreen);
    paint::starPath(cr, 256, 385, 58, 0.45);
    ink(cr, kRed, 7);
}

void marble(cairo_t* cr, double cx, double cy, double r, unsigned colour, unsigned swirl) {
    circle(cr, cx, cy, r);
    // The light circle sits up and to the left of the centre, which makes the disc look round. For
    // a marble of radius 95 at (120, 270), it is at about (91.5, 236.8) with a radius of 9.5.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    // Cairo wants channels from 0 to 1, so the packed colour is split and divided by 255: 0xFF8FC7
    // would become 1, 0.561 and 0.780.
    auto stop = [&](double at, unsigned hex) {
        cairo_pattern_add_color_stop_rgb(g, at, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0,
                                         (hex & 255) / 255.0);
    };
    stop(0, shade(colour, 0.6));
    stop(1, shade(colour, -0.2));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    pen(cr, kOutline, 7);
    cairo_move_to(cr, cx - r * 0.55, cy + r * 0.2);
    cairo_curve_to(cr, cx - r * 0.2, cy - r * 0.5, cx + r * 0.2, cy + r * 0.5, cx + r * 0.6, cy - r * 0.15);
    pen(cr, swirl, r * 0.2);
    ellipse(cr, cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.14, -0.6);
    flat(cr, 0xFFFFFF, 0.85);
}

// Marbles overlap, so the order decides which lies in front: red covers part of blue, and green
// covers part of both.
void marblesArt(cairo_t* cr, const NotoIcons&) {
    marble(cr, 120, 270, 95, kBlue, kYellow);
    marble(cr, 300, 250, 110, kRed, 0xFFFFFF);
    marble(cr, 210, 110, 80, kGreen, kPink);
    marble(cr, 430, 300, 72, kPurple, kTeal);
    marble(cr, 390, 110, 60, kOrange, kBlue);
}

void windmillArt(cairo_t* cr, const NotoIcons&) {
    // Stick.
    roundRect(cr, 187, 200, 26, 300, 12);
    ink(cr, kWood);
    // Four curled blades around the pin, each a triangle folded to the centre.
    const unsigned colours[] = {kRed, kYellow, kBlue, kGreen};
    const double cx = 200, cy = 190, r = 170;
    for (int i = 0; i < 4; ++i) {
        // Blades start at -45 degrees and follow at right angles. (ox, oy) is the blade's outer
        // corner and (bx, by) the next blade's, used just to steer the curve back to the centre.
        // For the first blade these are about (320, 70) and (320, 310).
        const double a = i * M_PI / 2 - M_PI / 4;
        const double ox = cx + r * std::cos(a), oy = cy + r * std::sin(a);
        const double bx = cx + r * std::cos(a + M_PI / 2), by = cy + r * std::sin(a + M_PI / 2);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ox, oy);
        cairo_curve_to(cr, (ox + bx) / 2 + 10 * std::cos(a), (oy + by) / 2 + 10 * std::sin(a),
                       cx + 40 * std::cos(a + M_PI / 2), cy + 40 * std::sin(a + M_PI / 2), cx, cy);
        cairo_close_path(cr);
        ink(cr, colours[i]);
        // The lighter triangle is the folded-over part. Its third point lies 45 degrees before the
        // corner at 0.55 of the radius, for the first blade at (200, 96.5).
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ox, oy);
        cairo_line_to(cr, cx + r * 0.55 * std::cos(a - M_PI / 4), cy + r * 0.55 * std::sin(a - M_PI / 4));
        cairo_close_path(cr);
        ink(cr, shade(colours[i], 0.35));
    }
    circle(cr, cx, cy, 20);
    ink(cr, kPink, 7);
}

void rockingHorseArt(cairo_t* cr, const NotoIcons&) {
    const unsigned coat = 0xF4E3C8, mane = kOrange;
    // Rocker.
    cairo_move_to(cr, 30, 330);
    cairo_curve_to(cr, 150, 440, 360, 440, 480, 330);
    band(cr, kRed, 30);
    // Legs to the rocker.
    const double legs[][4] = {
        {140, 270, 110, 385}, {185, 270, 190, 405}, {330, 270, 320, 405}, {375, 270, 400, 385}};
    for (const auto& l : legs) {
        cairo_move_to(cr, l[0], l[1]);
        cairo_line_to(cr, l[2], l[3]);
        band(cr, coat, 34);
    }
    // Tail.
    cairo_move_to(cr, 405, 200);
    cairo_curve_to(cr, 470, 190, 490, 260, 470, 310);
    band(cr, mane, 30);
    // Body.
    ellipse(cr, 260, 230, 155, 70);
    ink(cr, coat);
    // Saddle.
    cairo_move_to(cr, 215, 162);
    cairo_curve_to(cr, 250, 185, 300, 185, 330, 165);
    cairo_line_to(cr, 320, 240);
    cairo_curve_to(cr, 290, 250, 250, 250, 225, 240);
    cairo_close_path(cr);
    ink(cr, kBlue);
    circle(cr, 272, 250, 10);
    ink(cr, kYellow, 5);
    // Neck and head.
    cairo_move_to(cr, 130, 190);
    cairo_curve_to(cr, 120, 130, 110, 90, 100, 60);
    cairo_curve_to(cr, 80, 60, 30, 80, 20, 110);
    cairo_curve_to(cr, 10, 135, 30, 150, 55, 145);
    cairo_curve_to(cr, 80, 140, 95, 150, 110, 190);
    cairo_curve_to(cr, 120, 230, 160, 240, 180, 200);
    cairo_close_path(cr);
    ink(cr, coat);
    // Ear.
    cairo_move_to(cr, 95, 65);
    cairo_line_to(cr, 110, 22);
    cairo_line_to(cr, 125, 72);
    cairo_close_path(cr);
    ink(cr, coat, 7);
    // Mane along the neck.
    cairo_move_to(cr, 105, 50);
    cairo_curve_to(cr, 160, 70, 170, 140, 175, 190);
    cairo_curve_to(cr, 150, 160, 140, 120, 125, 80);
    cairo_close_path(cr);
    ink(cr, mane, 7);
    eye(cr, 70, 95, 26);
    circle(cr, 35, 125, 6);
    flat(cr, kOutline);
    // Bridle.
    cairo_move_to(cr, 55, 145);
    cairo_line_to(cr, 95, 70);
    pen(cr, kRed, 9);
}

void rubiksCubeArt(cairo_t* cr, const NotoIcons&) {
    // A magic cube of mixed pastel colours: a rounded cream cube in three faces, each of 2 x 2 soft tiles.
    const double cx = 230, top = 40, s = 200;
    // An isometric view: one cube edge goes 173.2 sideways and 100 down. The outline is then a
    // hexagon from (230, 40) at the top to (230, 440) at the bottom, and the near corner is in the
    // middle at (230, 240).
    const double dx = s * std::cos(M_PI / 6), dy = s * 0.5;
    constexpr unsigned kMint = 0xA8E6CF, kPeach = 0xFFC8A8, kLilac = 0xD5C6F2, kSky = 0xB8E0FF,
                       kRose = 0xFFC1DC, kLemon = 0xFFEE9E;
    // A face is a corner (ox, oy) with two edge vectors, u and v, that span it. The left face, for
    // example, starts at (56.8, 140), with u = (173.2, 100) and v = (0, 200). This lets one loop
    // draw the tiles of all three faces.
    struct Face {
        double ox, oy, ux, uy, vx, vy;
        double shading;  // the faces turned from the light are a shade darker, so the cube reads as one
        unsigned colours[4];
    };
    const Face faces[] = {
        {cx, top, dx, dy, -dx, dy, 0, {kMint, kRose, kLemon, kSky}},
        {cx - dx, top + dy, dx, dy, 0, s, -0.1, {kPeach, kLilac, kSky, kMint}},
        {cx, top + 2 * dy, dx, -dy, 0, s, -0.2, {kLemon, kPeach, kRose, kLilac}},
    };
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + dx, top + dy);
    cairo_line_to(cr, cx + dx, top + dy + s);
    cairo_line_to(cr, cx, top + 2 * dy + s);
    cairo_line_to(cr, cx - dx, top + dy + s);
    cairo_line_to(cr, cx - dx, top + dy);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ink(cr, 0xFFF6E0, 14);
    for (const Face& f : faces) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                const double m = 0.12;
                // Maps tile units to the page: u and v run from 0 to 2 across the face, hence the
                // halving. The margin m keeps a tile clear of its cell's border, so the first
                // corner of the left face's first tile is at about (67.2, 158).
                auto at = [&](double u, double v) {
                    return std::pair{f.ox + f.ux * u / 2 + f.vx * v / 2, f.oy + f.uy * u / 2 + f.vy * v / 2};
                };
                const auto [x0, y0] = at(i + m, j + m);
                const auto [x1, y1] = at(i + 1 - m, j + m);
                const auto [x2, y2] = at(i + 1 - m, j + 1 - m);
                const auto [x3, y3] = at(i + m, j + 1 - m);
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                cairo_line_to(cr, x2, y2);
                cairo_line_to(cr, x3, y3);
                cairo_close_path(cr);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                // Colours are listed along u first, then along v.
                const unsigned tile = shade(f.colours[j * 2 + i], f.shading);
                rgb(cr, tile);
                cairo_fill_preserve(cr);
                // A stroke in the tile's own colour with round joins softens the corners. It
                // widens the tile by 7 on each side, which the margin must allow for if cream is
                // to stay visible between tiles.
                pen(cr, tile, 14);
            }
        }
    }
    // The three edges that meet at the near corner.
    cairo_move_to(cr, cx - dx, top + dy);
    cairo_line_to(cr, cx, top + 2 * dy);
    cairo_line_to(cr, cx + dx, top + dy);
    cairo_move_to(cr, cx, top + 2 * dy);
    cairo_line_to(cr, cx, top + 2 * dy + s);
    pen(cr, kOutline, 8);
}

}  // namespace

// The two numbers are the size of the space the painting function works in, not a scale. Here the
// can ends near y 405, within 420. If a drawing grows, its size has to grow with it.
Drawing wateringCan() {
    return {wateringCanArt, 512, 420};
}
Drawing dollPram() {
    return {dollPramArt, 512, 470};
}
Drawing dollHouse() {
    return {dollHouseArt, 470, 512};
}
Drawing xylophone() {
    return {xylophoneArt, 512, 420};
}
// The lamp is symmetric about x 180, half of this width, so changing the width alone would put it
// off centre.
Drawing lamp() {
    return {lampArt, 360, 512};
}
Drawing blocks() {
    return {blocksArt, 512, 460};
}
Drawing doll() {
    return {dollArt, 360, 512};
}
Drawing stacker() {
    return {stackerArt, 400, 512};
}
Drawing beachBall() {
    return {beachBallArt, 512, 512};
}
Drawing puppet() {
    return {puppetArt, 400, 512};
}
Drawing jackInTheBox() {
    return {jackInTheBoxArt, 420, 512};
}
Drawing playDoh() {
    return {playDohArt, 512, 460};
}
// The pink cup's handle reaches x 499 before its line width is added, which leaves little room on
// the right.
Drawing cups() {
    return {cupsArt, 512, 500};
}
Drawing marbles() {
    return {marblesArt, 512, 400};
}
Drawing windmill() {
    return {windmillArt, 400, 512};
}
Drawing rockingHorse() {
    return {rockingHorseArt, 512, 440};
}
Drawing crayons() {
    return {crayonsArt, 512, 500};
}
// The width is twice the cube's centre line at x 230.
Drawing rubiksCube() {
    return {rubiksCubeArt, 460, 512};
}

}  // namespace artgen::pictures::art
