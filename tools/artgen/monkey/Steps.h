// The monkeyShow's sequence steps as drawings: each step's canvas and how each of its pictures poses the
// monkeyShow.
#pragma once

#include <cairo.h>

#include <vector>

#include "monkey/Rig.h"

namespace artgen::monkeyShow {

// The x offset every finished picture adds to the monkeyShow's step positions; the drawings are laid out for
// it.
constexpr int kMonkeyX = 10;

struct StepArt {
    int type = 0, step = 0;
    int w = 0, h = 0;  // canvas size; every picture of the step has it
    // The step is moved in (by a tween) to the place of the next step, where its drawing is laid out.
    bool movesIn = false;
    // Draws picture `frame` (from 0) of `frames` in screen units, as the step stands once it has arrived.
    void (*draw)(cairo_t* cr, int frame, int frames) = nullptr;
};

// Every step of the seven sequence types, in type and step order.
const std::vector<StepArt>& stepArts();
const StepArt& stepArt(int type, int step);

// The top-left corner on the screen of the step's canvas once it has arrived (after its move, if any).
Point stepPlace(const StepArt& art);

// Renders one picture of a step onto a new transparent canvas of the step's size.
void renderStepFrame(cairo_t* cr, const StepArt& art, int frame, int frames);

}  // namespace artgen::monkeyShow
