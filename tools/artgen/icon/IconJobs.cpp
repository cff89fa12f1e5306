// The game's icon for the desktop at the usual sizes: the monkeyShow's face on a jigsaw piece, on a tile of
// sky.
#include <string>
#include <vector>

#include "core/Job.h"
#include "core/Paint.h"
#include "core/Raster.h"
#include "menus/MenuKit.h"

namespace artgen {

namespace {

constexpr const char* kRecipe = "icon v1";

// The icon drawn in the square of side `size`: everything is laid out on a 512-unit grid.
void drawIcon(cairo_t* cr, int size) {
    cairo_save(cr);
    cairo_scale(cr, size / 512.0, size / 512.0);
    // The tile: rounded, sky blue to deep blue.
    paint::roundedRect(cr, 16, 16, 480, 480, 96);
    paint::verticalGradient(cr, 0x8FD8FF, 0x2E7FD9, 16, 496);
    paint::fillAndOutline(cr, 12);
    // The piece: its knobs reach to the right and the top, so its square sits low and left of centre.
    const double s = 270, x = 96, y = 160;
    paint::softShadow(cr, 0, 10, 14, 0.35, [&](cairo_t* c) {
        paint::piecePath(c, x, y, s);
        cairo_fill(c);
    });
    paint::piecePath(cr, x, y, s);
    paint::verticalGradient(cr, 0xFFE066, 0xFFA41B, y - 60, y + s);
    paint::fillAndOutline(cr, 12);
    menus::monkeyFace(cr, x + 20, y + 30, s - 40);
    cairo_restore(cr);
}

}  // namespace

const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256, 512};
    return sizes;
}

std::string iconFile(int size) {
    return "icons/kidsaw-" + std::to_string(size) + ".png";
}

void addIconJobs(JobList& jobs, const Context&) {
    Job job;
    for (int size : iconSizes())
        job.outputs.push_back(iconFile(size));
    job.recipe = kRecipe;
    job.make = [](const Context& c) {
        fs::create_directories(c.out / "icons");
        for (int size : iconSizes()) {
            const Surface s = newSurface(size, size);
            const Cairo cr = newCairo(s);
            drawIcon(cr.get(), size);
            writePng(s.get(), c.out / iconFile(size));
        }
    };
    jobs.push_back(std::move(job));
}

}  // namespace artgen
