// The things the monkeyShow rides, holds and kicks up: parachute, car, skateboard, balls, dust and speed
// lines.
#include "monkey/Props.h"

#include <array>
#include <cmath>

#include "monkey/Paint.h"

namespace artgen::monkeyShow {

namespace {

// Draws props straight onto the caller's context, placing each by a point, an angle and a size
// given in the caller's coordinates. The car is split in two so that its driver can be drawn
// between drawCarBack and drawCarFront, with carSeat giving the point where the driver sits. Both
// halves share carFrame and bodyFrame, and carSeat repeats the same transforms as a matrix.
// Parachute and puff are painted through a group so that they fade as a single picture.
constexpr double kLine = 5;

// Canopy outline in local coordinates: rim centre at the origin, dome upwards, scalloped rim.
void canopyPath(cairo_t* cr, double w, double h) {
    const int scallops = 5;
    const double step = w / scallops;
    cairo_move_to(cr, -w / 2, 0);
    // Both control points sit 1.3 h up, and such a curve rises to three quarters of that, so the
    // dome's top is at about 0.975 h. The knob in drawParachute is placed at 0.97 h to match.
    cairo_curve_to(cr, -w / 2, -h * 1.3, w / 2, -h * 1.3, w / 2, 0);
    // The rim runs back from right to left so that it joins the dome into one closed outline. With
    // w 200 the first scallop goes from x 100 to x 60, arching 0.12 h above the rim line.
    for (int i = scallops; i > 0; --i) {
        const double x0 = -w / 2 + i * step, x1 = x0 - step;
        cairo_curve_to(cr, x0 - step * 0.2, -h * 0.16, x1 + step * 0.2, -h * 0.16, x1, 0);
    }
    cairo_close_path(cr);
}

void wheel(cairo_t* cr, double x, double y, double r, double turn) {
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    inked(cr, 0x4A4060, kLine);
    cairo_arc(cr, x, y, r * 0.52, 0, 2 * kPi);
    inked(cr, 0xE8E4F0, kLine * 0.7);
    for (int i = 0; i < 4; ++i) {
        // The four hub dots look the same after every quarter turn; the shine arc below also
        // follows turn, so the whole wheel repeats only after 360 degrees.
        const double a = rad(turn + 90 * i);
        cairo_arc(cr, x + std::cos(a) * r * 0.3, y + std::sin(a) * r * 0.3, r * 0.09, 0, 2 * kPi);
        paint::source(cr, colour::outline);
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, r * 0.82, rad(turn + 200), rad(turn + 250));
    cairo_set_line_width(cr, 3);
    paint::source(cr, colour::white, 0.35);
    cairo_stroke(cr);
}

// Sets the car's local frame: origin on the ground under its middle, x towards the rear, scaled.
void carFrame(cairo_t* cr, const Car& car) {
    cairo_translate(cr, car.cx, car.groundY);
    // The drawing faces left, and a negative x scale mirrors it to face right. At scale 0.5 and cx
    // 300, the front lamp at x -142 lands at 229 facing left and at 371 facing right. The mirror
    // also reverses which way a positive wheelTurn spins on screen.
    cairo_scale(cr, car.facingLeft ? car.scale : -car.scale, car.scale);
}

void bodyFrame(cairo_t* cr, const Car& car) {
    // Pitch turns the body about a point 40 above the ground rather than about the ground itself,
    // and a positive bob moves it down. A positive pitch raises the front whichever way the car
    // faces, since the mirror is applied outside this frame: 2 degrees lift x -150 by about 5
    // units.
    cairo_translate(cr, 0, -40 + car.bob);
    cairo_rotate(cr, rad(car.pitch));
    cairo_translate(cr, 0, 40);
}

}  // namespace

void drawParachute(cairo_t* cr, double cx, double rimY, double width, double angle, Point handL, Point handR,
                   double alpha) {
    // The group collects the opaque drawing, and alpha is applied once at the end. Fading each
    // part separately would let the lines show through the canopy.
    cairo_push_group(cr);
    const double h = width * 0.42;
    // Lines first, so the canopy's rim covers their tops.
    const double c = std::cos(rad(angle)), s = std::sin(rad(angle));
    const std::array<double, 4> anchors = {-0.47, -0.17, 0.17, 0.47};
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const double ax = anchors[i] * width, ay = -3;
        const Point hand = i < 2 ? handL : handR;
        // The hands are not in the canopy's turned frame, so the line tops are rotated by hand
        // here with the same angle. Tops lie 3 above the rim line; the two left ones go to handL
        // and the two right ones to handR.
        cairo_move_to(cr, cx + c * ax - s * ay, rimY + s * ax + c * ay);
        cairo_line_to(cr, hand.x, hand.y);
    }
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_translate(cr, cx, rimY);
    cairo_rotate(cr, rad(angle));
    canopyPath(cr, width, h);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    const std::array<unsigned, 5> stripes = {colour::coral, colour::sun, colour::teal, colour::sun,
                                             colour::coral};
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        const double a0 = -width / 2 + width * static_cast<double>(i) / 5;
        cairo_new_path(cr);
        // Each stripe is a wedge from one shared point above the dome to below the rim, so the
        // stripes narrow towards the top. The canopy clip trims whatever falls outside it.
        cairo_move_to(cr, 0, -h * 1.6);
        cairo_line_to(cr, a0 * 1.25, h * 0.3);
        cairo_line_to(cr, (a0 + width / 5) * 1.25, h * 0.3);
        cairo_close_path(cr);
        paint::source(cr, stripes[i]);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    addEllipse(cr, -width * 0.18, -h * 0.7, width * 0.16, h * 0.14, -25);
    paint::source(cr, colour::white, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, 0, -h * 0.97, 7, 0, 2 * kPi);
    inked(cr, colour::purple, 3.5);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Call this before drawing the driver and drawCarFront after, with the same Car, so that the seat
// back lies behind the driver and the tub in front.
void drawCarBack(cairo_t* cr, const Car& car) {
    cairo_save(cr);
    carFrame(cr, car);
    bodyFrame(cr, car);
    // Seat back behind the driver.
    paint::roundedRect(cr, car.seat + 20, -182, 46, 90, 20);
    inked(cr, colour::purple, kLine);
    paint::roundedRect(cr, car.seat + 28, -172, 12, 60, 6);
    paint::source(cr, colour::white, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawCarFront(cairo_t* cr, const Car& car) {
    cairo_save(cr);
    carFrame(cr, car);
    // The inner save holds bob and pitch for the body alone; the outer one holds the car's place,
    // scale and mirror for body and wheels alike.
    cairo_save(cr);
    bodyFrame(cr, car);
    // Windscreen in front of the driver.
    cairo_move_to(cr, -52, -116);
    cairo_line_to(cr, -74, -176);
    cairo_line_to(cr, -56, -180);
    cairo_line_to(cr, -30, -116);
    cairo_close_path(cr);
    paint::source(cr, colour::sky, 0.55);
    cairo_fill_preserve(cr);
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The body: a long rounded tub with a raised bonnet.
    cairo_move_to(cr, -150, -52);
    cairo_curve_to(cr, -154, -92, -138, -112, -100, -114);
    cairo_line_to(cr, -40, -118);
    cairo_curve_to(cr, 0, -100, 40, -100, 96, -118);
    cairo_curve_to(cr, 140, -122, 152, -100, 150, -52);
    cairo_curve_to(cr, 150, -40, 140, -36, 128, -36);
    cairo_line_to(cr, -128, -36);
    cairo_curve_to(cr, -140, -36, -150, -40, -150, -52);
    cairo_close_path(cr);
    inked(cr, car.body, kLine);
    // Stripe, door line, lamps.
    cairo_move_to(cr, -140, -74);
    cairo_line_to(cr, 142, -74);
    cairo_set_line_width(cr, 10);
    paint::source(cr, colour::cream);
    cairo_stroke(cr);
    cairo_move_to(cr, -128, -98);
    cairo_curve_to(cr, -100, -108, -70, -108, -46, -108);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    paint::source(cr, colour::white, 0.4);
    cairo_stroke(cr);
    addEllipse(cr, -142, -88, 10, 13);
    inked(cr, colour::sun, 4);
    paint::roundedRect(cr, 138, -98, 12, 20, 5);
    inked(cr, colour::orange, 4);
    cairo_move_to(cr, 0, -104);
    cairo_line_to(cr, 0, -50);
    cairo_set_line_width(cr, 3.5);
    paint::source(cr, paint::lighten(car.body, -0.35));
    cairo_stroke(cr);
    paint::roundedRect(cr, 14, -66, 20, 7, 3.5);
    paint::source(cr, paint::lighten(car.body, -0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the body frame is dropped, so the wheels stay on the ground while the body bobs.
    // Centre height 30 and radius 30 put their lower edge at y 0, and they cover the tub's lower
    // edge.
    wheel(cr, -92, -30, 30, car.wheelTurn);
    wheel(cr, 92, -30, 30, car.wheelTurn);
    cairo_restore(cr);
}

Point carSeat(const Car& car) {
    // These steps must stay the same, and in the same order, as carFrame followed by bodyFrame, or
    // the driver drifts off the seat. With cx 300, groundY 400, scale 1, seat 10 and no bob or
    // pitch, the result is (310, 368) facing left and (290, 368) facing right.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, car.cx, car.groundY);
    cairo_matrix_scale(&m, car.facingLeft ? car.scale : -car.scale, car.scale);
    cairo_matrix_translate(&m, 0, -40 + car.bob);
    cairo_matrix_rotate(&m, rad(car.pitch));
    cairo_matrix_translate(&m, 0, 40);
    double x = car.seat, y = -32;
    cairo_matrix_transform_point(&m, &x, &y);
    return {x, y};
}

void drawSkateboard(cairo_t* cr, double cx, double topY, double angle, double wheelTurn, double scale) {
    cairo_save(cr);
    // The origin lies 4 units above the flat of the deck, and the wheels reach down to y 39. A
    // level board at scale 1 therefore needs topY 39 above the ground.
    cairo_translate(cr, cx, topY);
    cairo_rotate(cr, rad(angle));
    cairo_scale(cr, scale, scale);
    for (const double x : {-54.0, 54.0}) {
        paint::roundedRect(cr, x - 9, 10, 18, 10, 3);
        inked(cr, 0xB8B2C8, 3.5);
        cairo_arc(cr, x, 27, 12, 0, 2 * kPi);
        inked(cr, colour::sun, kLine);
        const double a = rad(wheelTurn);
        cairo_move_to(cr, x + std::cos(a) * 6, 27 + std::sin(a) * 6);
        cairo_line_to(cr, x - std::cos(a) * 6, 27 - std::sin(a) * 6);
        cairo_set_line_width(cr, 3);
        paint::source(cr, colour::orange);
        cairo_stroke(cr);
    }
    // The deck follows the wheels and their mounts so that it hides the tops of the mounts.
    cairo_move_to(cr, -92, -12);
    cairo_curve_to(cr, -84, 2, -74, 4, -60, 4);
    cairo_line_to(cr, 60, 4);
    cairo_curve_to(cr, 74, 4, 84, 2, 92, -12);
    cairo_curve_to(cr, 98, -6, 96, 14, 66, 14);
    cairo_line_to(cr, -66, 14);
    cairo_curve_to(cr, -96, 14, -98, -6, -92, -12);
    cairo_close_path(cr);
    inked(cr, colour::purple, kLine);
    cairo_move_to(cr, -50, 9);
    cairo_line_to(cr, 50, 9);
    cairo_set_line_width(cr, 4);
    paint::source(cr, colour::sun);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawBall(cairo_t* cr, double cx, double cy, double r, unsigned c, double turn) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_save(cr);
    paint::source(cr, c);
    cairo_fill_preserve(cr);
    // The stripe is longer than the ball, reaching 1.2 r, and the clip cuts it at the edge. The
    // restore below must lift the clip before the outline, or the outer half of that stroke would
    // be lost.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    addEllipse(cr, cx, cy, r * 0.35, r * 1.2, turn);
    paint::source(cr, colour::white, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The shine ignores turn, so the light seems to stay at the upper left while the stripe rolls.
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.38, r * 0.2, 0, 2 * kPi);
    paint::source(cr, colour::white, 0.7);
    cairo_fill(cr);
}

void drawPuff(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_push_group(cr);
    const std::array<std::array<double, 3>, 3> blobs = {
        {{-0.6, 0.1, 0.7}, {0.1, -0.3, 0.9}, {0.7, 0.15, 0.65}}};
    for (const auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + b[0] * r, cy + b[1] * r, b[2] * r, 0, 2 * kPi);
    }
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, 7);
    // The stroke is centred on the edges, so the fill that follows hides its inner half and the
    // lines between blobs, leaving one outline 3.5 wide round the cloud.
    cairo_stroke_preserve(cr);
    paint::source(cr, 0xF4EEE4);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void drawSpeedLines(cairo_t* cr, double x, double y, double dir, double length, double phase) {
    const std::array<std::array<double, 3>, 3> lines = {{{-34, 0.7, 0.0}, {0, 1.0, 0.35}, {32, 0.55, 0.7}}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& l : lines) {
        // Each line slides up to 24 units along dir and then starts again, at its own offset in
        // the cycle. Phases 0 and 1 give the same picture, so the motion loops. At phase 0.8 the
        // third line has 1.5, wrapped to 0.5, and shifts by 12.
        const double shift = std::fmod(phase + l[2], 1.0) * 24;
        const double x0 = x + dir * (10 + shift), x1 = x0 + dir * length * l[1];
        cairo_move_to(cr, x0, y + l[0]);
        cairo_line_to(cr, x1, y + l[0]);
        paint::source(cr, colour::outline, 0.45);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        paint::source(cr, colour::white, 0.9);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
}

void drawNote(cairo_t* cr, double x, double y, double size, unsigned c, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rad(angle));
    cairo_scale(cr, size / 40, size / 40);
    addEllipse(cr, -8, 14, 11, 8, -20);
    cairo_move_to(cr, 1, 12);
    cairo_line_to(cr, 1, -22);
    cairo_curve_to(cr, 10, -18, 16, -12, 14, -2);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::source(cr, colour::outline);
    cairo_stroke_preserve(cr);
    // The head is rebuilt alone, because filling the old path would also fill the area inside the
    // open flag curve. It then covers the foot of the stem.
    cairo_new_path(cr);
    addEllipse(cr, -8, 14, 11, 8, -20);
    inked(cr, c, 4);
    cairo_restore(cr);
}

}  // namespace artgen::monkeyShow
