// Review sheets of screens as the game will compose them, drawn from a generated asset folder and the
// catalogue's tables: a few pictures' boards with their pieces scattered, with every piece snapped (at its
// assembled corner less the board's snap shift) and the completion scene with the finished object; and
// every set's picture chooser with its buttons and back button in place.
#include <cairo.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/Assets.h"
#include "catalogue/FinishedPictures.h"
#include "catalogue/PictureTable.h"
#include "catalogue/PieceLayouts.h"
#include "core/Check.h"
#include "core/Job.h"
#include "core/Raster.h"
#include "pictures/Layout.h"

namespace artgen {

namespace {

constexpr int kPanelW = 416, kPanelH = 260, kGap = 16, kLabel = 30, kTitle = 44, kColumns = 3,
              kRowsPerSheet = 3;
constexpr double kScale = static_cast<double>(kPanelW) / catalogue::files::fullWidth;
constexpr catalogue::Point kBackButton{1178, 0};  // the chooser's back button, top right

// One screen: a full-screen background with images at screen positions, and a caption.
struct Panel {
    fs::path background;
    std::vector<std::pair<fs::path, catalogue::Point>> images;
    std::string caption;
};

// The pictures whose boards are shown: the first of every set in chooser order, and the abacus, whose cut
// is fixed.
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

// Three panels per picture: scattered, snapped, finished.
std::vector<Panel> boardPanels(const fs::path& dir) {
    const catalogue::FinishedPictures finished;
    std::vector<Panel> panels;
    for (const catalogue::PictureRow& row : shownPictures()) {
        const std::string stem = catalogue::menuStem(row.set, row.pp);
        const catalogue::LayoutRecord* found = catalogue::lookupLayout(row.set, row.name);
        const catalogue::FinishedRecord* fin = finished.find(row.name, row.set);
        if (found == nullptr || fin == nullptr) {
            throw std::runtime_error(stem + ": no layout row or finished record");
        }
        const catalogue::LayoutRecord& layout = *found;
        const fs::path board = dir / (stem + "Back.jpg");
        Panel scattered{board,
                        {},
                        "set " + std::to_string(row.set) + " \"" + std::string(row.name) + "\", " +
                            std::to_string(layout.count) + " pieces: scattered"};
        Panel snapped{board, {}, "snapped"};
        for (int i = 0; i < layout.count; ++i) {
            const fs::path piece = dir / catalogue::files::pieceImage(stem, i + 1);
            scattered.images.emplace_back(piece, layout.scattered[i]);
            snapped.images.emplace_back(piece,
                                        catalogue::Point{layout.assembled[i].sX - pictures::kSnapShift,
                                                         layout.assembled[i].sY - pictures::kSnapShift});
        }
        panels.push_back(std::move(scattered));
        panels.push_back(std::move(snapped));
        panels.push_back(
            {dir / (fin->fileStem + "a.jpg"),
             {{dir / (fin->fileStem + "b.png"), catalogue::Point{double(fin->sX), double(fin->sY)}}},
             "finished"});
    }
    return panels;
}

// Every set's chooser; every third picture shows its completed button, so both looks are seen in place.
std::vector<Panel> chooserPanels(const fs::path& dir) {
    std::vector<Panel> panels;
    for (int set = 1; set <= 11; ++set) {
        Panel p{dir / catalogue::files::setBackground(set), {}, "set " + std::to_string(set) + " chooser"};
        int position = 0;
        for (const catalogue::PictureRow& row : catalogue::pictureRowsOfSet(set)) {
            const char* look = ++position % 3 == 0 ? "b.png" : "a.png";
            p.images.emplace_back(dir / (catalogue::menuStem(set, row.pp) + look),
                                  catalogue::Point{double(row.buttonX), double(row.buttonY)});
        }
        p.images.emplace_back(dir / std::string(catalogue::files::globalMenu[0]), kBackButton);
        panels.push_back(std::move(p));
    }
    return panels;
}

void drawImage(cairo_t* cr, const fs::path& file, double x, double y) {
    const Surface s = readImage(file);
    cairo_set_source_surface(cr, s.get(), x, y);
    cairo_paint(cr);
}

void drawPanel(cairo_t* cr, double left, double top, const Panel& panel) {
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, kScale, kScale);
    drawImage(cr, panel.background, 0, 0);
    for (const auto& [file, at] : panel.images) {
        drawImage(cr, file, at.sX, at.sY);
    }
    cairo_restore(cr);
}

// Pages of panels, three to a row, as `<name>-<k>.png` in `outDir`.
std::vector<fs::path> writePanelSheets(const Context& ctx, const std::vector<Panel>& panels,
                                       const std::string& name, const fs::path& outDir) {
    constexpr int perPage = kColumns * kRowsPerSheet;
    const int pages = (static_cast<int>(panels.size()) + perPage - 1) / perPage;
    std::vector<fs::path> files;
    fs::create_directories(outDir);
    for (int page = 0; page < pages; ++page) {
        const int first = page * perPage;
        const int count = std::min<int>(perPage, static_cast<int>(panels.size()) - first);
        const int rows = (count + kColumns - 1) / kColumns;
        Surface sheet =
            newSurface(kColumns * kPanelW + (kColumns + 1) * kGap, kTitle + rows * (kPanelH + kLabel + kGap));
        Cairo cr = newCairo(sheet);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        drawSheetCaption(cr.get(), ctx, kGap, 30, 22,
                         name + "  (page " + std::to_string(page + 1) + " of " + std::to_string(pages) + ")");
        for (int k = 0; k < count; ++k) {
            const double left = kGap + (k % kColumns) * (kPanelW + kGap);
            const double top = kTitle + (k / kColumns) * (kPanelH + kLabel + kGap);
            drawPanel(cr.get(), left, top, panels[first + k]);
            drawSheetCaption(cr.get(), ctx, left, top + kPanelH + 20, 15, panels[first + k].caption);
        }
        const fs::path file = outDir / (name + "-" + std::to_string(page + 1) + ".png");
        writePng(sheet.get(), file, false);
        files.push_back(file);
    }
    return files;
}

}  // namespace

std::vector<fs::path> writeBoardSheets(const Context& ctx, const fs::path& dir, const fs::path& outDir) {
    std::vector<fs::path> files = writePanelSheets(ctx, boardPanels(dir), "boards", outDir);
    const std::vector<fs::path> choosers = writePanelSheets(ctx, chooserPanels(dir), "choosers", outDir);
    files.insert(files.end(), choosers.begin(), choosers.end());
    return files;
}

}  // namespace artgen
