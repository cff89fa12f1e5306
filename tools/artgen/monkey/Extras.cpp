// The speech bubbles the monkeyShow's name shows in, and the stars of the snap bursts.
#include "monkey/Extras.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "monkey/Paint.h"

namespace artgen::monkeyShow {

namespace {

constexpr double kBodyTop = 3, kBodyBottom = 76;

// Strokes every part of a shape in the outline colour, then fills each part: one outline round the union.
void outlinedUnion(cairo_t* cr, const std::vector<std::function<void()>>& parts, unsigned fill, double line) {
    for (const auto& part : parts) {
        part();
    }
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, 2 * line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    paint::source(cr, fill);
    for (const auto& part : parts) {
        part();
        cairo_fill(cr);
    }
}

void roundBubble(cairo_t* cr, const BubbleArt& b) {
    // Corners round enough to read as a bubble, small enough to leave the sides straight where the
    // letters are (rows 13 to 63).
    constexpr double kSide = 3, kCorner = 14;
    const auto body = [&] {
        paint::roundedRect(cr, kSide, kBodyTop, b.w - 2 * kSide, kBodyBottom - kBodyTop, kCorner);
    };
    const auto tail = [&] {
        cairo_move_to(cr, b.tailX - 16, kBodyBottom - 8);
        cairo_curve_to(cr, b.tailX - 8, kBodyBottom + 10, b.tailX - 4, b.h - 20, b.tailX - 6, b.h - 12);
        cairo_curve_to(cr, b.tailX + 10, b.h - 24, b.tailX + 22, kBodyBottom + 4, b.tailX + 30,
                       kBodyBottom - 8);
        cairo_close_path(cr);
    };
    // Plain white inside: no shine where the letters may reach.
    outlinedUnion(cr, {body, tail}, colour::white, 2.5);
}

void cloudBubble(cairo_t* cr, const BubbleArt& b) {
    const double right = b.w - 8;
    const auto body = [&] {
        paint::roundedRect(cr, 10, kBodyTop + 8, right - 20, kBodyBottom - kBodyTop - 16, 26);
        const int bumps = 7;
        for (int i = 0; i < bumps; ++i) {
            const double x = 32 + (right - 64) * i / (bumps - 1);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, kBodyTop + 22, 19, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 10, kBodyBottom - 22, 19, 0, 2 * kPi);
        }
        for (const double x : {24.0, right - 24}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, (kBodyTop + kBodyBottom) / 2, 22, 0, 2 * kPi);
        }
    };
    outlinedUnion(cr, {body}, colour::cream, 2.5);
    cairo_arc(cr, b.tailX + 6, kBodyBottom + 12, 9, 0, 2 * kPi);
    inked(cr, colour::cream, 4.5);
    cairo_arc(cr, b.tailX, b.h - 14, 6, 0, 2 * kPi);
    inked(cr, colour::cream, 4);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double round) {
    // Each tip and dent is a rounded corner, drawn as curves through the mid-points of the edges.
    std::array<std::array<double, 2>, 32> v{};
    const int n = points * 2;
    for (int i = 0; i < n; ++i) {
        const double a = -kPi / 2 + kPi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        v[static_cast<std::size_t>(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    auto mid = [&](int i, int j, double t) {
        const auto& p = v[static_cast<std::size_t>(i % n)];
        const auto& q = v[static_cast<std::size_t>(j % n)];
        return std::array<double, 2>{p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t};
    };
    const auto start = mid(0, 1, round);
    cairo_move_to(cr, start[0], start[1]);
    for (int i = 1; i <= n; ++i) {
        const auto a = mid(i, i - 1, round);
        const auto b = mid(i, i + 1, round);
        const auto& c = v[static_cast<std::size_t>(i % n)];
        cairo_line_to(cr, a[0], a[1]);
        cairo_curve_to(cr, c[0], c[1], c[0], c[1], b[0], b[1]);
    }
    cairo_close_path(cr);
}

struct StarLook {
    int points;
    double outer, inner, round;
    unsigned fill;
};
// In a unit square; outer radius leaves room for the outline.
constexpr std::array<StarLook, kStarCount> kStars = {{
    {5, 0.47, 0.22, 0.22, colour::sun},
    {4, 0.47, 0.16, 0.18, colour::orange},
    {5, 0.47, 0.24, 0.25, colour::pink},
    {6, 0.47, 0.27, 0.22, colour::teal},
    {5, 0.46, 0.29, 0.3, colour::purple},
    {8, 0.47, 0.3, 0.2, colour::coral},
}};

}  // namespace

void drawBubble(cairo_t* cr, const BubbleArt& art) {
    if (art.type == 3) {
        withShadow(cr, 3, 4, [&](cairo_t* c) { cloudBubble(c, art); });
    } else {
        // Straight down: the round bubble's body leaves no room at its right for a shadow cast sideways.
        withShadow(cr, 0, 4, [&](cairo_t* c) { roundBubble(c, art); });
    }
}

void drawStar(cairo_t* cr, int n, double size) {
    const StarLook& s = kStars[static_cast<std::size_t>((n - 1) % kStarCount)];
    const double c = size / 2, line = size * 0.045;
    starPath(cr, c, c + size * 0.01, s.points, s.outer * size, s.inner * size, s.round);
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(c - size * 0.1, c - size * 0.12, size * 0.02, c, c, s.outer * size);
    const unsigned light = paint::lighten(s.fill, 0.55);
    cairo_pattern_add_color_stop_rgb(glow, 0, ((light >> 16) & 0xFF) / 255.0, ((light >> 8) & 0xFF) / 255.0,
                                     (light & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(glow, 0.75, ((s.fill >> 16) & 0xFF) / 255.0,
                                     ((s.fill >> 8) & 0xFF) / 255.0, (s.fill & 0xFF) / 255.0);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    addEllipse(cr, c - size * 0.1, c - size * 0.13, size * 0.07, size * 0.045, -30);
    paint::source(cr, colour::white, 0.85);
    cairo_fill(cr);
}

}  // namespace artgen::monkeyShow
