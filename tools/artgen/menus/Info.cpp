// Help pages told in pictures with a few words for the parent, and the arrows that turn them.
#include "menus/Info.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "catalogue/Translatable.h"
#include "core/Paint.h"
#include "core/Text.h"
#include "menus/MainMenu.h"
#include "menus/MenuKit.h"
#include "menus/Settings.h"
#include "menus/Symbols.h"

namespace artgen::menus {

using namespace paint;

namespace {

// Draws the help pages, each a 1280 by 800 surface, and the arrow button that turns them.
// drawInfoPage picks the page, and both pages start from pageBase, which lays down the sky, the
// piece pattern and the heading. The first page walks kSteps and calls the drawing function stored
// in each step; the second combines its own rows with scaled images from the settings drawers.
// infoPageTexts reads the same string tables as the drawing code, so a text drawn from outside
// those tables has to be added there by hand. The small helpers take the caller's cairo context
// and draw in its current coordinates.
void pageBase(cairo_t* cr, const Context& ctx, const std::string& title) {
    verticalGradient(cr, 0x9AD6F5, 0xE4F6FF, 0, 800);
    cairo_paint(cr);
    piecePattern(cr, 1280, 800, col::white, 0.18);
    TextStyle st;
    st.size = 66;
    st.fill = col::orange;
    st.outlineWidth = 7;
    st.shadow = 5;
    st.maxWidth = 1280 - 2 * 310;  // clear of the buttons and badges in the top corners
    drawText(cr, ctx, title, 640, 92, st);
}

// No path is built after shadowed, so the fill and outline use the path it leaves on cr. The
// gradient runs from y to y + h, which gives a card the same shading wherever it stands on the
// page.
void card(cairo_t* cr, double x, double y, double w, double h, unsigned hex) {
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, x, y, w, h, 30); });
    verticalGradient(cr, lighten(hex, 0.1), lighten(hex, -0.05), y, y + h);
    fillAndOutline(cr, 5);
}

void numberBadge(cairo_t* cr, const Context& ctx, int n, double cx, double cy, unsigned hex) {
    // Clears any leftover current point, because cairo_arc would otherwise join it to the circle
    // with a straight line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 30, 0, 2 * kPi);
    fillAndOutline(cr, hex, 5);
    TextStyle st;
    st.size = 40;
    st.fill = col::white;
    st.outlineWidth = 3;
    // The y given to drawText is the baseline, so the digit is set 14 below the centre to look
    // centred at size 40.
    drawText(cr, ctx, std::to_string(n), cx, cy + 14, st);
}

void dashedPiece(cairo_t* cr, double x, double y, double s) {
    piecePath(cr, x, y, s);
    source(cr, col::white, 0.6);
    // Keeps the path after the fill so that the dashed stroke can follow the same edge.
    cairo_fill_preserve(cr);
    const double dash[] = {12, 9};
    cairo_set_dash(cr, dash, 2, 0);
    source(cr, col::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The dash pattern is part of the cairo state, so it is switched off here; later outlines on
    // this context would otherwise come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void curvedArrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_new_path(cr);
    // Both control points of the curve share this one point, halfway across and 60 above the
    // higher end. From (64, 96) to (104, 76) it is (84, 16), and the curve itself peaks lower,
    // passing y = 33.5 at its middle.
    const double mx = (x0 + x1) / 2, my = std::min(y0, y1) - 60;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    const double dash[] = {18, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    source(cr, col::coral);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A Bezier curve arrives along the line from its last control point, so this is the direction
    // of the arrow at its end. The head has its tip 22 further on and its two back corners at 2.3
    // radians, about 132 degrees, to either side.
    const double a = std::atan2(y1 - my, x1 - mx);
    cairo_new_path(cr);
    cairo_move_to(cr, x1 + 22 * std::cos(a), y1 + 22 * std::sin(a));
    cairo_line_to(cr, x1 + 20 * std::cos(a + 2.3), y1 + 20 * std::sin(a + 2.3));
    cairo_line_to(cr, x1 + 20 * std::cos(a - 2.3), y1 + 20 * std::sin(a - 2.3));
    cairo_close_path(cr);
    fillAndOutline(cr, col::coral, 4);
}

// The illustrations of the help steps are drawn in a box of kArt x kArt units, placed and scaled by the
// step's card.
constexpr double kArt = 200;

// A small picture button as the chooser shows it: cream with a dashed edge while still to do, in colour
// with a gold star once finished.
void miniButton(cairo_t* cr, const Context& ctx, const std::string& icon, double x, double y, double s,
                unsigned accent, bool finished) {
    roundedRect(cr, x, y, s, s, s * 0.18);
    if (finished) {
        verticalGradient(cr, lighten(accent, 0.35), accent, y, y + s);
        fillAndOutline(cr, 4);
    } else {
        source(cr, 0xFFFDF6);
        cairo_fill_preserve(cr);
        // The fill above kept the path, so these dashes run along the same rounded edge; the dash
        // is reset before the icon is drawn.
        const double dash[] = {8, 5};
        cairo_set_dash(cr, dash, 2, 0);
        source(cr, lighten(accent, -0.15));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    // The icon is drawn into a group first so that it fades as one picture. Fading its parts one
    // by one would let overlapping shapes show through each other.
    cairo_push_group(cr);
    glyph(cr, ctx, icon, x + s * 0.16, y + s * 0.16, s * 0.68);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, finished ? 1 : 0.55);
    if (finished) {
        cairo_new_path(cr);
        // The star is centred 6 inside the top right corner, so it hangs over the button's edge.
        // It is drawn after the icon and stays on top.
        starPath(cr, x + s - 6, y + 6, s * 0.2, 0.45);
        fillAndOutline(cr, col::sun, 3);
    }
}

// A set card of the carousel: a framed scene with one of the set's things in it.
void miniSetCard(cairo_t* cr, const Context& ctx, const std::string& icon, double x, double y, double w,
                 unsigned frame) {
    // The height follows from the width, so callers give only w: a card 116 wide is 92.8 high. The
    // window inside is inset by 7% of the width on all four sides, which keeps the frame evenly
    // thick.
    const double h = w * 0.8;
    shadowed(cr, [&](cairo_t* k) { roundedRect(k, x, y, w, h, w * 0.12); });
    source(cr, frame);
    fillAndOutline(cr, 4);
    roundedRect(cr, x + w * 0.07, y + w * 0.07, w * 0.86, h - w * 0.14, w * 0.08);
    verticalGradient(cr, 0xDDF3FF, 0xBFE8FF, y, y + h);
    cairo_fill(cr);
    glyph(cr, ctx, icon, x + w * 0.2, y + h * 0.12, w * 0.6);
}

// The glyph is drawn twice, first as the shape of the shadow and then as itself, so both calls
// need the same place and size. The point (x, y) is the corner of the glyph's square, not the
// fingertip.
void pointingHand(cairo_t* cr, const Context& ctx, double x, double y, double size) {
    softShadow(cr, 2, 4, 6, 0.25,
               [&](cairo_t* m) { glyph(m, ctx, "backhand-index-pointing-up", x, y, size); });
    glyph(cr, ctx, "backhand-index-pointing-up", x, y, size);
}

// Step 1: slide the carousel and tap the card in the middle.
void artPickSet(cairo_t* cr, const Context& ctx) {
    // The side cards are faded together and painted before the middle one. They span 0 to 62 and
    // 138 to 200, while the middle card spans 42 to 158 and so covers 20 units of each.
    cairo_push_group(cr);
    miniSetCard(cr, ctx, "castle", 0, 48, 62, col::purple);
    miniSetCard(cr, ctx, "cow-face", 138, 48, 62, col::grass);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.75);
    miniSetCard(cr, ctx, "teddy-bear", 42, 20, 116, col::coral);
    for (const double side : {-1.0, 1.0}) {
        // The sign of side mirrors the arrow: on the left the tip is at x = 20 with its base at
        // 46, on the right the tip is at 180 with its base at 154.
        const double cx = 100 + side * 62, cy = 150;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 18, cy);
        cairo_line_to(cr, cx - side * 8, cy - 16);
        cairo_line_to(cr, cx - side * 8, cy + 16);
        cairo_close_path(cr);
        fillAndOutline(cr, col::orange, 4);
    }
    pointingHand(cr, ctx, 68, 110, 74);
}

// Step 2: the chooser's buttons, one finished, and a finger on another.
void artPickPicture(cairo_t* cr, const Context& ctx) {
    // Two buttons and the gap fill the box evenly: 6 + 86 + 16 + 86 = 194, which leaves 6 on the
    // far side as well.
    const double s = 86, g = 16, x0 = 6, y0 = 6;
    miniButton(cr, ctx, "duck", x0, y0, s, col::sky, false);
    miniButton(cr, ctx, "teddy-bear", x0 + s + g, y0, s, col::orange, true);
    miniButton(cr, ctx, "sailboat", x0, y0 + s + g, s, col::sky, false);
    miniButton(cr, ctx, "balloon", x0 + s + g, y0 + s + g, s, col::sky, false);
    pointingHand(cr, ctx, 20, 120, 80);
}

// Step 3: a piece dragged along an arrow to its dashed place.
void artDragPiece(cairo_t* cr, const Context& ctx) {
    dashedPiece(cr, 114, 44, 74);
    cairo_save(cr);
    // Moves the origin to the piece's centre, so the turn of -0.25 radians, about 14 degrees
    // anticlockwise, happens around its own middle. The path therefore starts at -34, half of its
    // size of 68.
    cairo_translate(cr, 52, 140);
    cairo_rotate(cr, -0.25);
    shadowed(cr, [&](cairo_t* k) { piecePath(k, -34, -34, 68); });
    fillAndOutline(cr, col::coral, 4);
    cairo_restore(cr);
    curvedArrow(cr, 64, 96, 104, 76);
    pointingHand(cr, ctx, 30, 132, 62);
}

// Step 4: the game's monkeyShow cheering among stars.
void artMonkeyCheers(cairo_t* cr, const Context& ctx) {
    // Fields not set here keep the defaults of Pose. The position and scale are in the units of
    // the step's box, and the glyphs painted afterwards lie over the monkey where they meet.
    monkeyShow::Pose cheer;
    cheer.x = 100;
    cheer.y = 168;
    cheer.scale = 0.44;
    cheer.armL = cheer.armR = {115, 30};
    cheer.legL = cheer.legR = {14, -8};
    cheer.mouth = 0.9;
    cheer.tail = 10;
    gameMonkey(cr, cheer);
    glyph(cr, ctx, "glowing-star", 0, 24, 48);
    glyph(cr, ctx, "sparkles", 150, 30, 46);
    glyph(cr, ctx, "party-popper", 148, 124, 52);
    glyph(cr, ctx, "glowing-star", 20, 130, 34);
}

// One card of the first help page. The badge colour also fills the card's title, and art must draw
// from the origin in kArt units, since howToPlay has already moved and scaled the context.
struct Step {
    const char* title;
    const char* text;
    unsigned badge;
    void (*art)(cairo_t*, const Context&);
};

constexpr const char* kHowToPlay = N_("How to play");
// The order here is the reading order, and the numbers on the badges come from the index.
// howToPlay draws exactly four entries on a fixed grid, while infoPageTexts walks the whole array,
// so a change in the number of steps needs a new layout too.
const Step kSteps[] = {
    {N_("Pick a set"), N_("Slide the cards, then tap\nthe one in the middle"), col::teal, artPickSet},
    {N_("Pick a picture"), N_("A star marks each picture\nthat is already finished"), col::orange,
     artPickPicture},
    {N_("Drag the pieces"), N_("A piece jumps into its place\nwhen it comes close"), col::purple,
     artDragPiece},
    {N_("The monkey cheers"), N_("It shows the picture's name\nand says it out loud"), col::coral,
     artMonkeyCheers},
};

Surface howToPlay(const Context& ctx) {
    Surface s = newSurface(1280, 800);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    pageBase(cr, ctx, kHowToPlay);
    const double w = 570, h = 228, xs[] = {55, 655}, ys[] = {128, 372}, art = 190;
    for (int i = 0; i < 4; ++i) {
        // The index fills the grid row by row: i = 2 gives column 0 and row 1, so the card stands
        // at (55, 372).
        const double x = xs[i % 2], y = ys[i / 2];
        card(cr, x, y, w, h, col::cream);
        // The save and restore keep the scale of 190 / 200 = 0.95, and line settings left behind
        // by the art, away from the badge and texts that follow in page units.
        cairo_save(cr);
        cairo_translate(cr, x + 22, y + (h - art) / 2);
        cairo_scale(cr, art / kArt, art / kArt);
        kSteps[i].art(cr, ctx);
        cairo_restore(cr);
        numberBadge(cr, ctx, i + 1, x + 8, y + 8, kSteps[i].badge);
        TextStyle title;
        title.size = 42;
        title.align = 0;
        title.fill = kSteps[i].badge;
        title.outlineWidth = 5;
        // The text starts at 228, past the picture, and may be 320 wide. It ends at 548, which
        // leaves 22 to the card's right edge, the same margin as on the picture's left.
        title.maxWidth = w - 250;
        drawText(cr, ctx, kSteps[i].title, x + 228, y + 88, title);
        TextStyle body;
        body.size = 27;
        body.align = 0;
        body.fill = col::outline;
        body.maxWidth = w - 250;
        drawText(cr, ctx, kSteps[i].text, x + 228, y + 142, body);
    }
    return s;
}

// A setting's row: its icon, then its name in colour and what it does.
struct SettingRow {
    const char* name;
    unsigned colour;
    const char* text;
};

// The description starts 14 after the measured end of the name, so translated names of different
// lengths need no fixed column. A name 100 wide at x = 205 puts the description at 319 and leaves
// it 831, up to the limit at 1150. That limit is a page coordinate, so the context must not be
// moved or scaled here.
void settingLine(cairo_t* cr, const Context& ctx, const SettingRow& row, double x, double y, double size) {
    TextStyle name;
    name.size = size;
    name.align = 0;
    name.fill = row.colour;
    name.outlineWidth = 4;
    const TextSize drawn = drawText(cr, ctx, row.name, x, y, name);
    TextStyle text;
    text.size = size;
    text.align = 0;
    text.fill = col::outline;
    text.maxWidth = 1150 - x - drawn.width - 14;
    drawText(cr, ctx, row.text, x + drawn.width + 14, y, text);
}

// An image of the settings screen, scaled to `scale`, at (x, y).
void paintScaled(cairo_t* cr, const Surface& image, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Has to come after the scaling, because cairo ties a source to the coordinates in force when
    // it is set.
    cairo_set_source_surface(cr, image.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

constexpr const char* kSettings = N_("Settings");
// Matched by index with the icons in settingsHelp, so rows and icons have to be reordered
// together.
const SettingRow kRows[] = {
    {N_("Sound:"), col::orange, N_("the finished picture plays its own sound")},
    {N_("Music:"), col::purple, N_("cheerful songs play in the menus")},
    {N_("Monkey:"), col::teal, N_("the monkey says the picture's name")},
};
// The easy level must come first, because settingsHelp asks drawDifficulty for the easy image at
// index 0.
const SettingRow kLevels[] = {
    {N_("Easy:"), lighten(col::grass, -0.25), N_("a piece jumps in from farther away")},
    {N_("Hard:"), col::coral, N_("a piece must be put closer to its place")},
};
constexpr const char* kOnOff[] = {N_("on"), N_("off")};
constexpr const char* kLeaveNote = N_("Leave with the arrow\nbutton to keep changes");

Surface settingsHelp(const Context& ctx) {
    Surface s = newSurface(1280, 800);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    pageBase(cr, ctx, kSettings);
    const double left = 90, width = 1100, textX = 205;
    const char* const icons[] = {"speaker-high-volume", "musical-notes", ""};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 122, 216 and 310; cards 84 high on a step of 94 leave gaps of 10.
        const double y = 122 + i * 94;
        card(cr, left, y, width, 84, col::cream);
        // A row without a glyph name gets the drawn monkey face in the same square of 70.
        if (*icons[i] == '\0') {
            monkeyFace(cr, 112, y + 8, 70);
        } else {
            glyph(cr, ctx, icons[i], 112, y + 8, 70);
        }
        settingLine(cr, ctx, kRows[i], textX, y + 54, 33);
    }
    // Easy and hard, each beside its toggle as the settings screen shows it.
    const double dy = 122 + 3 * 94;
    card(cr, left, dy, width, 132, col::cream);
    for (int k = 0; k < 2; ++k) {
        const double y = dy + 9 + k * 58;
        paintScaled(cr, drawDifficulty(ctx, k == 0), 108, y, 0.17);
        settingLine(cr, ctx, kLevels[k], textX, y + 40, 31);
    }
    // How the switches read: a fish swimming high is on, a fish resting low is off.
    const double y = 566;
    for (int k = 0; k < 2; ++k) {
        const bool on = k == 0;
        const double x = 250 + k * 250;
        const Surface sw = drawSwitch(on);
        const Surface fish = drawFish(on ? 1 : 2);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.55, 0.55);
        cairo_set_source_surface(cr, sw.get(), 0, 0);
        cairo_paint(cr);
        // The offsets are in the switch image's own units, before scaling: the 60 between the two
        // heights becomes 33 on the page.
        cairo_set_source_surface(cr, fish.get(), 86, on ? 7 : 67);
        cairo_paint(cr);
        cairo_restore(cr);
        TextStyle st;
        st.size = 36;
        st.align = 0;
        st.fill = on ? lighten(col::grass, -0.25) : col::coral;
        st.outlineWidth = 4;
        st.maxWidth = 95;  // up to the next switch
        drawText(cr, ctx, kOnOff[k], x + 148, y + 64, st);
    }
    // The back button keeps the changes; the device's Back key leaves without keeping them.
    paintScaled(cr, drawBackButton(false), 800, y + 10, 0.7);
    TextStyle note;
    note.size = 27;
    note.align = 0;
    note.fill = col::outline;
    // Keeps the note between x = 885, right of the back button, and 1250, inside the page's edge.
    note.maxWidth = 1250 - 885;
    drawText(cr, ctx, kLeaveNote, 885, y + 40, note);
    return s;
}

}  // namespace

// Page numbers are not checked: 1 gives the first page and any other value the settings page.
// infoPageTexts splits them in the same way, and the two must stay alike.
Surface drawInfoPage(const Context& ctx, int page) {
    return page == 1 ? howToPlay(ctx) : settingsHelp(ctx);
}

std::vector<std::string> infoPageTexts(int page) {
    std::vector<std::string> texts;
    if (page == 1) {
        texts.push_back(kHowToPlay);
        for (const Step& step : kSteps) {
            texts.insert(texts.end(), {step.title, step.text});
        }
        return texts;
    }
    texts.push_back(kSettings);
    // The spans let one loop walk both arrays although their lengths differ.
    for (const auto& rows : {std::span<const SettingRow>(kRows), std::span<const SettingRow>(kLevels)}) {
        for (const SettingRow& row : rows) {
            texts.insert(texts.end(), {row.name, row.text});
        }
    }
    // The difficulty's two images shown on the page carry its words.
    texts.insert(texts.end(), {kOnOff[0], kOnOff[1], kLeaveNote, "easy", "hard"});
    return texts;
}

// The one flag next chooses both the colour and the direction handed to arrowFace.
Surface drawPageArrow(bool next, bool pressed) {
    return buttonFrame(kArrowW, kArrowH, pressed, [&](cairo_t* cr) {
        arrowFace(cr, kArrowW, kArrowH, next ? col::grass : col::sun, next);
    });
}

}  // namespace artgen::menus
