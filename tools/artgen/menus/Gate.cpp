// The grown-ups' gate: a quiet veil over the screen, a cream card with a locked padlock and its heading,
// ten digit keys in the buttons' pressable style, the dots that fill as digits are entered and a cancel
// button with a cross on the card's corner. Calm colours and no picture a child would want to tap; the words
// on it are for the grown-up.
#include "menus/Gate.h"

#include <string>

#include "catalogue/Assets.h"
#include "catalogue/Translatable.h"
#include "core/Paint.h"
#include "core/Text.h"
#include "menus/MenuKit.h"
#include "menus/Symbols.h"

namespace artgen::menus {

using namespace paint;
namespace files = catalogue::files;

Surface drawGateVeil() {
    // A small square the game stretches over the whole screen: the outline colour, dense enough that
    // nothing bright of the screen beneath (the title's letters) competes with the panel.
    Surface s = newSurface(16, 16);
    const Cairo c = newCairo(s);
    source(c.get(), col::outline, 0.84);
    cairo_paint(c.get());
    return s;
}

Surface drawGatePanel(const Context& ctx) {
    constexpr double w = files::gatePanelW, h = files::gatePanelH;
    Surface s = newSurface(static_cast<int>(w), static_cast<int>(h));
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, 6, 6, w - 18, h - 20, 40); });
    verticalGradient(cr, col::cream, lighten(col::cream, -0.06), 0, h);
    fillAndOutline(cr, 6);
    // The heading band: a padlock and "For grown-ups".
    roundedRect(cr, 30, 26, w - 78, 84, 30);
    fillAndOutline(cr, col::sky, 5);
    glyph(cr, ctx, "locked", 54, 36, 64);
    TextStyle st;
    st.size = 44;
    st.fill = col::white;
    st.outlineWidth = 5;
    st.align = 0;
    // The cancel button covers the band's right end (the game sets it over the panel's corner).
    st.maxWidth = w - files::gateCancelSize - 136 - 10;
    drawText(cr, ctx, N_("For grown-ups"), 136, 84, st);
    return s;
}

Surface drawGateDigit(const Context& ctx, int digit, bool pressed) {
    constexpr int w = files::gateKeyW, h = files::gateKeyH;
    return buttonFrame(w, h, pressed, [&](cairo_t* cr) {
        roundedRect(cr, 4, 4, w - 8, h - 18, 24);
        verticalGradient(cr, col::white, lighten(col::sky, 0.55), 0, h);
        fillAndOutline(cr, 5);
        TextStyle st;
        st.size = 64;
        st.fill = col::outline;
        drawText(cr, ctx, std::to_string(digit), w / 2.0, h / 2.0 + 18, st);
    });
}

Surface drawGateDot(bool filled) {
    constexpr int d = files::gateDotSize;
    Surface s = newSurface(d, d);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    cairo_arc(cr, d / 2.0, d / 2.0, d / 2.0 - 4, 0, 2 * kPi);
    fillAndOutline(cr, filled ? col::teal : col::white, 4);
    return s;
}

Surface drawGateCancel(bool pressed) {
    constexpr int size = files::gateCancelSize;
    return buttonFrame(size, size, pressed, [](cairo_t* cr) {
        roundButtonFace(cr, size, col::coral,
                        [](cairo_t* k, double x, double y, double r) { crossSymbol(k, x, y, r); });
    });
}

Surface drawOwnPicturesBadge(const Context& ctx, bool pressed) {
    constexpr int w = files::ownPicturesBadgeW, h = files::ownPicturesBadgeH;
    return buttonFrame(w, h, pressed, [&](cairo_t* cr) {
        badgeFace(cr, ctx, w, h, col::orange, "framed-picture", N_("Your\npictures"));
    });
}

Surface drawOwnAdd(bool pressed) {
    constexpr int size = files::ownAddSize;
    return buttonFrame(size, size, pressed, [](cairo_t* cr) {
        roundButtonFace(cr, size, col::grass,
                        [](cairo_t* k, double x, double y, double r) { plusSymbol(k, x, y, r); });
    });
}

Surface drawOwnRemove(bool pressed) {
    constexpr int size = files::ownRemoveSize;
    return buttonFrame(size, size, pressed, [](cairo_t* cr) {
        roundButtonFace(cr, size, col::coral,
                        [](cairo_t* k, double x, double y, double r) { crossSymbol(k, x, y, r); });
    });
}

}  // namespace artgen::menus
