// Review sheets of a few pictures as the game will show them, drawn from a generated asset folder and the
// committed layout tables: the board with its pieces scattered, the board with every piece snapped (at its
// assembled corner less the board's snap shift) and the completion scene with the finished object.
#include <cairo.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/Assets.h"
#include "catalogue/GalerieDb.h"
#include "catalogue/PictureTable.h"
#include "catalogue/SourDB.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "core/Text.h"
#include "pictures/Layout.h"

namespace artgen {

namespace {

constexpr int kPanelW = 416, kPanelH = 260, kGap = 16, kLabel = 30, kTitle = 44, kRowsPerSheet = 3;
constexpr double kScale = static_cast<double>(kPanelW) / catalogue::files::fullWidth;

// The pictures shown: the first of every set in chooser order, and the abacus, whose cut is fixed.
std::vector<catalogue::PictureRow> shownPictures() {
    std::vector<catalogue::PictureRow> rows;
    for (int set = 1; set <= 11; ++set) {
        rows.push_back(catalogue::pictureRowsOfSet(set).front());
    }
    for (const catalogue::PictureRow& row : catalogue::pictureRowsOfSet(1)) {
        if (row.name == "abacus") {
            rows.push_back(row);
        }
    }
    return rows;
}

void drawImage(cairo_t* cr, const fs::path& file, double x, double y) {
    const Surface s = readImage(file);
    cairo_set_source_surface(cr, s.get(), x, y);
    cairo_paint(cr);
}

// One panel: a full-screen background with images at screen positions, scaled into the panel's box.
void drawPanel(cairo_t* cr, double left, double top, const fs::path& background,
               const std::vector<std::pair<fs::path, catalogue::Point>>& images) {
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, kScale, kScale);
    drawImage(cr, background, 0, 0);
    for (const auto& [file, at] : images) {
        drawImage(cr, file, at.sX, at.sY);
    }
    cairo_restore(cr);
}

void label(cairo_t* cr, const Context& ctx, double x, double y, double size, const std::string& text) {
    cairo_set_source_rgb(cr, 0.23, 0.18, 0.36);
    cairo_set_font_face(cr, gameFont(ctx));
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void drawPictureRow(cairo_t* cr, const Context& ctx, const fs::path& dir, const catalogue::PictureRow& row,
                    double top) {
    const std::string stem = catalogue::menuStem(row.set, row.pp);
    const auto layouts = catalogue::lookupLayout(row.set, row.name);
    const catalogue::GalerieDb galerie = catalogue::galerieDb::newData();
    const catalogue::FinishedRecord* fin = galerie.vyberPolozku(row.name, row.set);
    if (layouts.empty() || fin == nullptr) {
        throw std::runtime_error(stem + ": no layout row or finished record");
    }
    const catalogue::LayoutRecord& layout = layouts.front();
    std::vector<std::pair<fs::path, catalogue::Point>> scattered, snapped;
    for (int i = 0; i < layout.pocet; ++i) {
        const fs::path piece = dir / catalogue::files::pieceImage(stem, i + 1);
        scattered.emplace_back(piece, layout.sourNeslozene[i]);
        snapped.emplace_back(piece, catalogue::Point{layout.sourSlozene[i].sX - pictures::kSnapShift,
                                                     layout.sourSlozene[i].sY - pictures::kSnapShift});
    }
    const fs::path board = dir / (stem + "Back.jpg");
    const double x1 = kGap, x2 = x1 + kPanelW + kGap, x3 = x2 + kPanelW + kGap;
    drawPanel(cr, x1, top, board, scattered);
    drawPanel(cr, x2, top, board, snapped);
    drawPanel(cr, x3, top, dir / (fin->syntax + "a.jpg"),
              {{dir / (fin->syntax + "b.png"), catalogue::Point{double(fin->sX), double(fin->sY)}}});
    const std::string name = "set " + std::to_string(row.set) + " \"" + std::string(row.name) + "\", " +
                             std::to_string(layout.pocet) + " pieces";
    label(cr, ctx, x1, top + kPanelH + 20, 15, name + ": scattered");
    label(cr, ctx, x2, top + kPanelH + 20, 15, "snapped");
    label(cr, ctx, x3, top + kPanelH + 20, 15, "finished");
}

}  // namespace

std::vector<fs::path> writeBoardSheets(const Context& ctx, const fs::path& dir, const fs::path& outDir) {
    const std::vector<catalogue::PictureRow> rows = shownPictures();
    const int pages = (static_cast<int>(rows.size()) + kRowsPerSheet - 1) / kRowsPerSheet;
    std::vector<fs::path> files;
    fs::create_directories(outDir);
    for (int page = 0; page < pages; ++page) {
        const int first = page * kRowsPerSheet;
        const int count = std::min<int>(kRowsPerSheet, static_cast<int>(rows.size()) - first);
        Surface sheet = newSurface(3 * kPanelW + 4 * kGap, kTitle + count * (kPanelH + kLabel + kGap));
        Cairo cr = newCairo(sheet);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        label(cr.get(), ctx, kGap, 30, 22,
              "boards  (page " + std::to_string(page + 1) + " of " + std::to_string(pages) + ")");
        for (int k = 0; k < count; ++k) {
            drawPictureRow(cr.get(), ctx, dir, rows[first + k], kTitle + k * (kPanelH + kLabel + kGap));
        }
        const fs::path file = outDir / ("boards-" + std::to_string(page + 1) + ".png");
        writePng(sheet.get(), file, false);
        files.push_back(file);
    }
    return files;
}

}  // namespace artgen
