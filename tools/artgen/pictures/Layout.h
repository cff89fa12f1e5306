// A picture's pieces: the object on the board, its jigsaw cut, and the assembled and scattered positions
// written into the committed layout tables.
#pragma once

#include <string>
#include <vector>

#include "catalogue/PieceLayouts.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "pictures/Cutter.h"

namespace artgen::pictures {

// The board's own shift: a snapped piece lies at its assembled position less this on both axes.
constexpr double kSnapShift = 2;

struct PieceBox {
    int x = 0, y = 0, w = 0, h = 0;  // in object pixels
};

struct PiecePicture {
    int set = 0;
    std::string name;
    int pp = 0;      // the picture's artwork number
    int artSet = 0;  // whose artwork it is cut from (set 7's sailboat is set 1's)
    Surface object;  // the object at natural size, cropped to its opaque pixels
    Cut cut;
    double originX = 0, originY = 0;  // board position of the object image's top-left corner
    std::vector<PieceBox> pieces;     // piece i's image box, piece 1 first
    std::vector<catalogue::Point> assembled, scattered;
};

// Cuts and lays out picture (set, name). Deterministic; thread-safe.
PiecePicture makePiecePicture(const Context& ctx, int set, const std::string& name);

// The own pictures' cut into `count` (6, 9 or 12) knobbed pieces over the board's frame
// (catalogue::ownFrame()): the object a mid-grey rectangle of the frame's size, so each piece image is
// that piece's mask, its alpha the shape and its grey the light with the cut's line on it. Scattered
// corners are whole numbers. Deterministic.
PiecePicture makeOwnPiecePicture(int count);
// The own pictures' table rows of that cut, and the problems where the compiled-in table differs from it.
std::string ownLayoutLines(const PiecePicture& p);
std::vector<std::string> compareWithOwnTable(const PiecePicture& p);

// The layout table line of one picture, in the committed tables' format.
std::string layoutLine(const PiecePicture& p);

// Every picture cut anew, set 1 to 11 in artwork order (the tables' order).
std::vector<PiecePicture> makeAllPiecePictures(const Context& ctx);

// writeLayouts (core/Job.h) writes src/catalogue/pieceLayouts1to7.inc and pieceLayouts8to11.inc from this
// cut.

// Problems where the compiled-in tables differ from the cut (one line each; empty when they agree).
std::vector<std::string> compareWithTables(const PiecePicture& p);

// The alpha of every pixel of an ARGB32 surface.
Mask maskOf(cairo_surface_t* s);

// The object of (set, name) drawn fitted into w x h and cropped to its pixels that are not fully transparent.
Surface drawCropped(const Context& ctx, int set, const std::string& name, int w, int h);

// Clears the pixels of `lines` (covering the object's pixels from (x0, y0) on) that are not near a cut
// between two pieces, so cut lines show only where pieces meet.
void keepNearCut(const PiecePicture& p, cairo_surface_t* lines, int x0, int y0);

// The object's piece image i (0-based) with its edge line, cropped to its box.
Surface pieceImage(const PiecePicture& p, int i);

}  // namespace artgen::pictures
