// Hand-drawn object art (cairo paths in the flat, rounded, outlined style of the Noto glyphs).
#pragma once

#include <cairo.h>

#include "core/Raster.h"

namespace artgen::pictures {

// Paints an object on its own canvas of w x h units (the caller's transform maps units to pixels). The
// Noto set is at hand for drawings that borrow a glyph (a face, a fish).
using DrawFn = void (*)(cairo_t* cr, const NotoIcons& noto);
struct Drawing {
    DrawFn fn;
    double w, h;
};

namespace art {
// Toys
Drawing wateringCan();
Drawing dollPram();
Drawing dollHouse();
Drawing xylophone();
Drawing lamp();
Drawing blocks();
Drawing doll();
Drawing stacker();
Drawing beachBall();
Drawing puppet();
Drawing jackInTheBox();
Drawing playDoh();
Drawing cups();
Drawing marbles();
Drawing windmill();
Drawing rockingHorse();
Drawing rubiksCube();
Drawing crayons();
Drawing hotAirBalloon();
// Fairy tale and jewellery
Drawing dwarf();
Drawing tiara();
Drawing bracelet();
Drawing earring();
Drawing pearls();
Drawing wardrobe();
Drawing necklace();
// Playground and street
Drawing swing();
Drawing sandpit();
Drawing pedalCar();
Drawing digger();
// Animals
Drawing guineaPig();
Drawing hen();
Drawing goldfish();
Drawing platypus();
Drawing ray();
Drawing seahorse();
Drawing starfish();
Drawing seaAnemone();
}  // namespace art

}  // namespace artgen::pictures
