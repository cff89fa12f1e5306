// Placing each object on the board, cutting it, scattering its pieces, and the layout tables' text.
#include "pictures/Layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "catalogue/OwnPieceLayouts.h"
#include "catalogue/PictureTable.h"
#include "pictures/Objects.h"
#include "pictures/piece_Abacus.h"

namespace artgen::pictures {

namespace {

// The board: assembled corners stay inside this box, scattered ones inside the next; the back button's
// corner is kept free.
constexpr double kAsmMinX = 292.85, kAsmMaxX = 916, kAsmMinY = 87.15, kAsmMaxY = 694.15;
// These limits are for a piece's top-left corner. scatter lowers them further for big pieces so
// the whole box stays on the 1280 x 800 screen: a piece 200 wide may start no farther right than
// 1080, not 1176.85.
constexpr double kScatMinX = 21.6, kScatMaxX = 1176.85, kScatMinY = 5, kScatMaxY = 697.7;
// A scattered piece is refused when its right edge passes kBackLeft while its top is above
// kBackBottom.
constexpr double kBackLeft = 1150, kBackBottom = 110;
constexpr double kFar = 110;  // a scattered piece lies farther than this from its target along x or y
constexpr double kThirdL = 1280.0 / 3, kThirdR = 1280.0 * 2 / 3;

// Pictures whose finished object has its own fixed corner: the object is placed so that its least
// assembled corner floors to it.
struct FixedCorner {
    int set;
    const char* name;
    double x, y;
};
// Looked up by the picture's own set, not by the set its artwork comes from.
constexpr FixedCorner kFixedCorners[] = {
    {1, "balloon", 414, 87.2}, {3, "princess", 451, 123}, {4, "princess", 402, 185},
    {9, "cat", 326, 147},      {11, "parrot", 476, 362},
};

// Throws rather than returning a null, so callers use the row without a check.
const catalogue::PictureRow& rowOf(int set, const std::string& name) {
    for (const catalogue::PictureRow& r : catalogue::pictureRowsOfSet(set)) {
        if (r.name == name) {
            return r;
        }
    }
    throw std::out_of_range("no picture \"" + name + "\" in set " + std::to_string(set));
}

// The artwork a picture is cut from: the two sailboats are one artwork with one layout.
int artSetOf(int set, const std::string& name) {
    // The result feeds both the drawing and the seed, which is why the two sailboats come out with
    // the same cut.
    return set == 7 && name == "sailboat" ? 1 : set;
}

// The part of `s` inside (x, y, w, h), as a new surface.
Surface crop(cairo_surface_t* s, int x, int y, int w, int h) {
    // The negative offset brings source pixel (x, y) to (0, 0). The SOURCE operator copies alpha
    // as it is instead of blending, and the flush makes the pixels ready for direct reading.
    Surface out = newSurface(w, h);
    Cairo cr = newCairo(out);
    cairo_set_source_surface(cr.get(), s, -x, -y);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cairo_surface_flush(out.get());
    return out;
}

// The size the object is drawn at: larger for more pieces, so that pieces stay chunky.
void naturalSize(double ratio, int pieces, double& w, double& h) {
    // Up to 5 pieces get the lower area and 9 or more the upper one. Width times height gives the
    // area and width over height the ratio, then `fit` shrinks, and never enlarges, to 640 x 590.
    // For 6 pieces at ratio 2: area 264000, about 727 x 363, shrunk to 640 x 320.
    const double area = std::clamp(44000.0 * pieces, 230000.0, 380000.0);
    w = std::sqrt(area * ratio);
    h = std::sqrt(area / ratio);
    const double fit = std::min({1.0, 640 / w, 590 / h});
    w *= fit;
    h *= fit;
}

// Smallest box around each piece's visible pixels, in the object's pixel coordinates. The mask and
// the cut must have the same size, since both are read at the same x and y.
std::vector<PieceBox> tightBoxes(const Cut& cut, const Mask& mask) {
    // Each box starts inside out, with its left edge at the far right and its right edge at 0, so
    // the first pixel sets all four sides.
    std::vector<PieceBox> boxes(cut.count, PieceBox{cut.w, cut.h, 0, 0});
    for (int y = 0; y < cut.h; ++y) {
        for (int x = 0; x < cut.w; ++x) {
            const int l = cut.at(x, y);
            if (l < 0 || mask.at(x, y) == 0) {
                continue;
            }
            PieceBox& b = boxes[l];
            b.x = std::min(b.x, x);
            b.y = std::min(b.y, y);
            b.w = std::max(b.w, x + 1);  // right edge for now
            b.h = std::max(b.h, y + 1);
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A piece without a visible pixel still has its starting values, right edge 0 and left
        // edge cut.w, and is caught here before the subtraction could give a negative size.
        if (boxes[i].w <= boxes[i].x) {
            throw std::runtime_error("piece " + std::to_string(i + 1) + " is empty");
        }
        boxes[i].w -= boxes[i].x;
        boxes[i].h -= boxes[i].y;
    }
    return boxes;
}

// Rounds to the nearest 0.05, which the two decimals written by number() hold without loss.
double snap20(double v) {
    return std::round(v * 20) / 20;
}

struct Rect {
    double x, y, w, h;
};
// Shared area of two rectangles, 0 when they only touch. Both signs are tested because two
// negative extents would multiply to a positive area.
double overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Checks the position both as it is and moved back by kSnapShift. As scatter passes the assembled
// corner less kSnapShift, this keeps the piece away from that shifted corner and from the
// assembled corner itself. One axis is enough: 111 off in x alone passes, 100 off in both x and y
// does not.
bool farFromTarget(double x, double y, const catalogue::Point& target) {
    for (double d : {0.0, kSnapShift}) {
        if (!(std::abs(x - d - target.sX) > kFar || std::abs(y - d - target.sY) > kFar)) {
            return false;
        }
    }
    return true;
}

// Scattered positions: on screen, clear of the back button, far from their places, spread over the
// left and right thirds with as little overlap as the room allows.
std::vector<catalogue::Point> scatter(const std::vector<PieceBox>& boxes,
                                      const std::vector<catalogue::Point>& assembled, const Rect& object,
                                      Rng& rng) {
    const size_t n = boxes.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        order[i] = i;
    }
    // Biggest pieces choose first, while there is most room. The sort is stable so that pieces of
    // equal area keep their order: the order decides which random numbers each piece gets, and so
    // the layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxes[a].w * boxes[a].h > boxes[b].w * boxes[b].h; });
    std::vector<catalogue::Point> out(n);
    std::vector<Rect> placed;
    // Piece area given so far to the left (0) and right (1) side.
    double sideArea[2] = {0, 0};
    const Rect middle{kThirdL, 0, kThirdR - kThirdL, 800};
    for (size_t i : order) {
        const double w = boxes[i].w, h = boxes[i].h;
        const catalogue::Point target{assembled[i].sX - kSnapShift, assembled[i].sY - kSnapShift};
        // The side with less area gets the next piece, and a random number is drawn only on a tie,
        // as for the first piece. With areas 30000, 20000 and 15000 and the first sent left, the
        // second goes right, and so does the third, since 20000 is less than 30000.
        const int side = sideArea[0] < sideArea[1] ? 0 : sideArea[0] > sideArea[1] ? 1 : (rng.sign() > 0);
        const double maxX = std::min(kScatMaxX, 1280 - w), maxY = std::min(kScatMaxY, 800 - h);
        double bestCost = 1e300;
        Rect best{0, 0, 0, 0};
        // Tries 500 places and keeps the cheapest. It goes on, up to 4000, only while none has
        // been accepted; a refused place counts as a try too.
        for (int attempt = 0; attempt < 4000 && (attempt < 500 || bestCost >= 1e300); ++attempt) {
            // x is drawn before y. Adding, dropping or swapping draws changes the positions that
            // the layout tables are compared with.
            const double x = snap20(rng.uniform(kScatMinX, maxX)), y = snap20(rng.uniform(kScatMinY, maxY));
            // Tested after snapping, since snapping moves the value. For a piece too big for the
            // screen the maximum falls below the minimum, so no value passes and the search ends
            // in the throw below.
            if (x < kScatMinX || x > maxX || y < kScatMinY || y > maxY) {
                continue;
            }
            if (x + w > kBackLeft && y < kBackBottom) {
                continue;
            }
            if (!farFromTarget(x, y, target)) {
                continue;
            }
            const Rect r{x, y, w, h};
            const double centre = x + w / 2;
            const bool onSide = side == 0 ? centre < 640 : centre >= 640;
            // Costs are in pixels of area. A 100 x 100 piece meant for the right with x = 650 has
            // its centre at 700, in the middle third: 30000, plus 6000 for lying wholly over the
            // middle band. At x = 850 only a strip 3.33 wide is over the band, so it costs about
            // 200. Overlaps with placed pieces and with the object come on top.
            double cost = (onSide ? 0 : 4 * w * h) + (centre > kThirdL && centre < kThirdR ? 3 * w * h : 0);
            for (const Rect& p : placed) {
                cost += 1.5 * overlap(r, p);
            }
            cost += 0.6 * overlap(r, middle) + 0.4 * overlap(r, object);
            // Strictly less, so of two equal costs the earlier try stays.
            if (cost < bestCost) {
                bestCost = cost;
                best = r;
            }
        }
        if (bestCost >= 1e300) {
            throw std::runtime_error("no room to scatter piece " + std::to_string(i + 1));
        }
        placed.push_back(best);
        // Credited to the side the piece was meant for, even if the cheapest place was across the
        // middle.
        sideArea[side] += w * h;
        // Stored under the piece's own index, not its turn in `order`, so that it matches `boxes`
        // and `assembled`.
        out[i] = {best.x, best.y};
    }
    return out;
}

// Shortest text with at most two decimals: 21.60 becomes 21.6 and 100.00 becomes 100. The point
// stops the loop, so zeros of the whole part are kept. A tiny negative such as -0.001 prints as
// -0.00, is cut to -0 and comes out as 0.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Gives text like P(1, 2) P(3.5, 4); the first point is told by `s` still being empty. No points
// give an empty string.
std::string points(const std::vector<catalogue::Point>& ps) {
    std::string s;
    for (const catalogue::Point& p : ps) {
        s += (s.empty() ? "P(" : " P(") + number(p.sX) + ", " + number(p.sY) + ")";
    }
    return s;
}

}  // namespace

// Expects an image surface of 32-bit pixels with alpha in the top byte, as in cairo's ARGB32. The
// flush must come before the pixels are read directly.
Mask maskOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    Mask m;
    m.w = cairo_image_surface_get_width(s);
    m.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    m.alpha.resize(static_cast<size_t>(m.w) * m.h);
    for (int y = 0; y < m.h; ++y) {
        // Rows are found by stride, as cairo may pad them beyond the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < m.w; ++x) {
            m.alpha[static_cast<size_t>(y) * m.w + x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    return m;
}

// The result can be smaller than w x h, because fully transparent margins are cut away. Callers
// must take the size from the returned surface.
Surface drawCropped(const Context& ctx, int set, const std::string& name, int w, int h) {
    Surface full = drawObject(ctx, set, name, w, h);
    const Mask m = maskOf(full.get());
    // x1 and y1 lie one past the last visible pixel. With no visible pixel x1 stays 0, which the
    // test after the loops catches.
    int x0 = m.w, y0 = m.h, x1 = 0, y1 = 0;
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (m.at(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    if (x1 <= x0) {
        throw std::runtime_error("the object of \"" + name + "\" is empty");
    }
    return crop(full.get(), x0, y0, x1 - x0, y1 - y0);
}

// Sizes and draws the object, cuts it, boxes the pieces, places them on the board and then
// scatters them. Each step reads what the one before stored in `p`, and failures are thrown.
PiecePicture makePiecePicture(const Context& ctx, int set, const std::string& name) {
    const catalogue::PictureRow& row = rowOf(set, name);
    PiecePicture p;
    p.set = set;
    p.name = name;
    p.pp = row.pp;
    p.artSet = artSetOf(set, name);
    // Depends only on the artwork's set and the name, so every run repeats the same layout.
    // cutGrid starts from the seed itself, while `rng` is used only for scattering.
    const std::uint64_t seed = hashText(name.c_str(), hashText(std::to_string(p.artSet).c_str()));
    Rng rng(seed);
    // The steps after this branch read the pieces, assembled corners, origin and cut from `p`, so
    // cutAbacus has to provide them. Scattered positions may be left empty.
    if (isAbacus(p.artSet, name)) {
        cutAbacus(ctx, p);
    } else {
        double w, h;
        naturalSize(objectRatio(ctx, p.artSet, name), row.pieces, w, h);
        const FixedCorner* fixed = nullptr;
        for (const FixedCorner& f : kFixedCorners) {
            if (f.set == set && f.name == name) {
                fixed = &f;
            }
        }
        if (fixed != nullptr) {
            // Keep the object near the middle from its given corner, and on the screen.
            const double s = std::min({std::clamp(2 * (640 - fixed->x) / w, 0.8, 1.0), (795 - fixed->y) / h});
            // Where the first term decides between 0.8 and 1, the width becomes 2 * (640 - x),
            // which centres the object on 640. For x = 476 and w = 500 that would be 0.656, so 0.8
            // is used. The height term is outside the clamp and can shrink the object further.
            w *= s;
            h *= s;
        }
        p.object = drawCropped(ctx, p.artSet, name, static_cast<int>(std::lround(w)),
                               static_cast<int>(std::lround(h)));
        // Taken from the cropped object, so that cut, boxes and mask share one coordinate origin.
        const Mask mask = maskOf(p.object.get());
        p.cut = cutGrid(mask, row.pieces, seed);
        p.pieces = tightBoxes(p.cut, mask);
        if (fixed != nullptr) {
            p.originX = fixed->x;
            p.originY = fixed->y;
        } else {
            // Centres the object on (640, 415) at whole pixels: 500 x 500 gives the corner (390,
            // 165). std::clamp needs its lower limit not above its upper one, so the height must
            // not pass 705; naturalSize asks for 590 at most.
            p.originX = std::max(296.0, std::round(640 - mask.w / 2.0));
            p.originY = std::clamp(std::round(415 - mask.h / 2.0), 90.0, 795.0 - mask.h);
        }
        for (const PieceBox& b : p.pieces) {
            p.assembled.push_back({p.originX + b.x, p.originY + b.y});
        }
    }
    // Checks both ways of cutting, and tests only each piece's top-left corner.
    for (const catalogue::Point& a : p.assembled) {
        if (a.sX < kAsmMinX || a.sX > kAsmMaxX || a.sY < kAsmMinY || a.sY > kAsmMaxY) {
            throw std::runtime_error("assembled corner off the board's middle for \"" + name + "\"");
        }
    }
    const Rect object{p.originX, p.originY, static_cast<double>(p.cut.w), static_cast<double>(p.cut.h)};
    // Positions that were already set are kept.
    if (p.scattered.empty()) {
        p.scattered = scatter(p.pieces, p.assembled, object, rng);
    }
    return p;
}

// Cuts a plain opaque rectangle of the frame's size. The colour has no influence on the layout, as
// the cut and boxes see only alpha; being opaque, every pixel belongs to the object.
PiecePicture makeOwnPiecePicture(int count) {
    const catalogue::OwnFrame frame = catalogue::ownFrame();
    PiecePicture p;
    p.name = "own" + std::to_string(count);
    p.object = newSurface(frame.w, frame.h);
    {
        Cairo cr = newCairo(p.object);
        cairo_set_source_rgb(cr.get(), 128 / 255.0, 128 / 255.0, 128 / 255.0);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(p.object.get());
    // The count is part of the name, so each piece count has its own seed.
    const std::uint64_t seed = hashText(p.name.c_str());
    Rng rng(seed);
    const Mask mask = maskOf(p.object.get());
    p.cut = cutGrid(mask, count, seed);
    p.pieces = tightBoxes(p.cut, mask);
    p.originX = frame.x;
    p.originY = frame.y;
    for (const PieceBox& b : p.pieces) {
        p.assembled.push_back({p.originX + b.x, p.originY + b.y});
    }
    const Rect object{p.originX, p.originY, double(frame.w), double(frame.h)};
    p.scattered = scatter(p.pieces, p.assembled, object, rng);
    // Whole numbers are printed without decimals and read back exactly, which lets
    // compareWithOwnTable compare them without a tolerance.
    for (catalogue::Point& s : p.scattered) {
        s = {std::round(s.sX), std::round(s.sY)};
    }
    return p;
}

// One line per piece: piece count, number from 1, box, scattered corner. The assembled corner is
// left out because it is just the frame's corner plus the box's.
std::string ownLayoutLines(const PiecePicture& p) {
    std::string out;
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const PieceBox& b = p.pieces[i];
        out += "OWN_PIECE(" + std::to_string(p.pieces.size()) + ", " + std::to_string(i + 1) + ", " +
               std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " +
               std::to_string(b.h) + ", " + number(p.scattered[i].sX) + ", " + number(p.scattered[i].sY) +
               ")\n";
    }
    return out;
}

// An empty result means that everything matches.
std::vector<std::string> compareWithOwnTable(const PiecePicture& p) {
    const std::string who = "own pictures of " + std::to_string(p.pieces.size()) + " pieces: ";
    const std::vector<catalogue::OwnPiece>* table =
        catalogue::ownPieceLayout(static_cast<int>(p.pieces.size()));
    // Must come before the loop, which indexes the table by piece.
    if (table == nullptr || table->size() != p.pieces.size()) {
        return {who + "not in the table"};
    }
    std::vector<std::string> problems;
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const PieceBox& b = p.pieces[i];
        const catalogue::OwnPiece& t = (*table)[i];
        if (t.partX != b.x || t.partY != b.y || t.partW != b.w || t.partH != b.h ||
            t.sX != p.scattered[i].sX || t.sY != p.scattered[i].sY) {
            problems.push_back(who + "piece " + std::to_string(i + 1) + " differs from the table");
        }
    }
    return problems;
}

// One table row: set, name, piece count, assembled points, scattered points. Quotes and
// backslashes in the name get a backslash so the row stays a valid string literal.
std::string layoutLine(const PiecePicture& p) {
    std::string name;
    for (char c : p.name) {
        if (c == '"' || c == '\\') {
            name += '\\';
        }
        name += c;
    }
    return "LAYOUT(" + std::to_string(p.set) + ", \"" + name + "\", " + std::to_string(p.pieces.size()) +
           ", " + points(p.assembled) + ", " + points(p.scattered) + ")";
}

std::vector<PiecePicture> makeAllPiecePictures(const Context& ctx) {
    std::vector<const catalogue::PictureRow*> rows;
    for (const catalogue::PictureRow& r : catalogue::pictureRows()) {
        rows.push_back(&r);
    }
    // By set, then by `pp`. This order is also the order of the rows that writeLayouts writes.
    std::stable_sort(rows.begin(), rows.end(),
                     [](auto* a, auto* b) { return a->set != b->set ? a->set < b->set : a->pp < b->pp; });
    // Both vectors get their full size before the threads start. Each worker then writes only the
    // elements of its own index, so no lock is needed and the result does not depend on which
    // thread finishes first.
    std::vector<PiecePicture> out(rows.size());
    std::vector<std::string> errors(rows.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic increment gives each index to one worker only; a worker stops at the first
        // index past the end.
        for (size_t i; (i = next++) < rows.size();) {
            try {
                // An exception leaving a thread's function would end the program, so its text is
                // kept for the calling thread.
                out[i] = makePiecePicture(ctx, rows[i]->set, std::string(rows[i]->name));
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; there must be at least one
    // worker.
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& t : threads) {
        t = std::thread(work);
    }
    // All workers must be done before `errors` and `out` are read, and destroying a thread that
    // was not joined would end the program.
    for (std::thread& t : threads) {
        t.join();
    }
    // Reports the first failure in row order, not in time, so the same failures give the same
    // message on every run.
    for (const std::string& e : errors) {
        if (!e.empty()) {
            throw std::runtime_error(e);
        }
    }
    return out;
}

// An empty result means that everything matches.
std::vector<std::string> compareWithTables(const PiecePicture& p) {
    std::vector<std::string> problems;
    const std::string who = "set " + std::to_string(p.set) + " \"" + p.name + "\": ";
    const catalogue::LayoutRecord* found = catalogue::lookupLayout(p.set, p.name);
    if (found == nullptr) {
        return {who + "no layout row in the tables"};
    }
    const catalogue::LayoutRecord& r = *found;
    // All three sizes are checked first because the loop below reads four lists with one index.
    if (r.count != static_cast<int>(p.pieces.size()) || r.assembled.size() != p.assembled.size() ||
        r.scattered.size() != p.scattered.size()) {
        return {who + "the tables have " + std::to_string(r.count) + " pieces, the cut " +
                std::to_string(p.pieces.size())};
    }
    const auto same = [](const catalogue::Point& a, const catalogue::Point& b) {
        // The tables hold two decimals. 0.004 allows for floating-point noise but is less than one
        // step of 0.01, so the smallest change in a table still shows.
        return std::abs(a.sX - b.sX) < 0.004 && std::abs(a.sY - b.sY) < 0.004;
    };
    for (size_t i = 0; i < p.assembled.size(); ++i) {
        if (!same(r.assembled[i], p.assembled[i]) || !same(r.scattered[i], p.scattered[i])) {
            problems.push_back(who + "piece " + std::to_string(i + 1) + " differs from the tables");
        }
    }
    return problems;
}

// Clears every line pixel that `nearCut` does not mark, so lines show only where the piece map has
// a boundary. (x0, y0) is where the top-left pixel of `lines` lies in the object.
void keepNearCut(const PiecePicture& p, cairo_surface_t* lines, int x0, int y0) {
    cairo_surface_flush(lines);
    const int w = cairo_image_surface_get_width(lines), h = cairo_image_surface_get_height(lines);
    const int stride = cairo_image_surface_get_stride(lines);
    unsigned char* data = cairo_image_surface_get_data(lines);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const int ox = x + x0, oy = y + y0;
            // The range tests must stand before the lookup; pixels outside the cut are cleared.
            if (ox < 0 || oy < 0 || ox >= p.cut.w || oy >= p.cut.h ||
                !p.cut.nearCut[static_cast<size_t>(oy) * p.cut.w + ox]) {
                row[x] = 0;
            }
        }
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(lines);
}

// `i` counts from 0 and is the label in the piece map. The image has the size of the piece's box,
// with the pixels of other pieces left transparent.
Surface pieceImage(const PiecePicture& p, int i) {
    const PieceBox& b = p.pieces[i];
    // The cut line: a light band with a thin dark core, later laid only onto the object's own pixels.
    Surface lines = newSurface(b.w, b.h);
    {
        Cairo cr = newCairo(lines);
        // Lets the lines be drawn in object coordinates although the surface covers only this box.
        cairo_translate(cr.get(), -b.x, -b.y);
        cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
        // Width, red, green, blue, alpha. The wide light band has to be drawn first, or it would
        // cover the dark core.
        for (const auto& [width, r, g, bl, a] :
             {std::array<double, 5>{3.2, 1, 1, 1, 0.5}, std::array<double, 5>{1.3, 0.23, 0.18, 0.36, 0.7}}) {
            // All lines go into one path with a single stroke, so the half-transparent colour does
            // not build up where they meet. A line must have at least one point, since l[0] is
            // read.
            for (const Polyline& l : p.cut.lines) {
                cairo_move_to(cr.get(), l[0].x, l[0].y);
                for (const Pt& q : l) {
                    cairo_line_to(cr.get(), q.x, q.y);
                }
            }
            cairo_set_line_width(cr.get(), width);
            cairo_set_source_rgba(cr.get(), r, g, bl, a);
            cairo_stroke(cr.get());
        }
    }
    keepNearCut(p, lines.get(), b.x, b.y);
    Surface out = newSurface(b.w, b.h);
    cairo_surface_flush(p.object.get());
    const int ostride = cairo_image_surface_get_stride(p.object.get());
    const unsigned char* odata = cairo_image_surface_get_data(p.object.get());
    const int lstride = cairo_image_surface_get_stride(lines.get());
    const unsigned char* ldata = cairo_image_surface_get_data(lines.get());
    const int stride = cairo_image_surface_get_stride(out.get());
    unsigned char* data = cairo_image_surface_get_data(out.get());
    for (int y = 0; y < b.h; ++y) {
        const auto* orow = reinterpret_cast<const uint32_t*>(odata + static_cast<size_t>(y + b.y) * ostride);
        const auto* lrow = reinterpret_cast<const uint32_t*>(ldata + static_cast<size_t>(y) * lstride);
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < b.w; ++x) {
            // The map gives a pixel to one piece only, so the assembled images neither overlap nor
            // repeat a pixel.
            if (p.cut.at(x + b.x, y + b.y) != i) {
                row[x] = 0;
                continue;
            }
            // The line atop the object: the object's alpha is kept exactly.
            const uint32_t o = orow[x + b.x], l = lrow[x];
            const uint32_t oa = o >> 24, la = l >> 24;
            uint32_t px = oa << 24;
            // Steps through the three colour bytes; alpha at bit 24 is already set.
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t oc = (o >> shift) & 255, lc = (l >> shift) & 255;
                // Colours are premultiplied: the line's is scaled by the object's alpha and the
                // object's by what the line lets through, with 127 added to round. On an opaque
                // pixel, oc = 200 with lc = la = 128 gives 58167 / 255 = 228. The minimum keeps a
                // colour from exceeding alpha, which premultiplied pixels do not allow.
                px |= std::min<uint32_t>(oa, (lc * oa + oc * (255 - la) + 127) / 255) << shift;
            }
            row[x] = px;
        }
    }
    cairo_surface_mark_dirty(out.get());
    return out;
}

}  // namespace artgen::pictures

namespace artgen {

// Returns 0 on success; failures come out as exceptions.
int writeLayouts(const Context& ctx) {
    // Every catalogue picture is cut before a file is opened for writing, so a failed cut leaves
    // the tables as they were.
    const auto pictures = pictures::makeAllPiecePictures(ctx);
    {
        const fs::path path = ctx.sourceDir / "src" / "catalogue" / "ownPieceLayouts.inc";
        // Keep the file's own header (its comment lines and the frame), replace every piece.
        std::string text;
        {
            // The inner block closes the reader before the same path is emptied for writing.
            std::ifstream in(path);
            std::string line;
            while (std::getline(in, line)) {
                // Keeps only lines that begin with one of these at the very first column. The row
                // markers are dropped with the old pieces and written anew below.
                if (line.rfind("//", 0) == 0 || line.rfind("OWN_FRAME", 0) == 0) {
                    text += line + "\n";
                }
            }
        }
        text += "OWN_ROWS_BEGIN\n";
        for (const int count : catalogue::kOwnPieceCounts) {
            text += pictures::ownLayoutLines(pictures::makeOwnPiecePicture(count));
        }
        text += "OWN_ROWS_END\n";
        // Opened only after the whole text is built, so an exception while cutting cannot leave an
        // emptied file. Binary mode keeps line ends the same on every platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    // Each file takes the pictures whose set lies in its range, both ends included.
    for (const auto& [file, lo, hi] :
         {std::tuple{"pieceLayouts1to7.inc", 1, 7}, std::tuple{"pieceLayouts8to11.inc", 8, 11}}) {
        const fs::path path = ctx.sourceDir / "src" / "catalogue" / file;
        // Keep the file's own header (its comment lines), replace every row.
        std::string header;
        {
            std::ifstream in(path);
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("//", 0) == 0) {
                    header += line + "\n";
                }
            }
        }
        std::ostringstream text;
        text << header;
        // Rows keep the order of makeAllPiecePictures, so unchanged layouts give an unchanged
        // file.
        for (const pictures::PiecePicture& p : pictures) {
            if (p.set >= lo && p.set <= hi) {
                text << pictures::layoutLine(p) << "\n";
            }
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    return 0;
}

}  // namespace artgen
