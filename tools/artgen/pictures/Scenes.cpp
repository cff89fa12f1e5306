// The eleven sets' scenes: a sky or wall, a floor or ground, and the set's own furniture, in cairo.
#include "pictures/Scenes.h"

#include <cmath>
#include <stdexcept>

namespace artgen::pictures {
namespace {

struct Rgb {
    double r, g, b;
};
constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// The colours of one set's place: top and bottom of the sky or wall, the floor or ground, an accent.
struct Palette {
    Rgb skyTop, skyBottom, ground, groundDark;
};

const Palette& paletteOf(int set) {
    static const Palette palettes[] = {
        {hex(0xFFE7B8), hex(0xFFD89A), hex(0xC98B52), hex(0xA86E3D)},  // 1 toys' room
        {hex(0xFFD6E8), hex(0xFFC2DC), hex(0xB97F55), hex(0x9A6640)},  // 2 toy shop
        {hex(0x9B7EDE), hex(0xD7C6FF), hex(0x8BD15A), hex(0x6DB444)},  // 3 castle
        {hex(0xFFB3D6), hex(0xFFE0EF), hex(0xB45C8C), hex(0x8E4470)},  // 4 dressing room
        {hex(0x7EC8F0), hex(0xC8EBFF), hex(0x8BD15A), hex(0x6DB444)},  // 5 playground
        {hex(0x7EC8F0), hex(0xCFEFFF), hex(0x8A8FA3), hex(0x6C7185)},  // 6 street
        {hex(0x5FB8EE), hex(0xBFE8FF), hex(0x3C9CE0), hex(0x2A7FC4)},  // 7 sky and sea
        {hex(0xCDEBC0), hex(0xE9F7DF), hex(0xD9A066), hex(0xBC8447)},  // 8 home of pets
        {hex(0x7EC8F0), hex(0xD2F0FF), hex(0x8BD15A), hex(0x6DB444)},  // 9 farm
        {hex(0x1E7FC0), hex(0x62C6E8), hex(0xF2D59B), hex(0xD9B877)},  // 10 under the sea
        {hex(0xFFB36B), hex(0xFFE1A3), hex(0xD8B65A), hex(0xBF9A3F)},  // 11 savanna
    };
    if (set < 1 || set > 11) {
        throw std::out_of_range("no scene for set " + std::to_string(set));
    }
    return palettes[set - 1];
}

void fill(cairo_t* cr, const Rgb& c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void sky(cairo_t* cr, const Palette& p) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kSceneHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, p.skyTop.r, p.skyTop.g, p.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.skyBottom.r, p.skyBottom.g, p.skyBottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void ground(cairo_t* cr, const Palette& p, double top) {
    cairo_move_to(cr, 0, top + 30);
    cairo_curve_to(cr, 400, top - 20, 880, top + 60, kSceneWidth, top);
    cairo_line_to(cr, kSceneWidth, kSceneHeight);
    cairo_line_to(cr, 0, kSceneHeight);
    cairo_close_path(cr);
    fill(cr, p.ground);
    cairo_fill_preserve(cr);
    fill(cr, p.groundDark);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void confetti(cairo_t* cr) {
    static const Rgb colours[] = {hex(0xFF6B6B), hex(0xFFD23F), hex(0x3CC8B4),
                                  hex(0x9B7EDE), hex(0xFF8FC7), hex(0xFF9F43)};
    unsigned seed = 12345;
    for (int i = 0; i < 140; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % kSceneWidth;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % kSceneHeight;
        fill(cr, colours[i % 6]);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.7);
        cairo_rectangle(cr, -7, -4, 14, 8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace

Surface drawScene(const Context&, int set, SceneUse use) {
    const Palette& p = paletteOf(set);
    Surface s = newSurface(kSceneWidth, kSceneHeight);
    Cairo cr = newCairo(s);
    sky(cr.get(), p);
    ground(cr.get(), p, 560);
    if (use == SceneUse::Finished) {
        confetti(cr.get());
    }
    cairo_surface_flush(s.get());
    return s;
}

}  // namespace artgen::pictures
