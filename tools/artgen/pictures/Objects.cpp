// The recipe table of the 128 objects and the code that fits a recipe's art into a box.
#include "pictures/Objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "core/Check.h"
#include "pictures/art_Objects.h"

namespace artgen::pictures {
namespace {

// One glyph placed on a composition's canvas (canvas units; rotation in degrees about the glyph's centre).
struct Placed {
    const char* glyph;
    // x and y are the top-left corner of the unrotated square of side size. Cairo's y axis points
    // down, so a positive rotation turns the glyph clockwise.
    double x, y, size, rotation;
};

// How one object is drawn: a single Noto glyph, several glyphs composed on a canvas, or a drawing of ours.
struct Recipe {
    // Set and name together are the key, as names recur across sets: "hippo" stands in sets 1 and
    // 11. A second row with the same pair would never be found, because find stops at the first
    // match.
    int set;
    const char* name;
    // Each helper below fills just one of glyph, parts and draw. paint tests draw first, then
    // glyph, and falls back to parts.
    const char* glyph = nullptr;     // a Noto icon name
    std::vector<Placed> parts = {};  // a composition on a canvasW x canvasH canvas
    DrawFn draw = nullptr;           // vector art on a canvasW x canvasH canvas
    // Parts and drawings place themselves in these units, and measure scales by the longer side. A
    // single glyph keeps 128 x 128 and is drawn canvasW wide.
    double canvasW = 128, canvasH = 128;
    // Applied in order, each swap to the result of the one before, so a new colour that equals a
    // later pair's old colour would be changed again. A draw function doesn't see these swaps.
    std::vector<std::pair<const char*, const char*>> recolour = {};  // colour swaps in the glyphs' SVG
};

// The helpers initialise Recipe by position, so reordering its fields means changing all four of
// them.
Recipe glyph(int set, const char* name, const char* icon) {
    return Recipe{set, name, icon};
}
Recipe drawn(int set, const char* name, const Drawing& d) {
    return Recipe{set, name, nullptr, {}, d.fn, d.w, d.h};
}
// A composition whose glyphs have some of their colours swapped (a mage's grey hat made a witch's).
Recipe recoloured(int set, const char* name, std::vector<Placed> parts, double w, double h,
                  std::vector<std::pair<const char*, const char*>> swaps) {
    return Recipe{set, name, nullptr, std::move(parts), nullptr, w, h, std::move(swaps)};
}
Recipe composed(int set, const char* name, std::vector<Placed> parts, double w, double h) {
    return Recipe{set, name, nullptr, std::move(parts), nullptr, w, h};
}

// Built on the first call and never changed afterwards, so references to its rows stay valid for
// the run; boxOf relies on this by using a row's address as its key. The row order is also the
// order of allObjects and so of the cells on the object sheets.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = {
        // 1: toys' room
        glyph(1, "balloon", "balloon"),
        drawn(1, "watering can", art::wateringCan()),
        glyph(1, "flower", "tulip"),
        drawn(1, "doll pram", art::dollPram()),
        glyph(1, "puzzle", "puzzle-piece"),
        glyph(1, "fish", "fish"),
        drawn(1, "doll house", art::dollHouse()),
        drawn(1, "xylophone", art::xylophone()),
        glyph(1, "sailboat", "sailboat"),
        drawn(1, "crayons", art::crayons()),
        glyph(1, "abacus", "abacus"),
        drawn(1, "lamp", art::lamp()),
        drawn(1, "blocks", art::blocks()),
        drawn(1, "doll", art::doll()),
        glyph(1, "yo-yo", "yo-yo"),
        glyph(1, "duck", "duck"),
        glyph(1, "hippo", "hippopotamus"),
        glyph(1, "bucket", "bucket"),
        drawn(1, "stacker", art::stacker()),
        glyph(1, "telephone", "telephone"),
        glyph(1, "princess", "princess"),
        // 2: toy shop
        glyph(2, "drum", "drum"),
        drawn(2, "stacker", art::stacker()),
        glyph(2, "car", "automobile"),
        drawn(2, "ball", art::beachBall()),
        drawn(2, "puppet", art::puppet()),
        glyph(2, "dinosaur", "sauropod"),
        glyph(2, "plane", "small-airplane"),
        glyph(2, "robot", "robot"),
        glyph(2, "teddy bear", "teddy-bear"),
        drawn(2, "jack in the box", art::jackInTheBox()),
        drawn(2, "PLAY-DOH", art::playDoh()),
        drawn(2, "cups", art::cups()),
        glyph(2, "train", "locomotive"),
        drawn(2, "marbles", art::marbles()),
        glyph(2, "truck", "delivery-truck"),
        drawn(2, "windmill", art::windmill()),
        drawn(2, "rocking horse", art::rockingHorse()),
        drawn(2, "rubik's cube", art::rubiksCube()),
        glyph(2, "flower", "sunflower"),
        // 3: fairy-tale castle
        glyph(3, "princess", "princess"),
        composed(3, "queen", {{"woman-white-hair", 0, 24, 128, 0}, {"crown", 30, -6, 68, 0}}, 128, 152),
        composed(3, "king", {{"man-beard", 0, 24, 128, 0}, {"crown", 30, -6, 68, 0}}, 128, 152),
        recoloured(3, "witch", {{"broom", 30, 20, 110, 20}, {"woman-mage", 0, 0, 128, 0}}, 150, 132,
                   {{"#98a8be", "#4b3a6b"},
                    {"#7d8a9d", "#3b2f5c"},
                    {"#c5cfdd", "#6a55a0"},
                    {"#47515c", "#2b2240"},
                    {"#677584", "#7b4fb8"},
                    {"#737373", "#f28a2e"},
                    {"#858585", "#e07020"},
                    {"#afafaf", "#ffa450"}}),
        glyph(3, "clown", "clown-face"),
        glyph(3, "dragon", "dragon"),
        glyph(3, "wizzard", "man-mage"),
        glyph(3, "fairy", "woman-fairy"),
        drawn(3, "dwarf", art::dwarf()),
        glyph(3, "elf", "man-elf"),
        // 4: jewellery box
        glyph(4, "princess", "princess-light-skin-tone"),
        glyph(4, "ring", "ring"),
        drawn(4, "tiara", art::tiara()),
        drawn(4, "bracelet", art::bracelet()),
        glyph(4, "fan", "folding-hand-fan"),
        drawn(4, "earring", art::earring()),
        glyph(4, "dress", "dress"),
        drawn(4, "pearls", art::pearls()),
        drawn(4, "wardrobe", art::wardrobe()),
        glyph(4, "crown", "crown"),
        composed(4, "shoes", {{"high-heeled-shoe", 0, 0, 128, 0}, {"high-heeled-shoe", 56, 40, 128, 0}}, 184,
                 168),
        glyph(4, "handbag", "handbag"),
        glyph(4, "mirror", "mirror"),
        drawn(4, "necklace", art::necklace()),
        // 5: playground
        glyph(5, "bike", "bicycle"),
        glyph(5, "slide", "playground-slide"),
        drawn(5, "swing", art::swing()),
        drawn(5, "sandpit", art::sandpit()),
        glyph(5, "skateboard", "skateboard"),
        drawn(5, "pedal car", art::pedalCar()),
        glyph(5, "scooter", "kick-scooter"),
        glyph(5, "roller skates", "roller-skate"),
        // 6: street
        glyph(6, "train", "train"),
        glyph(6, "tractor", "tractor"),
        glyph(6, "motorcycle", "motorcycle"),
        drawn(6, "digger", art::digger()),
        glyph(6, "truck", "delivery-truck"),
        glyph(6, "ambulance", "ambulance"),
        glyph(6, "police car", "police-car"),
        glyph(6, "fire truck", "fire-engine"),
        // 7: sky and sea
        drawn(7, "balloon", art::hotAirBalloon()),
        glyph(7, "airplane", "airplane"),
        glyph(7, "donkey", "donkey"),
        glyph(7, "rocket", "rocket"),
        glyph(7, "sailboat", "sailboat"),
        glyph(7, "ship", "passenger-ship"),
        glyph(7, "slide", "playground-slide"),
        glyph(7, "surfer", "person-surfing"),
        // 8: home of pets
        drawn(8, "guinea-pig", art::guineaPig()),
        glyph(8, "hamster", "hamster"),
        glyph(8, "cat", "cat"),
        glyph(8, "dog", "dog"),
        glyph(8, "bunny", "rabbit"),
        glyph(8, "parrot", "parrot"),
        drawn(8, "goldfish", art::goldfish()),
        glyph(8, "turtle", "turtle"),
        // 9: farm
        glyph(9, "cat", "cat"),
        glyph(9, "rooster", "rooster"),
        glyph(9, "butterfly", "butterfly"),
        glyph(9, "donkey", "donkey"),
        glyph(9, "pig", "pig"),
        glyph(9, "horse", "horse"),
        glyph(9, "cow", "cow"),
        glyph(9, "duck", "duck"),
        glyph(9, "dog", "dog"),
        glyph(9, "sheep", "ewe"),
        drawn(9, "chicken", art::hen()),
        glyph(9, "farmer", "man-farmer"),
        glyph(9, "goat", "goat"),
        // 10: under the sea
        drawn(10, "platypus", art::platypus()),
        drawn(10, "ray", art::ray()),
        glyph(10, "jellyfish", "jellyfish"),
        drawn(10, "seahorse", art::seahorse()),
        glyph(10, "fish", "tropical-fish"),
        drawn(10, "starfish", art::starfish()),
        glyph(10, "dolphin", "dolphin"),
        glyph(10, "octopus", "octopus"),
        glyph(10, "turtle", "turtle"),
        drawn(10, "sea anemone", art::seaAnemone()),
        glyph(10, "crab", "crab"),
        // 11: savanna
        glyph(11, "giraffe", "giraffe"),
        glyph(11, "butterfly", "butterfly"),
        glyph(11, "lion", "lion"),
        glyph(11, "zebra", "zebra"),
        glyph(11, "hippo", "hippopotamus"),
        glyph(11, "parrot", "parrot"),
        glyph(11, "snake", "snake"),
        glyph(11, "flamingo", "flamingo"),
    };
    return table;
}

// Scans the rows in order and compares names by content and case. An unknown pair throws, so
// objectRatio and drawObject fail before anything is rendered; hasObject asks the same question
// without throwing.
const Recipe& find(int set, const std::string& name) {
    for (const Recipe& r : recipes()) {
        if (r.set == set && name == r.name) {
            return r;
        }
    }
    throw std::out_of_range("no object art for set " + std::to_string(set) + " \"" + name + "\"");
}

// The icon is passed separately from the recipe because a composition calls this once per part,
// while the colour swaps belong to the whole recipe: the witch's swaps run over the broom's SVG as
// well as the mage's.
void drawGlyph(cairo_t* cr, const NotoIcons& noto, const Recipe& r, const char* icon, double x, double y,
               double size) {
    std::string svg = noto.svg(icon);
    for (const auto& [from, to] : r.recolour) {
        // Resumes after the inserted text, so a replacement that contains the old text isn't
        // matched again. The old text must not be empty, since find would match it at every
        // position and the loop would not end. Matching is exact, so the case of the hex digits
        // counts.
        for (std::size_t at = 0; (at = svg.find(from, at)) != std::string::npos; at += std::strlen(to)) {
            svg.replace(at, std::strlen(from), to);
        }
    }
    drawSvg(cr, svg, x, y, size, size);
}

// Paints the recipe in its canvas units onto `cr` (whose transform maps canvas units to pixels).
void paint(cairo_t* cr, const Context& ctx, const Recipe& r) {
    const NotoIcons& noto = NotoIcons::get(ctx.noto);
    if (r.draw) {
        r.draw(cr, noto);
        return;
    }
    if (r.glyph) {
        // The glyph is drawn as a square from the canvas origin, canvasW on each side.
        drawGlyph(cr, noto, r, r.glyph, 0, 0, r.canvasW);
        return;
    }
    // Later parts cover earlier ones, so the order in the table matters: the witch's broom lies
    // behind her, and the queen's crown on top of her head.
    for (const Placed& p : r.parts) {
        // Save and restore keep one part's shift and rotation from carrying over to the next.
        cairo_save(cr);
        // Moves the origin to the glyph's centre so that the rotation turns it in place. The crown
        // at (30, -6) with size 68 has its centre at (64, 28), the middle of its 128 wide canvas.
        cairo_translate(cr, p.x + p.size / 2, p.y + p.size / 2);
        cairo_rotate(cr, p.rotation * M_PI / 180);
        // With the origin at the centre, the square starts half its size to the left and above.
        drawGlyph(cr, noto, r, p.glyph, -p.size / 2, -p.size / 2, p.size);
        cairo_restore(cr);
    }
}

// The part of a recipe's canvas its paint covers, in canvas units.
struct Box {
    // x and y can be negative and the box can reach past the canvas, since art may stray outside
    // it.
    double x, y, w, h;
};

// Renders the recipe on a probe whose longer canvas side is 256 pixels and scans for the outermost
// visible pixels. The result is exact to about one probe pixel, which is half a unit on a 128 unit
// canvas.
Box measure(const Context& ctx, const Recipe& r) {
    constexpr int kProbe = 256;
    // Probe pixels per canvas unit. The 184 x 168 shoes get k = 256 / 184, about 1.39, so their
    // height takes 234 pixels, plus 64 for the margin at each end.
    const double k = kProbe / std::max(r.canvasW, r.canvasH);
    const int pw = static_cast<int>(std::ceil(r.canvasW * k)) + 2 * kProbe / 4;
    const int ph = static_cast<int>(std::ceil(r.canvasH * k)) + 2 * kProbe / 4;
    Surface s = newSurface(pw, ph);
    {
        Cairo cr = newCairo(s);
        // Margins of a quarter probe on each side catch art that strays outside its canvas.
        cairo_translate(cr.get(), kProbe / 4.0, kProbe / 4.0);
        cairo_scale(cr.get(), k, k);
        paint(cr.get(), ctx, r);
    }
    // Cairo requires a flush before the pixels are read directly, as drawing may still be pending.
    cairo_surface_flush(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    // Starts inside out, so the first visible pixel sets all four edges, and x1 stays -1 if there
    // is none.
    int x0 = pw, y0 = ph, x1 = -1, y1 = -1;
    for (int y = 0; y < ph; ++y) {
        // Rows are stepped by the stride, which may be larger than pw * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < pw; ++x) {
            // The top byte of an ARGB32 pixel is its alpha. Pixels of alpha 12 or less out of 255
            // don't count, so a faint fringe can't widen the box.
            if ((row[x] >> 24) > 12) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        throw std::runtime_error(std::string("object art draws nothing: ") + r.name);
    }
    const double off = kProbe / 4.0;
    // x1 and y1 are the last visible pixels, hence the + 1. With k = 2, columns 74 to 309 give x =
    // (74 - 64) / 2 = 5 and w = 236 / 2 = 118 canvas units.
    return Box{(x0 - off) / k, (y0 - off) / k, (x1 + 1 - x0) / k, (y1 + 1 - y0) / k};
}

// Measuring renders the art once; the box is remembered for the run (shared by the worker threads).
Box boxOf(const Context& ctx, const Recipe& r) {
    static std::mutex mutex;
    // Keyed by address, so callers must pass a row of the recipes table, as find returns it, and
    // not a copy.
    static std::map<const Recipe*, Box> boxes;
    {
        // The lock ends with this block, so threads can measure different recipes at the same
        // time. Two threads may both measure the same one, which costs time but gives the same
        // box.
        std::lock_guard<std::mutex> lock(mutex);
        if (auto it = boxes.find(&r); it != boxes.end()) {
            return it->second;
        }
    }
    const Box b = measure(ctx, r);
    std::lock_guard<std::mutex> lock(mutex);
    // emplace leaves an entry that another thread has stored in the meantime as it is.
    boxes.emplace(&r, b);
    return b;
}

}  // namespace

bool hasObject(int set, const std::string& name) {
    return std::any_of(recipes().begin(), recipes().end(),
                       [&](const Recipe& r) { return r.set == set && name == r.name; });
}

std::vector<ObjectKey> allObjects() {
    std::vector<ObjectKey> keys;
    for (const Recipe& r : recipes()) {
        keys.push_back({r.set, r.name});
    }
    return keys;
}

// Width over height of the visible art, not of the canvas, so above 1 means wider than tall. The
// height can't be zero, because measure throws when no pixel is visible.
double objectRatio(const Context& ctx, int set, const std::string& name) {
    const Box b = boxOf(ctx, find(set, name));
    return b.w / b.h;
}

// w and h are pixels. The visible art is fitted whole and centred, keeping its proportions, so it
// touches two opposite sides of the surface and may leave space at the other two.
Surface drawObject(const Context& ctx, int set, const std::string& name, int w, int h) {
    const Recipe& r = find(set, name);
    const Box b = boxOf(ctx, r);
    Surface s = newSurface(w, h);
    Cairo cr = newCairo(s);
    // The smaller factor keeps both sides inside. A box of 118 x 59 units in 184 x 184 pixels
    // takes 184 / 118, about 1.56, and becomes 184 x 92, with 46 pixels free above and below.
    const double scale = std::min(w / b.w, h / b.h);
    // Cairo applies the last transform to the points first: the box's centre goes to the origin,
    // is scaled there, and then moves to the middle of the surface. Another order would put the
    // art off centre.
    cairo_translate(cr.get(), w / 2.0, h / 2.0);
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), -(b.x + b.w / 2), -(b.y + b.h / 2));
    paint(cr.get(), ctx, r);
    cairo_surface_flush(s.get());
    return s;
}

// Returns the paths in sheet order, numbered from 1. perSheet must be above zero, since it is the
// step of the loop over the keys.
std::vector<std::filesystem::path> writeObjectSheets(const Context& ctx, const std::filesystem::path& dir,
                                                     int perSheet) {
    constexpr int kCell = 200, kLabel = 26, kColumns = 8;
    const std::vector<ObjectKey> keys = allObjects();
    std::vector<std::filesystem::path> files;
    std::filesystem::create_directories(dir);
    for (std::size_t first = 0; first < keys.size(); first += perSheet) {
        // The last sheet takes what is left: 128 objects at 40 a sheet leave 8 for the fourth.
        const int count = static_cast<int>(std::min<std::size_t>(perSheet, keys.size() - first));
        // Rounds up so that a part-filled row gets its space: 10 objects need (10 + 7) / 8 = 2
        // rows.
        const int rows = (count + kColumns - 1) / kColumns;
        Surface sheet = newSurface(kColumns * kCell, rows * (kCell + kLabel));
        Cairo cr = newCairo(sheet);
        cairo_set_source_rgb(cr.get(), 0.93, 0.95, 0.97);
        cairo_paint(cr.get());
        for (int i = 0; i < count; ++i) {
            const ObjectKey& k = keys[first + i];
            // Cells fill row by row. Object 10 of a sheet, counted from 0, is in column 2 of row
            // 1, at x = 400 and y = 226.
            const double x = (i % kColumns) * kCell, y = (i / kColumns) * (kCell + kLabel);
            // 16 pixels less than the cell, which with the offset of 8 below leaves an even margin
            // on all four sides.
            const Surface obj = drawObject(ctx, k.set, k.name, kCell - 16, kCell - 16);
            cairo_set_source_surface(cr.get(), obj.get(), x + 8, y + 8);
            cairo_paint(cr.get());
            drawSheetCaption(cr.get(), ctx, x + 8, y + kCell + 16, 15, std::to_string(k.set) + " " + k.name);
        }
        const auto file = dir / ("pictures_objects_" + std::to_string(files.size() + 1) + ".png");
        writePng(sheet.get(), file, false);
        files.push_back(file);
    }
    return files;
}

}  // namespace artgen::pictures
