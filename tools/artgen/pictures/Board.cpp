// The puzzle board: scene, opaque silhouette in a tone the pieces stand out from, halo and cut lines.
#include "pictures/Board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Paint.h"
#include "pictures/Scenes.h"

namespace artgen::pictures {

namespace {

// The silhouette's ramp, from the deep tone of a hole the pieces fill to white. A light silhouette gets a
// rim of the deep tone so it still shows on the boards' pale scenes.
constexpr unsigned kDeep = 0x16122C, kLight = 0xFFFFFF;
constexpr double kRimFrom = 0.45;  // relative luminance from which the silhouette gets its rim
// The ramp is sampled at both ends too, so silhouetteTone compares 33 tones.
constexpr int kRampSteps = 32;

// Undoes the sRGB transfer curve for one channel given as 0 to 255, because luminance weights only
// hold for linear light. The darkest channels, up to 10, take the straight segment; the rest take
// the power curve.
double linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Blends channel by channel with t from 0 to 1 and leaves the top byte zero. Halfway between kDeep
// and kLight the red channel is 22 + 233 * 0.5 = 138.5, rounded to 139.
unsigned mix(unsigned a, unsigned b, double t) {
    unsigned out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        out |= static_cast<unsigned>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

}  // namespace

double relativeLuminance(unsigned rgb) {
    return 0.2126 * linear((rgb >> 16) & 255) + 0.7152 * linear((rgb >> 8) & 255) +
           0.0722 * linear(rgb & 255);
}

// The arguments may come in either order. White against black gives 1.05 / 0.05 = 21.
double contrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<double> pieceLuminances(const PiecePicture& p) {
    cairo_surface_flush(p.object.get());
    const int stride = cairo_image_surface_get_stride(p.object.get());
    const unsigned char* data = cairo_image_surface_get_data(p.object.get());
    std::vector<std::vector<double>> values(p.pieces.size());
    for (int y = 0; y < p.cut.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < p.cut.w; ++x) {
            const int piece = p.cut.at(x, y);
            // Only fully opaque pixels count: Cairo stores colours multiplied by alpha, so a soft
            // edge pixel would read darker than it is.
            if (piece >= 0 && (row[x] >> 24) == 255) {
                values[static_cast<std::size_t>(piece)].push_back(relativeLuminance(row[x] & 0xFFFFFF));
            }
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& v : values) {
        // A piece without opaque pixels still needs an entry, or the later pieces would shift to
        // wrong indices. It counts as black.
        if (v.empty()) {
            medians.push_back(0);
            continue;
        }
        // A partial sort is enough for the median. With an even count this is the upper of the two
        // middle values: of four, the third smallest.
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        medians.push_back(v[v.size() / 2]);
    }
    return medians;
}

SilhouetteTone silhouetteTone(const PiecePicture& p) {
    const std::vector<double> pieces = pieceLuminances(p);
    SilhouetteTone best;
    for (int i = 0; i <= kRampSteps; ++i) {
        const unsigned tone = mix(kDeep, kLight, static_cast<double>(i) / kRampSteps);
        const double l = relativeLuminance(tone);
        // 21 is the highest ratio possible, so the first piece always sets the minimum.
        double least = 21;
        for (double piece : pieces) {
            least = std::min(least, contrastRatio(l, piece));
        }
        // The small margin makes the darker tone win a tie, since the ramp runs from dark to
        // light.
        if (least > best.contrast + 1e-9) {
            best = {tone, least};
        }
    }
    return best;
}

Surface drawBoard(const Context& ctx, const PiecePicture& p) {
    Surface board = drawScene(ctx, p.set, SceneUse::Board);
    const SilhouetteTone tone = silhouetteTone(p);
    // Near luminance 0.18 white and black contrast equally with the tone (1.05 / 0.23 and 0.23 /
    // 0.05 are both about 4.6), so the line colour switches there.
    const bool lightLines = relativeLuminance(tone.rgb) < 0.18;
    const int w = p.cut.w, h = p.cut.h;
    Surface lines = newSurface(w, h);
    {
        Cairo cr = newCairo(lines);
        cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
        for (const Polyline& l : p.cut.lines) {
            cairo_move_to(cr.get(), l[0].x, l[0].y);
            for (const Pt& q : l) {
                cairo_line_to(cr.get(), q.x, q.y);
            }
        }
        cairo_set_line_width(cr.get(), 2.5);
        if (lightLines) {
            cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.4);
        } else {
            cairo_set_source_rgba(cr.get(), 0.1, 0.08, 0.2, 0.45);
        }
        cairo_stroke(cr.get());
        // Keeps the strokes only where the object has alpha, so the cut lines end at its outline.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr.get(), p.object.get(), 0, 0);
        cairo_paint(cr.get());
    }
    keepNearCut(p, lines.get(), 0, 0);
    Cairo cr = newCairo(board);
    const double x = p.originX - kSnapShift, y = p.originY - kSnapShift;
    // A soft halo, then the opaque shape, then the cut lines on it.
    for (int r = 4; r >= 1; --r) {
        // The shifted copies overlap, which makes the halo fade outwards. Beside a straight edge,
        // one pixel out gets four coats of 0.07, about 25% in total, while four pixels out gets
        // one.
        for (const auto& [dx, dy] : {std::pair{r, 0}, std::pair{-r, 0}, std::pair{0, r}, std::pair{0, -r}}) {
            cairo_set_source_rgba(cr.get(), 1, 0.97, 0.88, 0.07);
            cairo_mask_surface(cr.get(), p.object.get(), x + dx, y + dy);
        }
    }
    // The rim is painted before the tone, which then covers its inside and leaves two pixels of
    // kDeep showing around the shape.
    if (relativeLuminance(tone.rgb) >= kRimFrom) {
        paint::source(cr.get(), kDeep);
        for (int r = 1; r <= 2; ++r) {
            for (const auto& [dx, dy] :
                 {std::pair{r, 0}, std::pair{-r, 0}, std::pair{0, r}, std::pair{0, -r}}) {
                cairo_mask_surface(cr.get(), p.object.get(), x + dx, y + dy);
            }
        }
    }
    paint::source(cr.get(), tone.rgb);
    // Masking uses the object's alpha alone, so none of the picture's own colours reach the
    // silhouette.
    cairo_mask_surface(cr.get(), p.object.get(), x, y);
    cairo_set_source_surface(cr.get(), lines.get(), x, y);
    cairo_paint(cr.get());
    cairo_surface_flush(board.get());
    return board;
}

}  // namespace artgen::pictures
