// The puzzle board: the set's calm scene with the object's opaque silhouette where the pieces go, in a
// tone chosen so that every piece stands out from it.
#pragma once

#include <vector>

#include "core/Job.h"
#include "core/Raster.h"
#include "pictures/Layout.h"

namespace artgen::pictures {

// WCAG relative luminance of an sRGB colour 0xRRGGBB, 0 (black) to 1 (white).
double relativeLuminance(unsigned rgb);
// WCAG contrast ratio of two relative luminances, 1 (the same) to 21 (black on white).
double contrastRatio(double a, double b);

// The median relative luminance of each piece's opaque pixels, piece 1 first.
std::vector<double> pieceLuminances(const PiecePicture& p);

// The silhouette's tone and the least contrast ratio between it and a piece's median luminance.
struct SilhouetteTone {
    unsigned rgb = 0;
    double contrast = 0;
};
// The least contrast every piece's median luminance keeps against the silhouette it is laid on. One tone
// serves a picture whose pieces run from nearly black to nearly white, so it cannot be much higher.
constexpr double kSilhouetteContrastFloor = 1.8;
// The tone, out of the board's ramp from deep to white, whose least contrast with the pieces is highest.
SilhouetteTone silhouetteTone(const PiecePicture& p);

// The board image: the scene, the object's silhouette at the pieces' snapped place (their assembled
// corners less the board's snap shift), a soft halo around it and faint lines of the cut on it.
Surface drawBoard(const Context& ctx, const PiecePicture& p);

}  // namespace artgen::pictures
