// Raster helpers shared by the image recipes: cairo surfaces, Noto glyphs through librsvg, PNG and JPEG
// files.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace artgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Cairo = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB32 surface of w x h pixels, and a cairo context on it.
Surface newSurface(int w, int h);
Cairo newCairo(const Surface& s);

// Writes a PNG with alpha. `quantise` reduces it to a 256-colour palette with alpha (libimagequant)
// where that does not show, to keep the asset folder small. Transparent pixels next to visible ones carry
// their neighbours' colour, so the image scaled with filtering has no dark fringe. Deterministic bytes.
// Throws on failure.
void writePng(cairo_surface_t* s, const std::filesystem::path& file, bool quantise = true);
// Writes a baseline JPEG (alpha dropped onto white) at the given quality. Deterministic. Throws on failure.
void writeJpeg(cairo_surface_t* s, const std::filesystem::path& file, int quality = 88);

// Reads a PNG or JPEG file (by its extension) into a surface. Throws when it does not decode.
Surface readImage(const std::filesystem::path& file);

// The Noto emoji set, read once from the pinned package's icons.json.
class NotoIcons {
  public:
    static const NotoIcons& get(const std::filesystem::path& iconsJson);
    bool has(const std::string& name) const;
    // The icon as a standalone SVG document (viewBox from the set, xmlns:xlink added where used).
    std::string svg(const std::string& name) const;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// Renders an SVG document into the box (x, y, w, h) of `cr`, keeping its proportions, centred. Throws
// when the document does not parse.
void drawSvg(cairo_t* cr, const std::string& svgDocument, double x, double y, double w, double h);

}  // namespace artgen
