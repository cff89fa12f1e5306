// Drawing pieces shared by the menu screens' art: glyphs, pressable button frames, badges and arrows.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "core/Job.h"
#include "core/Raster.h"
#include "monkey/Rig.h"

namespace artgen::menus {

// A Noto glyph fitted into the square (x, y, size).
void glyph(cairo_t* cr, const Context& ctx, const std::string& name, double x, double y, double size);

// The game's own monkeyShow, the character of the completion screen, in a pose (with its soft shadow), so the
// menus show the same monkeyShow the child meets after a puzzle.
void gameMonkey(cairo_t* cr, const monkeyShow::Pose& pose);
// That monkeyShow's head alone, ears included, fitted into the square (x, y, size): the icon of the setting
// that lets the monkeyShow talk.
void monkeyFace(cairo_t* cr, double x, double y, double size);

// A button frame of w x h: `face` draws the button at rest (leaving about 10 px free at the bottom for
// its shadow). Pressed, the face is darker, 4 px lower and its shadow smaller.
Surface buttonFrame(int w, int h, bool pressed, const std::function<void(cairo_t*)>& face);

// Lays the path that `path` builds under a standard soft drop shadow, then builds it on `cr` again,
// ready for the caller to fill and outline.
void shadowed(cairo_t* cr, const std::function<void(cairo_t*)>& path);

// The round icon button face: a circle of colour `base` filling a w x w box (minus shadow room), with a
// gloss; `symbol` draws the white symbol centred at (cx, cy) with radius r.
void roundButtonFace(cairo_t* cr, double w, unsigned base,
                     const std::function<void(cairo_t*, double cx, double cy, double r)>& symbol);

// A pill-shaped badge face: rounded rectangle of colour `base`, a glyph on the left and text on the right.
void badgeFace(cairo_t* cr, const Context& ctx, double w, double h, unsigned base, const std::string& icon,
               const std::string& text);

// A big rounded arrow face pointing left or right, filling w x h (minus shadow room).
void arrowFace(cairo_t* cr, double w, double h, unsigned base, bool right);

// A soft white cloud of width w with its top-left at (x, y).
void cloud(cairo_t* cr, double x, double y, double w);

// Rows of small tilted jigsaw pieces over (0, 0, w, h) in `hex` at `alpha`, a quiet wallpaper.
void piecePattern(cairo_t* cr, double w, double h, unsigned hex, double alpha);

// Rolling hills across a w-wide picture: a back hill band and a front band, tops near y.
void hills(cairo_t* cr, double w, double h, double y);

}  // namespace artgen::menus
