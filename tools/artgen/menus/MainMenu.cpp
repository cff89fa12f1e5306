// The main menu: its title scene, the bouncing start button and the round and badge buttons.
#include "menus/MainMenu.h"

#include <cmath>
#include <string>

#include "catalogue/Translatable.h"
#include "core/Paint.h"
#include "core/Text.h"
#include "menus/MenuKit.h"
#include "menus/Symbols.h"

namespace artgen::menus {

using namespace paint;

namespace {

// Paints the main menu's images: the full background scene, single frames of the looping start
// button, and the corner, back and badge buttons. The scene is built back to front on one surface,
// so the order of the calls decides what covers what. Each start button frame derives its bounce,
// squash, wobble, shadow and stars from one loop time, so frames can be drawn in any order. The
// other buttons pass a face painter to buttonFrame, giving the same size to both.
void sun(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart. For r = 52 they reach from 62.4 to 83.2 from the
        // centre, leaving a gap around the disc.
        const double a = i * kPi / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r * 1.2 * std::cos(a - 0.12), cy + r * 1.2 * std::sin(a - 0.12));
        cairo_line_to(cr, cx + r * 1.6 * std::cos(a), cy + r * 1.6 * std::sin(a));
        cairo_line_to(cr, cx + r * 1.2 * std::cos(a + 0.12), cy + r * 1.2 * std::sin(a + 0.12));
        cairo_close_path(cr);
        fillAndOutline(cr, lighten(col::sun, 0.2), 4);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    verticalGradient(cr, lighten(col::sun, 0.3), col::orange, cy - r, cy + r);
    fillAndOutline(cr, 5);
    cairo_restore(cr);
}

// The path is centred on the moved origin, so (cx, cy) is the piece's middle and the turn leaves
// it in place. The gradient is set in the turned coordinates and tilts with the piece.
void piece(cairo_t* cr, double cx, double cy, double s, double angleDeg, unsigned hex) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * kPi / 180);
    shadowed(cr, [&](cairo_t* k) { piecePath(k, -s / 2, -s / 2, s); });
    verticalGradient(cr, lighten(hex, 0.25), lighten(hex, -0.1), -s / 2, s / 2);
    fillAndOutline(cr, 5);
    cairo_restore(cr);
}

// The game's name, letter by letter in the palette's colours, tilted and hopping.
void title(cairo_t* cr, const Context& ctx, double cx, double baseline) {
    // Letters are taken one byte at a time, so this works only for names in single-byte
    // characters; a multi-byte UTF-8 letter would be cut apart.
    const std::string name = "Kidsaw";
    const unsigned colours[] = {col::coral, col::orange, col::sun, col::grass, col::teal, col::purple};
    TextStyle st;
    st.size = 180;
    st.outlineWidth = 9;
    st.align = 0;
    // Letter places from the advances of the word's prefixes, spread a little for the tilts.
    constexpr double spread = 4;
    std::vector<double> starts, widths;
    for (size_t i = 0; i < name.size(); ++i) {
        // Measuring the whole prefix rather than adding up single letters keeps the font's own
        // spacing between them. If the first two letters measure 150, the third starts at 150 + 2
        // * 4 = 158.
        starts.push_back(measureText(cr, ctx, name.substr(0, i), st).width + spread * i);
        widths.push_back(measureText(cr, ctx, name.substr(i, 1), st).width);
    }
    const double total = starts.back() + widths.back();
    for (size_t i = 0; i < name.size(); ++i) {
        // Letters at even indexes sit 8 below the baseline and lean 6 degrees left; those at odd
        // indexes sit 14 above it and lean 5 degrees right.
        const double lift = i % 2 ? -14 : 8, tilt = (i % 2 ? 5.0 : -6.0) * kPi / 180;
        cairo_save(cr);
        // Puts the origin at the middle of the letter's foot, so that it tilts in place. This is
        // why the letter is drawn with align 0.5 although the places were measured from the left.
        cairo_translate(cr, cx - total / 2 + starts[i] + widths[i] / 2, baseline + lift);
        cairo_rotate(cr, tilt);
        st.fill = colours[i % 6];
        const std::string letter(1, name[i]);
        softShadow(cr, 5, 8, 10, 0.3, [&](cairo_t* m) {
            TextStyle flat = st;
            flat.align = 0.5;
            drawText(m, ctx, letter, 0, 0, flat);
        });
        TextStyle centred = st;
        centred.align = 0.5;
        drawText(cr, ctx, letter, 0, 0, centred);
        cairo_restore(cr);
    }
}

}  // namespace

Surface drawMainBack(const Context& ctx) {
    Surface s = newSurface(1280, 800);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    verticalGradient(cr, 0x5DB8EC, 0xCDEEFF, 0, 620);
    cairo_paint(cr);
    // Soft rays from the sun.
    cairo_save(cr);
    for (int i = 0; i < 16; ++i) {
        // The 16 rays are 22.5 degrees apart and about 10 wide, so sky shows between them. Their
        // length of 1600 exceeds the 1208 or so to the farthest corner, which keeps their ends out
        // of the picture.
        const double a = i * kPi / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, 1075, 250);
        cairo_line_to(cr, 1075 + 1600 * std::cos(a), 250 + 1600 * std::sin(a));
        cairo_line_to(cr, 1075 + 1600 * std::cos(a + 0.18), 250 + 1600 * std::sin(a + 0.18));
        cairo_close_path(cr);
        source(cr, col::white, 0.08);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    sun(cr, 1075, 250, 52);
    cloud(cr, 150, 150, 210);
    cloud(cr, 1080, 330, 180);
    cloud(cr, 620, 20, 170);
    hills(cr, 1280, 800, 560);
    // Flowers dotted over the front hill, away from the buttons' corners.
    const struct {
        double x, y;
        unsigned petal;
    } flowers[] = {{420, 690, col::pink},  {560, 740, col::sun},    {700, 700, col::white},
                   {860, 745, col::coral}, {330, 770, col::purple}, {620, 660, col::coral}};
    for (const auto& f : flowers) {
        for (int p = 0; p < 5; ++p) {
            // Petals of radius 8 sit 72 degrees apart, 11 from the middle, so neighbours overlap;
            // the yellow centre is painted last and covers where they meet.
            const double a = p * 2 * kPi / 5;
            cairo_new_path(cr);
            cairo_arc(cr, f.x + 11 * std::cos(a), f.y + 11 * std::sin(a), 8, 0, 2 * kPi);
            fillAndOutline(cr, f.petal, 3);
        }
        cairo_new_path(cr);
        cairo_arc(cr, f.x, f.y, 7, 0, 2 * kPi);
        fillAndOutline(cr, col::sun, 3);
    }
    // Jigsaw pieces: a heap on the right hill and a few flying in the sky.
    piece(cr, 1035, 585, 105, -12, col::purple);
    piece(cr, 1160, 600, 95, 18, col::teal);
    piece(cr, 1100, 520, 90, 6, col::coral);
    piece(cr, 1215, 470, 70, -25, col::sun);
    piece(cr, 210, 340, 70, 22, col::orange);
    piece(cr, 1190, 190, 55, -18, col::pink);
    piece(cr, 90, 230, 50, 12, col::grass);
    title(cr, ctx, 620, 250);
    // The game's monkeyShow on the left hill, waving and holding out a piece.
    monkeyShow::Pose pose;
    pose.x = 165;
    pose.y = 752;
    pose.scale = 1.12;
    pose.armL = {128, 28};
    pose.mouth = 0.7;
    pose.lookX = 0.35;
    pose.headTilt = 6;
    pose.tail = 8;
    pose.tailLeft = true;
    // reachArm works from the pose it is given, so the position and scale must be set before this
    // call.
    pose.armR = monkeyShow::reachArm(pose, true, {268, 590});
    // The piece is placed from the hand's position in the finished pose, not from the target
    // above, so it follows the hand when the pose changes. It is painted before the monkey, which
    // puts the hand in front of it.
    const monkeyShow::Point hand = monkeyShow::handOf(pose, true);
    piece(cr, hand.x + 22, hand.y - 14, 72, -10, col::sun);
    gameMonkey(cr, pose);
    return s;
}

Surface drawStartFrame(const Context& ctx, int frame) {
    // Frames count from 1. Frame 1 rests on the ground with t = 0, and frame 7 is the top of the
    // bounce with t = 0.5, 20 units up. The frame after the last would equal frame 1, so it is not
    // drawn twice.
    const double t = (frame - 1) / static_cast<double>(kStartFrames);  // 0 .. 11/12: a closed loop
    const double bounce = -20 * std::pow(std::sin(kPi * t), 2);
    // Positive values make the button wider and flatter: 1.035 by 0.965 on the ground, and the
    // reverse at the top of the bounce.
    const double squash = 0.035 * std::cos(2 * kPi * t);
    const double wobble = 2.5 * std::sin(2 * kPi * t) * kPi / 180;
    Surface s = newSurface(kStartW, kStartH);
    const Cairo c = newCairo(s);
    cairo_t* cr = c.get();
    const double bw = 420, bh = 176, cx = kStartW / 2.0, cy = 158;
    // Drawn twice, as a plain silhouette for the soft shadow and then in full. Sharing the
    // transform keeps the shadow fitted to the button, and both ways out restore the state saved
    // here.
    auto body = [&](cairo_t* k, bool withContent) {
        cairo_save(k);
        // Wobble and squash are applied around the middle of the bottom edge, so the button
        // squashes against the ground instead of around its centre. The last translate then moves
        // the origin up to the button's middle for the drawing below.
        cairo_translate(k, cx, cy + bounce + bh / 2);
        cairo_rotate(k, wobble);
        cairo_scale(k, 1 + squash, 1 - squash);
        cairo_translate(k, 0, -bh / 2);
        roundedRect(k, -bw / 2, -bh / 2, bw, bh, bh / 2);
        if (!withContent) {
            cairo_fill(k);
            cairo_restore(k);
            return;
        }
        verticalGradient(k, lighten(col::orange, 0.2), col::coral, -bh / 2, bh / 2);
        fillAndOutline(k, 8);
        roundedRect(k, -bw / 2 + 40, -bh / 2 + 14, bw - 80, 34, 17);
        source(k, col::white, 0.4);
        cairo_fill(k);
        cairo_new_path(k);
        cairo_arc(k, -bw / 2 + 92, 0, 62, 0, 2 * kPi);
        fillAndOutline(k, col::white, 7);
        playSymbol(k, -bw / 2 + 98, 0, 40, col::grass);
        TextStyle st;
        st.size = 92;
        st.outlineWidth = 7;
        st.fill = col::white;
        // Centred on 62, the word may span -56 to 180. The left limit is the edge of the white
        // disc, -118 + 62, and the right one stays 30 inside the button's end at 210.
        st.maxWidth = 236;  // between the round play symbol and the button's right end
        drawText(k, ctx, N_("Play!"), 62, 32, st);
        cairo_restore(k);
    };
    // The shadow on the ground stays put and shrinks as the button rises.
    const double rise = -bounce / 20;
    cairo_new_path(cr);
    oval(cr, cx, cy + bh / 2 + 22, bw * (0.46 - 0.06 * rise), 14 - 4 * rise);
    source(cr, 0x000000, 0.18 - 0.06 * rise);
    cairo_fill(cr);
    softShadow(cr, 3, 7, 8, 0.25, [&](cairo_t* m) { body(m, false); });
    body(cr, true);
    // Four twinkling stars around the button, each in its own phase of the loop.
    const struct {
        double x, y, r, phase;
        unsigned hex;
    } stars[] = {{40, 60, 26, 0.0, col::sun},
                 {506, 52, 30, 0.25, col::pink},
                 {500, 250, 22, 0.5, col::sun},
                 {52, 246, 20, 0.75, col::teal}};
    for (const auto& st : stars) {
        // The size swings between 0.1 and 1 times r, so a star never vanishes entirely. At t = 0
        // the star with phase 0.25 is at its largest and the one with 0.75 at its smallest.
        const double k = 0.55 + 0.45 * std::sin(2 * kPi * (t + st.phase));
        cairo_new_path(cr);
        // Over one loop the angle grows by a fifth of a turn, 72 degrees, which brings a
        // five-pointed star back onto itself, so the loop closes without a jump.
        starPath(cr, st.x, st.y, st.r * k, 0.45, 2 * kPi * (t + st.phase) / 5);
        fillAndOutline(cr, st.hex, 4);
    }
    return s;
}

Surface drawSettingsButton(bool pressed) {
    return buttonFrame(kCornerButton, kCornerButton, pressed, [](cairo_t* cr) {
        roundButtonFace(cr, kCornerButton, col::purple, [](cairo_t* k, double x, double y, double r) {
            // The gear gets the face's purple as well, so a new button colour has to be set in
            // both calls.
            gearSymbol(k, x, y, r * 1.08, col::purple);
        });
    });
}

Surface drawInfoButton(bool pressed) {
    return buttonFrame(kCornerButton, kCornerButton, pressed, [](cairo_t* cr) {
        roundButtonFace(cr, kCornerButton, col::teal,
                        [](cairo_t* k, double x, double y, double r) { infoSymbol(k, x, y, r); });
    });
}

// The settings help page also shows this image, unpressed and scaled to 0.7, so a change of its
// size or look reaches that page too.
Surface drawBackButton(bool pressed) {
    return buttonFrame(kGlobalButton, kGlobalButton, pressed, [](cairo_t* cr) {
        roundButtonFace(cr, kGlobalButton, col::orange,
                        [](cairo_t* k, double x, double y, double r) { backArrowSymbol(k, x, y, r); });
    });
}

Surface drawStoreBadge(const Context& ctx, bool pressed) {
    return buttonFrame(kBadgeW, kBadgeH, pressed, [&](cairo_t* cr) {
        badgeFace(cr, ctx, kBadgeW, kBadgeH, col::purple, "puzzle-piece", N_("More\npuzzles!"));
    });
}

// Shares its height with the store badge but has a width of its own.
Surface drawMoreGames(const Context& ctx, bool pressed) {
    return buttonFrame(kMoreGamesW, kBadgeH, pressed, [&](cairo_t* cr) {
        badgeFace(cr, ctx, kMoreGamesW, kBadgeH, col::teal, "video-game", N_("More\ngames"));
    });
}

}  // namespace artgen::menus
