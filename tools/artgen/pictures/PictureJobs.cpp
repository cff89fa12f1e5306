// The picture family's jobs: each picture's two chooser buttons, each set's chooser background and card.
#include <cstdint>
#include <tuple>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/Assets.h"
#include "catalogue/PictureTable.h"
#include "core/Job.h"
#include "core/Paint.h"
#include "pictures/Objects.h"
#include "pictures/Scenes.h"
#include "pictures/art_Kit.h"

namespace artgen {
namespace pictures {
namespace {

using namespace kit;

// Paints the picture-choosing screens and queues them as jobs. addPictureJobs stores closures that
// draw later, when a job runs with the Context it is given, and write into that context's out
// folder. drawButton and drawSetCard take their toys from drawObject and their colour from
// setAccent, while drawChooserBackground starts from the set's scene and adds supports where the
// buttons will lie. buttonSize links button and background, so the supports fit the buttons. Sets
// count from 1, and the per-set tables here are read at set - 1.
constexpr unsigned kGold = 0xFFC83D;

// Pale, greyed version of the object for a picture not yet completed: still clearly itself.
void fade(cairo_surface_t* s) {
    // Pending drawing has to be flushed before the pixels are touched directly, and mark_dirty at
    // the end tells cairo that they changed; without the pair cairo may work from stale contents.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const double a = p >> 24;
            if (a == 0) {
                continue;
            }
            double c[3] = {double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)};
            const double grey = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            uint32_t out = static_cast<uint32_t>(a) << 24;
            for (int k = 0; k < 3; ++k) {
                // Colours are premultiplied, so white at this pixel's opacity is a, not 255. Each
                // channel moves 55% of the way to grey, then mixes 70:30 with white: opaque
                // 255,0,0 has grey 76.5 and becomes 186,105,105.
                const double v = (c[k] + (grey - c[k]) * 0.55) * 0.7 + a * 0.3;  // premultiplied white
                // Clamping to a keeps each channel no larger than alpha, as premultiplied pixels
                // require; k = 0, 1, 2 shifts by 16, 8, 0 for red, green, blue.
                out |= static_cast<uint32_t>(std::clamp(v, 0.0, a)) << (16 - 8 * k);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace

// Set 11 has lower buttons than the other sets. drawButton and drawChooserBackground both ask
// here, so a change moves the art and its support together.
ButtonSize buttonSize(int set) {
    return set == 11 ? ButtonSize{150, 114} : ButtonSize{150, 150};
}

// Layers go from back to front: shadow, tile, object, then the corner mark. Both states share the
// same geometry, so swapping one image for the other leaves the object in place.
Surface drawButton(const Context& ctx, int set, const std::string& name, bool completed) {
    const ButtonSize size = buttonSize(set);
    Surface s = newSurface(size.w, size.h);
    Cairo cr = newCairo(s);
    cairo_t* c = cr.get();
    // The tile is 12 smaller than the image each way and starts at 5,4, which leaves 7 at the
    // right and 8 at the bottom for the shadow; a 150 x 150 button has a 138 x 138 tile.
    const double x = 5, y = 4, w = size.w - 12, h = size.h - 12, r = 24;
    const unsigned accent = setAccent(set);
    auto tile = [&](cairo_t* t) {
        roundRect(t, x, y, w, h, r);
        cairo_fill(t);
    };
    paint::softShadow(c, 4, 5, 6, completed ? 0.3 : 0.18, tile);
    roundRect(c, x, y, w, h, r);
    if (completed) {
        paint::verticalGradient(c, shade(accent, 0.35), accent, y, y + h);
        paint::fillAndOutline(c, 5);
        roundRect(c, x + 10, y + 7, w - 20, h * 0.32, r * 0.6);
        flat(c, 0xFFFFFF, 0.25);
    } else {
        rgb(c, 0xFFFDF6);
        cairo_fill_preserve(c);
        const double dash[] = {11, 7};
        // The dash pattern stays in the cairo context until changed, so it is cleared after the
        // border; otherwise the puzzle piece's outline below would be dashed too.
        cairo_set_dash(c, dash, 2, 0);
        pen(c, shade(accent, -0.15), 4);
        cairo_set_dash(c, nullptr, 0, 0);
    }
    // Integer division: 150 / 12 gives 12 and set 11's 114 / 12 gives 9. Taking the margin off
    // both sides of the tile leaves the object a box of 114 x 114, or 120 x 84 in set 11.
    const int inset = std::min(size.w, size.h) / 12;
    Surface obj = drawObject(ctx, set, name, size.w - 12 - 2 * inset, size.h - 12 - 2 * inset);
    if (!completed) {
        fade(obj.get());
    }
    cairo_set_source_surface(c, obj.get(), x + inset, y + inset);
    cairo_paint(c);
    if (completed) {
        // Gold star badge in the top-right corner.
        const double bx = size.w - 22, by = 20;
        paint::softShadow(c, 2, 3, 4, 0.3, [&](cairo_t* t) {
            circle(t, bx, by, 18);
            cairo_fill(t);
        });
        circle(c, bx, by, 18);
        ink(c, 0xFFFFFF, 4);
        paint::starPath(c, bx, by + 1, 14, 0.45);
        paint::fillAndOutline(c, kGold, 3);
    } else {
        // A small puzzle piece in the corner says "still to do".
        cairo_save(c);
        // Offsets count from the image's right and bottom edges, so the piece stays in the corner
        // for the lower set 11 buttons as well.
        cairo_translate(c, size.w - 34, size.h - 36);
        paint::piecePath(c, 0, 0, 18);
        rgb(c, shade(accent, 0.3));
        cairo_fill_preserve(c);
        pen(c, shade(accent, -0.15), 2.5);
        cairo_restore(c);
    }
    cairo_surface_flush(s.get());
    return s;
}

namespace {

// What each set's chooser draws beneath its buttons so they sit in the place.
// Ground: a grassy mound under a button standing on the ground, a cloud under one up in the sky.
// Post: a wooden signpost under the button, like a safari sign.
enum class Spot { Shelf, Frame, Ground, Cloud, Cushion, Bale, Bubble, Sign, Post };
struct SpotStyle {
    Spot spot;
    unsigned colour;
};
// Entry set - 1 belongs to a set, so the order here is the set order: the fifth entry, Ground, is
// the playground.
constexpr std::array<SpotStyle, 11> kSpots = {{
    {Spot::Shelf, 0xC98B52},
    {Spot::Shelf, 0xFFFFFF},
    {Spot::Frame, 0xFFC83D},
    {Spot::Frame, 0xFF8FC7},
    {Spot::Ground, 0x7CCB4E},
    {Spot::Sign, 0xFFFFFF},
    {Spot::Cloud, 0xFFFFFF},
    {Spot::Cushion, 0x9B7EDE},
    {Spot::Bale, 0xF2C94C},
    {Spot::Bubble, 0xFFFFFF},
    {Spot::Post, 0xA86E3D},
}};

constexpr double kHorizon = 560;  // where the playground's meadow begins

// x, y, w and h are the button's rectangle; the shapes reach past it so that something shows once
// the button lies on top.
void spot(cairo_t* c, const SpotStyle& style, double x, double y, double w, double h) {
    const unsigned col = style.colour;
    switch (style.spot) {
        case Spot::Shelf:
            break;  // drawn per row
        case Spot::Frame:
            paint::softShadow(c, 4, 6, 10, 0.25, [&](cairo_t* t) {
                roundRect(t, x - 14, y - 14, w + 28, h + 28, 30);
                cairo_fill(t);
            });
            roundRect(c, x - 14, y - 14, w + 28, h + 28, 30);
            paint::verticalGradient(c, shade(col, 0.3), shade(col, -0.1), y - 14, y + h + 14);
            paint::fillAndOutline(c, 4);
            roundRect(c, x - 4, y - 4, w + 8, h + 8, 24);
            ink(c, shade(col, 0.55), 3);
            break;
        case Spot::Ground:
            // A button whose lower edge is above the meadow has no ground to stand on. At height
            // 150, y = 300 ends at 450 and gets a cloud, y = 420 ends at 570 and gets the mound.
            // The nested call cannot recurse again because its style is Cloud.
            if (y + h < kHorizon) {
                spot(c, {Spot::Cloud, 0xFFFFFF}, x, y, w, h);
                break;
            }
            ellipse(c, x + w / 2, y + h - 2, w * 0.62, 26);
            rgb(c, shade(col, -0.1));
            cairo_fill_preserve(c);
            pen(c, shade(col, -0.35), 4);
            break;
        case Spot::Cloud:
            for (auto [dx, dy, rr] : {std::tuple{0.1, 0.85, 0.28},
                                      {0.5, 0.95, 0.36},
                                      {0.9, 0.85, 0.28},
                                      {0.3, 0.7, 0.3},
                                      {0.72, 0.7, 0.3}}) {
                circle(c, x + w * dx, y + h * dy, w * rr);
                flat(c, col, 0.95);
            }
            break;
        case Spot::Cushion:
            ellipse(c, x + w / 2, y + h - 6, w * 0.62, 30);
            rgb(c, col);
            cairo_fill_preserve(c);
            pen(c, shade(col, -0.3), 4);
            ellipse(c, x + w / 2, y + h - 12, w * 0.45, 16);
            flat(c, shade(col, 0.35));
            break;
        case Spot::Bale:
            roundRect(c, x - 6, y + h - 34, w + 12, 50, 14);
            rgb(c, col);
            cairo_fill_preserve(c);
            pen(c, shade(col, -0.35), 4);
            for (int i = 1; i < 4; ++i) {
                cairo_move_to(c, x - 6 + (w + 12) * i / 4.0, y + h - 30);
                cairo_line_to(c, x - 6 + (w + 12) * i / 4.0, y + h + 12);
                pen(c, shade(col, -0.25), 3);
            }
            break;
        case Spot::Bubble:
            circle(c, x + w / 2, y + h / 2, std::max(w, h) * 0.66);
            rgb(c, col, 0.22);
            cairo_fill_preserve(c);
            pen(c, col, 4, 0.8);
            ellipse(c, x + w * 0.12, y + h * 0.05, 14, 24, 0.6);
            flat(c, col, 0.7);
            break;
        case Spot::Post:
            ellipse(c, x + w / 2, y + h + 44, 46, 10);
            flat(c, 0x000000, 0.15);
            // The post begins at mid-button, where the button will hide it, and ends 46 below the
            // lower edge.
            roundRect(c, x + w / 2 - 9, y + h / 2, 18, h / 2 + 46, 6);
            rgb(c, col);
            cairo_fill_preserve(c);
            pen(c, shade(col, -0.4), 4);
            break;
        case Spot::Sign:
            roundRect(c, x + w / 2 - 7, y + h - 10, 14, 40, 5);
            ink(c, 0x9C97B0, 3);
            roundRect(c, x - 8, y - 8, w + 16, h + 16, 28);
            rgb(c, col, 0.55);
            cairo_fill_preserve(c);
            pen(c, 0x3B2F5C, 3, 0.5);
            break;
    }
}

}  // namespace

Surface drawChooserBackground(const Context& ctx, int set) {
    Surface s = drawScene(ctx, set, SceneUse::Chooser);
    Cairo cr = newCairo(s);
    cairo_t* c = cr.get();
    const SpotStyle& style = kSpots.at(set - 1);
    const ButtonSize size = buttonSize(set);
    const auto rows = catalogue::pictureRowsOfSet(set);
    if (style.spot == Spot::Shelf) {
        // One shelf under each row of buttons, across the whole wall.
        std::vector<int> ys;
        for (const auto& row : rows) {
            // Buttons in one row share buttonY, so each height is kept once; otherwise shelves and
            // their shadows would be painted over themselves.
            if (std::find(ys.begin(), ys.end(), row.buttonY) == ys.end()) {
                ys.push_back(row.buttonY);
            }
        }
        for (int y : ys) {
            const double top = y + size.h - 14;
            paint::softShadow(c, 0, 8, 10, 0.25, [&](cairo_t* t) {
                cairo_rectangle(t, 0, top, kSceneWidth, 26);
                cairo_fill(t);
            });
            cairo_rectangle(c, -10, top, kSceneWidth + 20, 26);
            paint::verticalGradient(c, shade(style.colour, 0.15), shade(style.colour, -0.12), top, top + 26);
            cairo_fill_preserve(c);
            pen(c, shade(style.colour, -0.4), 4);
            for (double bx = 90; bx < kSceneWidth; bx += 360) {
                cairo_move_to(c, bx, top + 26);
                cairo_line_to(c, bx, top + 56);
                cairo_line_to(c, bx + 30, top + 26);
                cairo_close_path(c);
                rgb(c, shade(style.colour, -0.2));
                cairo_fill_preserve(c);
                pen(c, shade(style.colour, -0.4), 3);
            }
        }
    } else {
        for (const auto& row : rows) {
            spot(c, style, row.buttonX, row.buttonY, size.w, size.h);
        }
    }
    cairo_surface_flush(s.get());
    return s;
}

namespace {

// The objects that show each set on its card: the biggest stands in the middle.
constexpr std::array<std::array<const char*, 3>, 11> kCardObjects = {{
    {"duck", "blocks", "balloon"},
    {"robot", "teddy bear", "train"},
    {"dragon", "princess", "king"},
    {"ring", "crown", "dress"},
    {"swing", "slide", "bike"},
    {"police car", "fire truck", "digger"},
    {"airplane", "sailboat", "rocket"},
    {"cat", "dog", "bunny"},
    {"pig", "cow", "rooster"},
    {"fish", "octopus", "starfish"},
    {"zebra", "giraffe", "lion"},
}};

}  // namespace

Surface drawSetCard(const Context& ctx, int set) {
    constexpr int kW = catalogue::files::setCardWidth, kH = kCardHeight;
    Surface s = newSurface(kW, kH);
    Cairo cr = newCairo(s);
    cairo_t* c = cr.get();
    const double x = 10, y = 8, w = kW - 24, h = kH - 24, r = 44;
    const unsigned accent = setAccent(set);
    paint::softShadow(c, 5, 7, 12, 0.3, [&](cairo_t* t) {
        roundRect(t, x, y, w, h, r);
        cairo_fill(t);
    });
    // The set's place, scaled to fill the frame.
    const Surface scene = drawScene(ctx, set, SceneUse::Chooser);
    // The clip and the scale hold only until the matching restore; the toys and frame after it use
    // plain card pixels again.
    cairo_save(c);
    roundRect(c, x, y, w, h, r);
    cairo_clip(c);
    // The scale fits the scene's height to the frame. Its width is centred by the translate, and
    // what sticks out at the sides is cut by the clip.
    const double k = h / kSceneHeight;
    cairo_translate(c, x + w / 2 - kSceneWidth * k / 2, y);
    cairo_scale(c, k, k);
    cairo_set_source_surface(c, scene.get(), 0, 0);
    cairo_paint(c);
    cairo_restore(c);
    // Its objects standing together at the front.
    const auto& names = kCardObjects.at(set - 1);
    struct Place {
        double cx, bottom, box;
    };
    const Place places[] = {
        {x + w * 0.2, y + h - 30, 165}, {x + w * 0.5, y + h - 22, 250}, {x + w * 0.8, y + h - 30, 165}};
    // The middle toy, the biggest, is drawn last so that it stands in front of its neighbours.
    for (int i : {0, 2, 1}) {
        const Place& p = places[i];
        const double ratio = objectRatio(ctx, set, names[i]);
        // The longer side gets the full box: ratio 2 in a box of 250 gives 250 x 125, ratio 0.5
        // gives 125 x 250.
        const double ow = ratio >= 1 ? p.box : p.box * ratio, oh = ratio >= 1 ? p.box / ratio : p.box;
        const Surface obj = drawObject(ctx, set, names[i], static_cast<int>(ow), static_cast<int>(oh));
        // The shadow is cast from the object's own image, so it follows the toy's outline instead
        // of its box.
        paint::softShadow(c, 4, 6, 8, 0.3, [&](cairo_t* t) {
            cairo_set_source_surface(t, obj.get(), p.cx - ow / 2, p.bottom - oh);
            cairo_paint(t);
        });
        cairo_set_source_surface(c, obj.get(), p.cx - ow / 2, p.bottom - oh);
        cairo_paint(c);
    }
    // Frame in the set's colour.
    roundRect(c, x, y, w, h, r);
    pen(c, kOutline, 22);
    roundRect(c, x, y, w, h, r);
    // Stroked on the same path, 12 over 22 leaves 5 of the dark line showing on either side.
    pen(c, accent, 12);
    roundRect(c, x + 10, y + 10, w - 20, h - 20, r - 8);
    pen(c, 0xFFFFFF, 3, 0.6);
    cairo_surface_flush(s.get());
    return s;
}

}  // namespace pictures

void addPictureJobs(JobList& jobs, const Context& ctx) {
    using namespace pictures;
    const std::vector<fs::path> inputs = {ctx.noto};
    for (const auto& row : catalogue::pictureRows()) {
        const std::string stem = catalogue::menuStem(row.set, row.pp);
        const int set = row.set;
        const std::string name(row.name);
        // The outputs named here must match the names the closure writes. The closure copies stem,
        // set and name, because the loop's variables are gone by the time it runs.
        jobs.push_back(Job{{stem + "a.png", stem + "b.png"},
                           "buttons: bled edges, generic toys",
                           inputs,
                           [=](const Context& c) {
                               writePng(drawButton(c, set, name, false).get(), c.out / (stem + "a.png"));
                               writePng(drawButton(c, set, name, true).get(), c.out / (stem + "b.png"));
                           }});
    }
    // setCount has to agree with the 11-entry tables; a set beyond them throws when its job draws.
    for (int set = 1; set <= catalogue::setCount; ++set) {
        const std::string back = catalogue::files::setBackground(set);
        jobs.push_back(Job{{back}, "chooser: gentle hills", inputs, [=](const Context& c) {
                               writeJpeg(drawChooserBackground(c, set).get(), c.out / back, 85);
                           }});
        const std::string card = catalogue::files::setCard(set);
        jobs.push_back(Job{{card}, "card: gentle hills", inputs, [=](const Context& c) {
                               writePng(drawSetCard(c, set).get(), c.out / card);
                           }});
    }
}

}  // namespace artgen
