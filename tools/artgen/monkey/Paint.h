// The monkeyShow family's colours and the outlined limb and ellipse shapes its drawings add to the shared
// ones.
#pragma once

#include <cairo.h>

#include <functional>

#include "core/Paint.h"

namespace artgen::monkeyShow {

using paint::kPi;
namespace colour {
using namespace paint::col;
// The monkeyShow's own colours.
constexpr unsigned fur = 0xA0643A;
constexpr unsigned furDark = 0x7C4A2A;
constexpr unsigned face = 0xFFE4BF;
constexpr unsigned mouth = 0x6A2A3E;
constexpr unsigned tongue = 0xFF7F9A;
}  // namespace colour

inline double rad(double degrees) {
    return degrees * kPi / 180;
}

// Fills the current path with `fill` and strokes it with the outline colour; consumes the path.
void inked(cairo_t* cr, unsigned fill, double line);
// Strokes the current path as a thick rounded band in `fill`, `width` wide, edged by the outline.
void banded(cairo_t* cr, unsigned fill, double width, double line);

// An ellipse sub-path turned by `angleDeg` about its centre.
void addEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg = 0);

// Draws `art` over a soft drop shadow of itself (25 % black, offset dx, dy).
void withShadow(cairo_t* cr, double dx, double dy, const std::function<void(cairo_t*)>& art);

}  // namespace artgen::monkeyShow
