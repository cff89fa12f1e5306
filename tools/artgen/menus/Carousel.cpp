// The set carousel: a garden background around the card strip, and promo cards of nine sibling apps.
#include "menus/Carousel.h"

#include <cmath>

#include "catalogue/Assets.h"
#include "catalogue/Translatable.h"
#include "core/Paint.h"
#include "core/Text.h"
#include "menus/MenuKit.h"

namespace artgen::menus {

using namespace paint;

// In frame order: tryIt16, tryIt13, tryIt14, tryIt06, tryIt12, tryIt11, tryIt04, tryIt10, tryIt05.
const std::vector<PromoApp>& promoApps() {
    // Titles stay in English here, and drawText swaps in the language's text when a card is drawn.
    // The '\n' splits a title into the two lines that fit beside the icon.
    static const std::vector<PromoApp> apps = {
        {N_("Colour\nFun"), "artist-palette", "crayon", col::pink},
        {N_("Memory\nMatch"), "flower-playing-cards", "brain", col::purple},
        {N_("ABC\nTrain"), "input-latin-uppercase", "locomotive", col::coral},
        {N_("Count\n1 2 3"), "input-numbers", "lady-beetle", col::teal},
        {N_("Animal\nSounds"), "cow-face", "lion-face", col::grass},
        {N_("Little\nPiano"), "musical-keyboard", "musical-notes", col::orange},
        {N_("Shape\nSorter"), "red-triangle-pointed-up", "blue-square", col::sun},
        {N_("Dress-up\nBear"), "teddy-bear", "top-hat", col::sky},
        {N_("Ocean\nFriends"), "tropical-fish", "octopus", 0x4FA3E0},
    };
    return apps;
}

namespace {

// A garland of triangular flags hanging from a curved string across the top.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag) {
    // Seven colours, matching the `i % 7` below; a change to the list has to change both.
    const unsigned colours[] = {col::coral,  col::sun,   col::teal, col::purple,
                                col::orange, col::grass, col::pink};
    // A parabola through y at both ends and y + sag in the middle: with y 8 and sag 60, t = 0.5
    // gives 8 + 60 * 4 * 0.25 = 68.
    auto at = [&](double t) { return y + sag * 4 * t * (1 - t); };
    cairo_new_path(cr);
    cairo_move_to(cr, x0, at(0));
    // Forty short straight pieces stand in for the curve, using the same function as the flags so
    // that those hang exactly on the string.
    for (int i = 1; i <= 40; ++i) {
        const double t = i / 40.0;
        cairo_line_to(cr, x0 + (x1 - x0) * t, at(t));
    }
    source(cr, col::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    constexpr int flags = 15;
    for (int i = 0; i < flags; ++i) {
        // Each flag takes the middle 70 % of its fifteenth of the string, which leaves gaps
        // between neighbours. The first spans t = 0.01 to about 0.057, with its tip at 0.033.
        const double t0 = (i + 0.15) / flags, t1 = (i + 0.85) / flags, tm = (i + 0.5) / flags;
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + (x1 - x0) * t0, at(t0));
        cairo_line_to(cr, x0 + (x1 - x0) * t1, at(t1));
        cairo_line_to(cr, x0 + (x1 - x0) * tm, at(tm) + 52);
        cairo_close_path(cr);
        fillAndOutline(cr, colours[i % 7], 4);
    }
}

}  // namespace

Surface drawCarouselBack(const Context& ctx) {
    (void)ctx;
    // Painted from back to front: sky, pattern, clouds, bunting, meadow, flowers. No text is
    // drawn, so the context is not needed.
    Surface s = newSurface(1280, 800);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    verticalGradient(cr, 0x6CC0EE, 0xD6F1FF, 0, 640);
    cairo_paint(cr);
    piecePattern(cr, 1280, 700, col::white, 0.16);  // a quiet pattern behind the cards
    cloud(cr, 60, 100, 190);
    cloud(cr, 990, 80, 170);
    // The string starts left of the picture, so its loose end does not show.
    bunting(cr, -20, 1170, 8, 60);
    // The meadow under the strip.
    cairo_new_path(cr);
    // The curve stays within its control points, so the meadow's edge lies between y 590 and 660;
    // the lines after it close the shape along the bottom.
    cairo_move_to(cr, 0, 630);
    cairo_curve_to(cr, 320, 590, 900, 660, 1280, 610);
    cairo_line_to(cr, 1280, 800);
    cairo_line_to(cr, 0, 800);
    cairo_close_path(cr);
    verticalGradient(cr, lighten(col::grass, 0.1), lighten(col::grass, -0.2), 600, 800);
    fillAndOutline(cr, 5);
    for (const double x : {360.0, 420.0, 540.0, 630.0, 760.0, 880.0, 940.0}) {
        // Spreads the flowers over y 690 to 760 without random numbers, so the picture is the same
        // in each run: x = 360 gives 1080 mod 70 = 30, so y = 720. All of them stay below the
        // meadow's edge.
        const double y = 690 + std::fmod(x * 3, 70);
        for (int p = 0; p < 5; ++p) {
            // Five petals 72 degrees apart. Neighbouring centres are about 11.8 apart and each
            // radius is 7.5, so the petals overlap into one flower.
            const double a = p * 2 * kPi / 5;
            cairo_new_path(cr);
            cairo_arc(cr, x + 10 * std::cos(a), y + 10 * std::sin(a), 7.5, 0, 2 * kPi);
            fillAndOutline(cr, col::white, 3);
        }
        cairo_new_path(cr);
        // Drawn after the petals, to cover the middle where they meet.
        cairo_arc(cr, x, y, 6.5, 0, 2 * kPi);
        fillAndOutline(cr, col::sun, 3);
    }
    return s;
}

Surface drawPromo(const Context& ctx, const PromoApp& app) {
    Surface s = newSurface(kPromoW, kPromoH);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    // Keeps a margin at the right and bottom of the surface, on the side away from the card's
    // corner at 3, 3.
    const double w = kPromoW - 10, h = kPromoH - 12;
    // No new path is built before fillAndOutline, so the card's body depends on the path this
    // lambda leaves on the context.
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, 3, 3, w - 3, h - 3, 28); });
    verticalGradient(cr, lighten(app.colour, 0.35), lighten(app.colour, -0.1), 0, h);
    fillAndOutline(cr, 5);
    // The app's "icon": a white rounded square holding its glyph, a second glyph peeking at its corner.
    roundedRect(cr, 14, 16, 106, 106, 24);
    fillAndOutline(cr, col::white, 4);
    glyph(cr, ctx, app.icon, 22, 24, 90);
    // The second glyph is optional, and is drawn later so that it lies over the corner of the
    // first one's square.
    if (!app.icon2.empty()) {
        glyph(cr, ctx, app.icon2, 86, 78, 52);
    }
    TextStyle st;
    st.size = 30;
    st.fill = col::white;
    st.outlineWidth = 4;
    // Tighter than the default 1.2 to make room for the ribbon: at size 30 the second baseline is
    // 32.4 lower, at 82.4, while the ribbon starts at 96.
    st.lineHeight = 1.08;
    // A longer title, for instance in another language, is shrunk by drawText instead of running
    // into the icon.
    st.maxWidth = w - 146;
    drawText(cr, ctx, app.title, 208, 50, st);
    // A "Try it!" ribbon under the name.
    roundedRect(cr, 150, 96, 116, 32, 16);
    fillAndOutline(cr, col::sun, 4);
    TextStyle small;
    small.size = 20;
    small.fill = col::outline;
    small.maxWidth = 104;  // the ribbon's width less its round ends
    // The anchor 208 is the ribbon's centre, 150 + 116 / 2, and also the title's, so the two stay
    // in line.
    drawText(cr, ctx, N_("Try it!"), 208, 119, small);
    return s;
}

Surface drawOwnPicturesCard(const Context& ctx) {
    namespace files = catalogue::files;
    constexpr int w = files::setCardWidth, h = files::setCardHeight;
    Surface s = newSurface(w, h);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, 4, 4, w - 14, h - 14, 36); });
    verticalGradient(cr, lighten(col::sun, 0.3), lighten(col::orange, -0.05), 0, h);
    fillAndOutline(cr, 6);
    // The window the photo fills: a white mat a little larger than the photo.
    constexpr double photoW = files::ownCardPhotoW, photoH = photoW * 3 / 4;
    // Centres the photo across the card; the mat then reaches 10 pixels past it on every side, so
    // its size follows the photo constants.
    const double x0 = (w - photoW) / 2;
    roundedRect(cr, x0 - 10, files::ownCardPhotoY - 10, photoW + 20, photoH + 20, 18);
    fillAndOutline(cr, col::white, 5);
    TextStyle st;
    st.size = 46;
    st.fill = col::white;
    st.outlineWidth = 6;
    st.maxWidth = w - 70;
    // The baseline is counted from the photo's lower edge: 56 below it is 46 below the mat, so the
    // caption moves along when the photo's place or size changes.
    drawText(cr, ctx, N_("Your pictures"), w / 2.0, files::ownCardPhotoY + photoH + 56, st);
    return s;
}

Surface drawOwnThumbnailMask() {
    namespace files = catalogue::files;
    Surface s = newSurface(files::ownThumbnailW, files::ownThumbnailH);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    // The rectangle fills the whole surface, so only the rounded corners stay transparent, as
    // newSurface starts out clear.
    roundedRect(cr, 0, 0, files::ownThumbnailW, files::ownThumbnailH, 22);
    // Equal channels give a grey without a tint, and set_source_rgb makes it fully opaque inside
    // the shape.
    cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
    cairo_fill(cr);
    return s;
}

}  // namespace artgen::menus
