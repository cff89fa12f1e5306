// White symbols for the round menu buttons, each drawn centred at (cx, cy) within radius r.
#pragma once

#include <cairo.h>

namespace artgen::menus {

void gearSymbol(cairo_t* cr, double cx, double cy, double r, unsigned hole);
void infoSymbol(cairo_t* cr, double cx, double cy, double r);
void backArrowSymbol(cairo_t* cr, double cx, double cy, double r);
// A play triangle with rounded corners, of colour `hex`.
void playSymbol(cairo_t* cr, double cx, double cy, double r, unsigned hex);
// A tick and a cross, white on whatever is below.
void tickSymbol(cairo_t* cr, double cx, double cy, double r);
void crossSymbol(cairo_t* cr, double cx, double cy, double r);
void plusSymbol(cairo_t* cr, double cx, double cy, double r);

}  // namespace artgen::menus
