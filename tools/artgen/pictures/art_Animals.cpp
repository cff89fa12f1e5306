// Hand-drawn animals: guinea-pig, goldfish in its bowl, platypus, ray, seahorse, starfish, sea anemone.
#include <cmath>
#include <tuple>

#include "pictures/art_Kit.h"
#include "pictures/art_Objects.h"

namespace artgen::pictures::art {
using namespace kit;

namespace {

// Paints eight cartoon animals as cairo paths, one art function each, in fixed coordinates where y
// grows downward. Each function builds a path, hands it to a painting helper from the kit, then
// starts the next, working from back to front, so the order of the calls decides what covers what.
// The art functions share one signature, which lets the short functions at the end pair each with
// two size numbers in a Drawing; those paint nothing themselves. The only state passed between
// steps is the cairo_t, so a clip set for one part has to be restored before the next part is
// drawn.
constexpr unsigned kYellow = 0xFFD23F, kPink = 0xFF8FC7, kPurple = 0x9B7EDE, kGreen = 0x7CCB4E;

// The guinea-pig's loaf-shaped body, as a path.
void guineaPigBody(cairo_t* cr) {
    // The path runs clockwise from the left end over the back and returns to (60, 230). It is a
    // separate function because the art needs the same outline three times: to fill, to clip and
    // to stroke.
    cairo_move_to(cr, 60, 230);
    cairo_curve_to(cr, 50, 110, 200, 60, 310, 70);
    cairo_curve_to(cr, 430, 80, 490, 160, 480, 240);
    cairo_curve_to(cr, 470, 320, 380, 330, 270, 330);
    cairo_curve_to(cr, 150, 330, 65, 320, 60, 230);
    cairo_close_path(cr);
}

// Feet come first so the body hides their tops, and the ears and face come last so nothing cuts
// into them. The lowest shapes are the feet, reaching y = 318 + 16 = 334, just inside the 340
// given in guineaPig().
void guineaPigArt(cairo_t* cr, const NotoIcons&) {
    const unsigned brown = 0xC9834B, white = 0xFFF8EE, ginger = 0xE8A25A;
    // Feet.
    for (double x : {130.0, 210.0, 330.0, 400.0}) {
        ellipse(cr, x, 318, 26, 16);
        ink(cr, 0xFFB3A8, 7);
    }
    // Loaf-shaped body.
    guineaPigBody(cr);
    ink(cr, white);
    // Patches, clipped to the body.
    cairo_save(cr);
    // The outline has to be built again here, and cairo_clip then empties the current path, so
    // each patch starts fresh. The patches are plain ellipses larger than the coat they colour:
    // the first reaches x = 390 + 120 = 510, well past the body's right side near 480, and the
    // clip trims it.
    guineaPigBody(cr);
    cairo_clip(cr);
    ellipse(cr, 390, 170, 120, 120);
    flat(cr, brown);
    ellipse(cr, 230, 110, 70, 60);
    flat(cr, ginger);
    ellipse(cr, 110, 180, 70, 80);
    flat(cr, brown);
    cairo_restore(cr);
    // Redraw the outline over the patches.
    guineaPigBody(cr);
    // A stroke lies half inside its path, and the patches were allowed right up to that path, so
    // they have painted over the inner half of the first outline.
    pen(cr, kOutline, kLine);
    // Little round ears.
    ellipse(cr, 130, 105, 30, 22, -0.5);
    ink(cr, 0xFFB3A8, 7);
    ellipse(cr, 205, 88, 28, 20, 0.3);
    ink(cr, 0xFFB3A8, 7);
    // Face on the left end.
    eye(cr, 110, 190, 34);
    eye(cr, 190, 180, 30);
    ellipse(cr, 70, 245, 16, 12);
    ink(cr, 0xFF8C9E, 5);
    cairo_move_to(cr, 70, 258);
    cairo_curve_to(cr, 75, 275, 95, 275, 100, 262);
    pen(cr, kOutline, 6);
    // Three whiskers that fan out: they start 8 apart but end 16 apart. For i = -1 the line runs
    // from (90, 237) to (140, 219), and for i = 1 from (90, 253) to (140, 251).
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 90, 245 + i * 8);
        cairo_line_to(cr, 140, 235 + i * 16);
        pen(cr, kOutline, 3);
    }
    ellipse(cr, 150, 240, 22, 14);
    flat(cr, 0xFF6B8A, 0.4);
}

// An orange goldfish facing left, centred at (cx, cy), body length 2 * r.
void goldfishShape(cairo_t* cr, double cx, double cy, double r) {
    // Fan tail.
    cairo_move_to(cr, cx + r * 0.7, cy);
    // Positions are multiples of r, so the fish keeps its proportions at another size. The tail is
    // rooted at cx + 0.7r, inside the body ellipse that ends at cx + r, so the body drawn later
    // hides the joint.
    cairo_curve_to(cr, cx + r * 1.2, cy - r * 0.9, cx + r * 1.6, cy - r * 0.8, cx + r * 1.55, cy - r * 0.3);
    cairo_curve_to(cr, cx + r * 1.4, cy, cx + r * 1.4, cy, cx + r * 1.55, cy + r * 0.3);
    cairo_curve_to(cr, cx + r * 1.6, cy + r * 0.8, cx + r * 1.2, cy + r * 0.9, cx + r * 0.7, cy);
    cairo_close_path(cr);
    ink(cr, 0xFFB347);
    // Top fin.
    cairo_move_to(cr, cx - r * 0.2, cy - r * 0.55);
    cairo_curve_to(cr, cx, cy - r * 1.05, cx + r * 0.4, cy - r * 0.95, cx + r * 0.5, cy - r * 0.45);
    cairo_close_path(cr);
    ink(cr, 0xFFB347, 6);
    // Body.
    ellipse(cr, cx, cy, r, r * 0.68);
    // The gradient spans cy - 0.68r to cy + 0.68r, exactly the body's height; change it together
    // with the ellipse. The line widths here are plain numbers and do not follow r.
    inkGradient(cr, 0xFFB347, 0xFF7A1F, cy - r * 0.68, cy + r * 0.68);
    cairo_move_to(cr, cx - r * 0.35, cy - r * 0.55);
    cairo_curve_to(cr, cx - r * 0.15, cy - r * 0.2, cx - r * 0.15, cy + r * 0.2, cx - r * 0.35,
                   cy + r * 0.55);
    pen(cr, 0xE86A10, 6);
    eye(cr, cx - r * 0.6, cy - r * 0.12, r * 0.32);
    cairo_move_to(cr, cx - r * 0.95, cy + r * 0.2);
    cairo_curve_to(cr, cx - r * 0.85, cy + r * 0.3, cx - r * 0.75, cy + r * 0.28, cx - r * 0.7, cy + r * 0.2);
    pen(cr, kOutline, 5);
    ellipse(cr, cx + r * 0.1, cy + r * 0.25, r * 0.25, r * 0.13, -0.4);
    flat(cr, 0xFFE08A, 0.7);
}

void goldfishArt(cairo_t* cr, const NotoIcons&) {
    // A round bowl of water with pebbles and weed, and the goldfish swimming in it.
    const double cx = 256, cy = 270, r = 210;
    // Water, pebbles and weed are drawn under a circular clip so they end at the glass. The fish,
    // bubbles and glass come after the restore and must fit by their own coordinates.
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    // The top of this rectangle is the water surface, 270 - 0.55 * 210 = 154.5. The gradient is
    // laid over the whole bowl, from y = 60 to 480, so its first 22% or so falls above the water
    // and is not seen.
    cairo_rectangle(cr, 0, cy - r * 0.55, 512, 512);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.87, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.31, 0.66, 0.94);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 9; ++i) {
        // Pebbles stand 45 apart, with odd ones 12 higher, and the clip shapes the row to the
        // bowl. Pebble i = 2 is centred at (170, 460), about 209 from the bowl's centre, so the
        // glass at 210 cuts through it.
        circle(cr, 80 + i * 45, cy + r - 20 - (i % 2) * 12, 26);
        ink(cr, i % 3 == 0 ? kPink : (i % 3 == 1 ? kYellow : 0xB9BED0), 5);
    }
    cairo_move_to(cr, 150, cy + r - 30);
    cairo_curve_to(cr, 120, 380, 180, 330, 140, 280);
    // This second move_to starts a new subpath, so one band call paints both strands of weed.
    cairo_move_to(cr, 380, cy + r - 30);
    cairo_curve_to(cr, 410, 400, 350, 360, 390, 310);
    band(cr, kGreen, 16, 6);
    cairo_restore(cr);
    // With r = 95 the fish runs from x = 135 to about 377, inside the bowl's 46 to 466.
    goldfishShape(cr, 230, 275, 95);
    // Bubbles.
    for (auto [x, y, br] : {std::tuple{120.0, 230.0, 14.0}, {100.0, 185.0, 10.0}, {130.0, 150.0, 8.0}}) {
        // The list takes its element type from the std::tuple in its first entry, so that entry
        // must stay spelled out.
        circle(cr, x, y, br);
        pen(cr, 0xFFFFFF, 4, 0.9);
    }
    // Glass: outline, rim and shine.
    circle(cr, cx, cy, r);
    // Stroked outside the clip, which would have cut away the outer half of the line. The rim is
    // drawn afterwards and covers the outline at the top.
    pen(cr, kOutline, kLine);
    gloss(cr, cx, cy, r * 0.85, r * 0.85, M_PI * 1.05, M_PI * 1.3, 14);
    roundRect(cr, cx - r * 0.55, cy - r - 12, r * 1.1, 32, 16);
    ink(cr, 0xDFF3FF);
    // The surface line has to match the top of the water. At 0.55r above the centre the circle's
    // half-width is r * sqrt(1 - 0.55 * 0.55), about 0.835r, hence the 0.83.
    cairo_move_to(cr, cx - r * 0.83, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.83, cy - r * 0.55);
    pen(cr, 0xFFFFFF, 6, 0.8);
}

// The tail and its stripes are drawn before the body, which reaches x = 405 and so covers the
// tail's root and the leftmost stripe. The bill comes after the body because it starts at x = 110,
// inside it.
void platypusArt(cairo_t* cr, const NotoIcons&) {
    const unsigned fur = 0xA8693F, bill = 0x5E5A6E;
    // Flat paddle tail on the right.
    ellipse(cr, 420, 190, 85, 48, 0.15);
    ink(cr, shade(fur, -0.2));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 380 + i * 25, 160);
        cairo_line_to(cr, 395 + i * 25, 220);
        pen(cr, shade(fur, -0.4), 5);
    }
    // Webbed feet.
    for (double x : {150.0, 310.0}) {
        // Each foot is a trapezoid, 70 wide at the top and 90 at the bottom, reaching further left
        // than right of x. For x = 150 the sole runs from 100 to 190.
        cairo_move_to(cr, x - 40, 270);
        cairo_line_to(cr, x + 30, 270);
        cairo_line_to(cr, x + 40, 300);
        cairo_line_to(cr, x - 50, 300);
        cairo_close_path(cr);
        ink(cr, 0xFF9F43, 7);
    }
    // Body.
    ellipse(cr, 240, 190, 165, 90);
    inkGradient(cr, shade(fur, 0.15), shade(fur, -0.05), 100, 280);
    ellipse(cr, 230, 230, 110, 40);
    flat(cr, shade(fur, 0.35), 0.6);
    // Duck bill on the left.
    cairo_move_to(cr, 110, 150);
    cairo_curve_to(cr, 60, 130, 10, 140, 12, 180);
    cairo_curve_to(cr, 14, 220, 60, 230, 110, 205);
    cairo_close_path(cr);
    ink(cr, bill);
    cairo_move_to(cr, 28, 180);
    cairo_curve_to(cr, 50, 188, 80, 186, 100, 180);
    pen(cr, shade(bill, -0.4), 5);
    circle(cr, 40, 165, 5);
    flat(cr, 0x2B2440);
    eye(cr, 140, 145, 30);
    gloss(cr, 240, 180, 140, 70, M_PI * 1.15, M_PI * 1.45, 12);
}

// The ray is symmetric about x = 256: each wing point and spot at x has a partner at 512 - x, such
// as 495 and 17, or 150 and 362. Move both together. The tail is painted first, starting at y =
// 330, so the body's lower tip at 345 overlaps its root.
void rayArt(cairo_t* cr, const NotoIcons&) {
    const unsigned top = 0x6FA8DC;
    // Long thin tail.
    cairo_move_to(cr, 256, 330);
    cairo_curve_to(cr, 260, 400, 300, 430, 350, 440);
    band(cr, shade(top, -0.2), 12, 6);
    // Wide diamond wings with rounded tips.
    cairo_move_to(cr, 256, 60);
    cairo_curve_to(cr, 330, 70, 420, 140, 495, 200);
    cairo_curve_to(cr, 505, 210, 500, 220, 480, 225);
    cairo_curve_to(cr, 380, 260, 310, 320, 256, 345);
    cairo_curve_to(cr, 202, 320, 132, 260, 32, 225);
    cairo_curve_to(cr, 12, 220, 7, 210, 17, 200);
    cairo_curve_to(cr, 92, 140, 182, 70, 256, 60);
    cairo_close_path(cr);
    inkGradient(cr, shade(top, 0.25), shade(top, -0.1), 60, 345);
    // Spots.
    for (auto [x, y] : {std::pair{150.0, 180.0},
                        {362.0, 180.0},
                        {110.0, 215.0},
                        {402.0, 215.0},
                        {200.0, 250.0},
                        {312.0, 250.0}}) {
        circle(cr, x, y, 12);
        flat(cr, 0xFFFFFF, 0.6);
    }
    // Face.
    face(cr, 256, 150, 70, 30);
    gloss(cr, 256, 170, 150, 90, M_PI * 1.2, M_PI * 1.4, 10);
}

// Tail and back fin go under the body so that its outline closes over their roots. The body itself
// is one closed path: head, back, belly, throat and then the snout.
void seahorseArt(cairo_t* cr, const NotoIcons&) {
    const unsigned body = 0xFFB347;
    // Curled tail.
    cairo_move_to(cr, 180, 330);
    cairo_curve_to(cr, 190, 420, 210, 470, 160, 480);
    cairo_curve_to(cr, 110, 490, 100, 430, 140, 420);
    band(cr, body, 38);
    // Back fin.
    cairo_move_to(cr, 235, 200);
    cairo_curve_to(cr, 300, 190, 310, 260, 240, 290);
    cairo_close_path(cr);
    ink(cr, kYellow, 7);
    for (int i = 0; i < 3; ++i) {
        // The fin's rays draw together towards its edge, from 25 apart at the body to 18 apart at
        // the outer end.
        cairo_move_to(cr, 238, 215 + i * 25);
        cairo_line_to(cr, 285, 220 + i * 18);
        pen(cr, shade(kYellow, -0.3), 4);
    }
    // Body: head, bent neck and round belly.
    cairo_move_to(cr, 150, 70);
    cairo_curve_to(cr, 200, 40, 260, 60, 255, 120);
    cairo_curve_to(cr, 250, 160, 220, 170, 240, 220);
    cairo_curve_to(cr, 260, 280, 250, 330, 200, 350);
    cairo_curve_to(cr, 160, 365, 140, 340, 150, 300);
    cairo_curve_to(cr, 155, 260, 110, 240, 130, 190);
    cairo_curve_to(cr, 140, 165, 150, 150, 140, 140);
    // Snout to the left.
    cairo_line_to(cr, 60, 150);
    // Still the body's path, now rounding the end of the snout. A move_to in this stretch would
    // split the outline and the gradient would no longer fill a single shape.
    cairo_curve_to(cr, 40, 150, 40, 120, 60, 118);
    cairo_line_to(cr, 130, 110);
    cairo_curve_to(cr, 130, 90, 138, 78, 150, 70);
    cairo_close_path(cr);
    inkGradient(cr, shade(body, 0.15), shade(body, -0.1), 50, 360);
    // Belly ridges.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 150 + i * 3, 210 + i * 28);
        cairo_line_to(cr, 185 + i * 4, 205 + i * 28);
        pen(cr, shade(body, -0.3), 5);
    }
    // Crown spikes.
    for (int i = 0; i < 3; ++i) {
        // The middle spike stands taller: its tip is at y = 24 against 30 for the others, and its
        // left foot is at 56 instead of 62.
        cairo_move_to(cr, 175 + i * 28, 62 - (i == 1 ? 6 : 0));
        cairo_line_to(cr, 182 + i * 28, 30 + (i == 1 ? -6 : 0));
        cairo_line_to(cr, 195 + i * 28, 62);
        cairo_close_path(cr);
        ink(cr, kYellow, 6);
    }
    eye(cr, 185, 105, 34);
    ellipse(cr, 200, 138, 16, 10);
    flat(cr, 0xFF6B8A, 0.45);
}

void starfishArt(cairo_t* cr, const NotoIcons&) {
    const double cx = 256, cy = 270;
    // Five plump arms: a star with rounded points.
    cairo_move_to(cr, cx + 0, cy - 240);
    // Each pass draws one side of an arm, the valley and the near side of the next arm. Angles
    // start at -90 degrees, which is up, and step by 72, with valleys 36 further on. For i = 0 the
    // tip is (256, 30) and the valley about (312, 193).
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const double an = a + 2 * M_PI / 5, am = a + M_PI / 5;
        const double tipX = cx + 240 * std::cos(a), tipY = cy + 240 * std::sin(a);
        const double nextX = cx + 240 * std::cos(an), nextY = cy + 240 * std::sin(an);
        const double midX = cx + 95 * std::cos(am), midY = cy + 95 * std::sin(am);
        // Only the first pass may move the pen; later ones go on from the previous curve's end, so
        // the five arms form one fillable outline.
        if (i == 0) {
            cairo_move_to(cr, tipX, tipY);
        }
        // The handles on both sides of a tip lie on one line at right angles to the arm, 40 out
        // each way, which makes the tip round. Lengthen both alike or the tip gets a corner.
        cairo_curve_to(cr, tipX + 40 * std::cos(a + M_PI / 2), tipY + 40 * std::sin(a + M_PI / 2),
                       midX + 30 * std::cos(a), midY + 30 * std::sin(a), midX, midY);
        cairo_curve_to(cr, midX + 30 * std::cos(an), midY + 30 * std::sin(an),
                       nextX - 40 * std::cos(an + M_PI / 2), nextY - 40 * std::sin(an + M_PI / 2), nextX,
                       nextY);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    inkGradient(cr, 0xFFA15C, 0xFF6B4A, 30, 500);
    // Dots along each arm.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        for (int k = 1; k <= 3; ++k) {
            // The dots sit 105, 150 and 195 from the centre, with radii 11, 9 and 7, so they
            // shrink towards the tip at 240.
            circle(cr, cx + (60 + k * 45) * std::cos(a), cy + (60 + k * 45) * std::sin(a), 13 - k * 2);
            flat(cr, 0xFFE0B0);
        }
    }
    face(cr, cx, cy - 10, 64, 32);
}

void seaAnemoneArt(cairo_t* cr, const NotoIcons&) {
    // Tentacles waving up from the top of the column, tipped with pink.
    const int n = 11;
    // The first pass draws the even tentacles and the second the odd ones, so the odd ones lie in
    // front of both neighbours in their own shade.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            if ((i % 2) != pass) {
                continue;
            }
            // The cast keeps this from being an integer division, which would give 0 for all but
            // the last tentacle. t goes from 0 to 1 and spread from -1 to 1: i = 0 ends at (26,
            // 190), i = 5 at (256, 100).
            const double t = static_cast<double>(i) / (n - 1);
            const double baseX = 150 + t * 212;
            const double spread = (t - 0.5) * 2;
            const double tipX = 256 + spread * 230, tipY = 70 + std::fabs(spread) * 120 + (i % 2) * 30;
            cairo_move_to(cr, baseX, 300);
            // The + 30 is not mirrored by spread, so the tentacles all sway to the same side
            // instead of opening symmetrically.
            cairo_curve_to(cr, baseX + spread * 40, 220, tipX - spread * 60 + 30, tipY + 60, tipX, tipY);
            band(cr, pass ? 0xFF7FB5 : 0xFF9FCB, 34);
            circle(cr, tipX, tipY, 22);
            ink(cr, kPurple);
            circle(cr, tipX - 6, tipY - 6, 6);
            flat(cr, 0xFFFFFF, 0.7);
        }
    }
    // Column standing on a rock.
    ellipse(cr, 256, 455, 200, 40);
    ink(cr, 0xB9BED0);
    // The column's top corners, x = 150 and 362, equal the first and last baseX above; a change in
    // width has to be made in both places.
    cairo_move_to(cr, 150, 290);
    cairo_curve_to(cr, 160, 360, 150, 410, 140, 450);
    cairo_curve_to(cr, 220, 470, 290, 470, 372, 450);
    cairo_curve_to(cr, 362, 410, 352, 360, 362, 290);
    cairo_curve_to(cr, 290, 310, 220, 310, 150, 290);
    cairo_close_path(cr);
    inkGradient(cr, 0xFF8FC7, 0xE0609F, 290, 460);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 180 + i * 50, 320);
        cairo_curve_to(cr, 185 + i * 50, 370, 180 + i * 50, 410, 178 + i * 50, 445);
        pen(cr, 0xFFFFFF, 6, 0.35);
    }
    face(cr, 256, 365, 60, 26);
}

// Legs and tail feathers start inside the body's outline and are painted before it, so it hides
// their roots. The wing, comb, beak and wattle are laid on top.
void henArt(cairo_t* cr, const NotoIcons&) {
    const unsigned feathers = 0xF2A654, dark = 0xC97A2E, red = 0xF0463C;
    // Legs.
    for (double x : {215.0, 275.0}) {
        // Leg and toes are two subpaths painted by one band call. The leg starts at y = 380, above
        // the body's lower edge at 400.
        cairo_move_to(cr, x, 380);
        cairo_line_to(cr, x, 450);
        cairo_move_to(cr, x - 24, 462);
        cairo_line_to(cr, x, 448);
        cairo_line_to(cr, x + 24, 462);
        band(cr, 0xFFB02E, 12, 6);
    }
    // Tail feathers up at the back.
    cairo_move_to(cr, 380, 260);
    cairo_curve_to(cr, 400, 170, 450, 120, 480, 110);
    cairo_curve_to(cr, 490, 170, 470, 240, 430, 300);
    cairo_close_path(cr);
    ink(cr, dark);
    // Round body with the head on top at the left.
    cairo_move_to(cr, 130, 190);
    cairo_curve_to(cr, 120, 110, 150, 60, 200, 60);
    cairo_curve_to(cr, 250, 60, 270, 110, 260, 170);
    cairo_curve_to(cr, 330, 170, 420, 200, 430, 280);
    cairo_curve_to(cr, 440, 360, 360, 400, 250, 400);
    cairo_curve_to(cr, 150, 400, 100, 340, 110, 270);
    cairo_curve_to(cr, 112, 240, 125, 215, 130, 190);
    cairo_close_path(cr);
    inkGradient(cr, shade(feathers, 0.25), feathers, 60, 400);
    // Wing.
    cairo_move_to(cr, 230, 260);
    cairo_curve_to(cr, 280, 230, 370, 240, 380, 290);
    cairo_curve_to(cr, 360, 340, 280, 350, 240, 320);
    cairo_curve_to(cr, 260, 300, 250, 280, 230, 260);
    cairo_close_path(cr);
    ink(cr, dark, 7);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 270 + i * 35, 300);
        cairo_curve_to(cr, 290 + i * 35, 310, 310 + i * 35, 312, 330 + i * 35, 305);
        pen(cr, shade(dark, -0.3), 5);
    }
    // Comb, beak and wattle.
    for (int i = 0; i < 3; ++i) {
        // The comb's circles are 26 apart with a radius of 20, so they overlap into one crest, the
        // middle one raised by 10. They sit on the top of the head at y = 60.
        circle(cr, 170 + i * 26, 58 - (i == 1 ? 10 : 0), 20);
        ink(cr, red, 6);
    }
    cairo_move_to(cr, 135, 130);
    cairo_line_to(cr, 85, 148);
    cairo_line_to(cr, 135, 162);
    cairo_close_path(cr);
    ink(cr, 0xFFC12E, 6);
    ellipse(cr, 140, 185, 16, 24);
    ink(cr, red, 6);
    eye(cr, 185, 120, 30);
    ellipse(cr, 215, 160, 18, 11);
    flat(cr, 0xFF6B8A, 0.45);
}

}  // namespace

Drawing hen() {
    return {henArt, 512, 480};
}
Drawing guineaPig() {
    return {guineaPigArt, 512, 340};
}
Drawing goldfish() {
    return {goldfishArt, 512, 500};
}
Drawing platypus() {
    return {platypusArt, 512, 320};
}
Drawing ray() {
    return {rayArt, 512, 460};
}
// The first number is smaller here because the seahorse is narrow: its art stays left of x = 310,
// while the tail curls down to about y = 480.
Drawing seahorse() {
    return {seahorseArt, 330, 512};
}
Drawing starfish() {
    return {starfishArt, 512, 512};
}
Drawing seaAnemone() {
    return {seaAnemoneArt, 512, 512};
}

}  // namespace artgen::pictures::art
