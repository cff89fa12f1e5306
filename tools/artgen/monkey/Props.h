// The things the monkeyShow rides, holds and kicks up: parachute, car, skateboard, balls, dust and speed
// lines.
#pragma once

#include <cairo.h>

#include "monkey/Rig.h"

namespace artgen::monkeyShow {

// A striped canopy `width` wide whose rim is centred at (cx, rimY), turned by `angle` degrees, with its
// lines running down to the two hands.
void drawParachute(cairo_t* cr, double cx, double rimY, double width, double angle, Point handL, Point handR,
                   double alpha = 1);

// A small open car in side view, `scale` 1 about 290 long, its wheels touching `groundY`, centred at cx.
// `pitch` tilts the body about its middle (degrees, positive lifts the front), `wheelTurn` turns the wheels.
struct Car {
    double cx = 0, groundY = 0, scale = 1;
    bool facingLeft = true;
    unsigned body = 0xFF6B6B;
    double pitch = 0, bob = 0, wheelTurn = 0;
    double seat = 38;  // the driver's place, from the middle towards the rear
};
// The parts behind the driver and the parts in front of it, so the driver sits in the car.
void drawCarBack(cairo_t* cr, const Car& car);
void drawCarFront(cairo_t* cr, const Car& car);
// Where the driver's root goes so it sits in the seat.
Point carSeat(const Car& car);

// A skateboard deck with two wheels; (cx, topY) is the middle of the deck's top, `angle` turns it about
// that point.
void drawSkateboard(cairo_t* cr, double cx, double topY, double angle, double wheelTurn, double scale = 1);

void drawBall(cairo_t* cr, double cx, double cy, double r, unsigned colour, double turn);
// A soft round dust cloud of radius about r, at the given opacity.
void drawPuff(cairo_t* cr, double cx, double cy, double r, double alpha);
// Short rounded motion streaks trailing to the right (dir 1) or left (dir -1) of x.
void drawSpeedLines(cairo_t* cr, double x, double y, double dir, double length, double phase);
// A small musical note.
void drawNote(cairo_t* cr, double x, double y, double size, unsigned colour, double angle);

}  // namespace artgen::monkeyShow
